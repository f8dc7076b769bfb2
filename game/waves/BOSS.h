#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/core/IMethorInGame.h"

class InfoWave;
class Done_DestroyByContact;

// The entry of a single boss: the boss body comes down from above the screen to its resting
// height, starts its boss script, and keeps swaying sideways until the wave ends.
class BOSS : public sky::Behaviour, public IMethorInGame {
public:
    struct WaveBoss {
        float timeRun = 3.0f;
        float y = 2.5f;
    };
    static constexpr int kBossCount = 30;
    static constexpr float kEntryY = 7.0f;
    static constexpr float kSwayX = 1.2f;
    static constexpr float kSwaySeconds = 3.0f;

    // Entry time and resting height by boss id.
    std::array<WaveBoss, kBossCount> waveBoss{};
    sky::Ref<InfoWave> spawner;
    float timerun1 = 3.0f;
    float y = 2.5f;

    void SetTimeRunAndY(int _index);
    void RunIMethorInGame() override;
    void Stop() override;

private:
    sky::UseRef<Done_DestroyByContact> m_body;
    sky::Tween m_entry;
};
