#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/waves/IType_Of_Wave.h"

class InfoWave;
class Done_DestroyByContact;

// The formation a wave flies when its own formation script is not in the game: the bodies drop in
// from above the screen, row by row, into a centred grid in the upper half (a big group starts rows
// of its own, small ones share a row), then sway side to side together until the wave ends.
class DefaultFormation : public sky::Behaviour, public IType_Of_Wave {
public:
    // Seven bodies and the sway fit the width of a portrait screen.
    static constexpr int kColumns = 7;
    static constexpr float kCellX = 0.72f;
    static constexpr float kCellY = 0.74f;
    static constexpr float kTopRow = 3.4f;
    // The lowest a row comes down, however many rows a wave has.
    static constexpr float kLowestRow = 0.4f;
    static constexpr float kEntryHeight = 7.0f;
    static constexpr float kSway = 0.3f;

    sky::Ref<InfoWave> spawner;
    float timeRun = 0.7f;
    int typeElectric = 0;
    int typeOption = 0;

    void SetTime(float timeRunValue, int typeElectricValue, int typeOptionc) override;
    void RunIMethorInGame() override;
    void Stop() override;

    // The cell of body `index` of a row of `inRow` bodies, `row` rows from the top (world units,
    // before the screen-aspect factor).
    static sky::Vec3 CellOf(int row, int index, int inRow);

private:
    sky::Routine IE_Sway(float after);
    std::vector<sky::Tween> m_tweens;
    bool m_isRunning = false;
};
