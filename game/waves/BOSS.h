#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/bosses/BossRecords.h"
#include "game/core/IMethorInGame.h"

class InfoWave;
class Done_DestroyByContact;

// The entry of a single boss: the body comes down from above the screen to its hold height,
// starts its boss script there, slides left and then sways from side to side until the wave ends.
class BOSS : public sky::Behaviour, public IMethorInGame {
public:
    using WaveBoss = ::WaveBoss;
    static constexpr float kEntryY = 7.0f;
    static constexpr float kSwayX = 2.0f;

    // Entry time and hold height by boss id.
    std::vector<WaveBoss> waveBoss;
    sky::Ref<InfoWave> spawner;
    float timerun1 = 4.0f;
    float y = 3.2f;
    std::array<sky::Vec3, 3> waypoints{};

    BOSS();
    void SetTimeRunAndY(int _index);
    void RunIMethorInGame() override;
    void Stop() override;

    // The tween id of one body's entry and sway: a boss pauses only its own moves.
    static std::string MoveIdOf(const sky::GameObject* body);
    const sky::Tween& BossTween() const { return m_sway; }

private:
    sky::UseRef<Done_DestroyByContact> BOSS_DONE;
    sky::Tween m_entry;
    sky::Tween m_slide;
    sky::Tween m_sway;
    // Bumped by every entry and every stop, so the completion of an entry that was cut short
    // starts nothing.
    int m_entryNumber = 0;
    bool m_loggedIndex = false;
};
