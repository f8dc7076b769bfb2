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
// from above the screen, row by row, into a centred grid in the upper half, then sway side to
// side together until the wave ends.
class DefaultFormation : public sky::Behaviour, public IType_Of_Wave {
public:
    static constexpr int kColumns = 8;
    static constexpr float kCell = 0.7f;
    static constexpr float kTopRow = 3.2f;
    static constexpr float kEntryHeight = 7.0f;
    static constexpr float kSway = 0.5f;

    sky::Ref<InfoWave> spawner;
    float timeRun = 0.7f;
    int typeElectric = 0;
    int typeOption = 0;

    void SetTime(float timeRunValue, int typeElectricValue, int typeOptionc) override;
    void RunIMethorInGame() override;
    void Stop() override;

    // The cell of body `index` of `count` (world units, before the screen-aspect factor).
    static sky::Vec3 CellOf(int index, int count);

private:
    sky::Routine IE_Sway(float after);
    std::vector<sky::Tween> m_tweens;
    bool m_isRunning = false;
};
