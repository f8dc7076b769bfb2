#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/audio/SFXAudio.h"
#include "game/bosses/BaseBoss.h"

namespace sky {
class SkeletonAnimation;
class Transform;
}  // namespace sky

// The saw boss: five spinning saws orbit it on a pentagon; every cycle it gathers them and
// either hurls them one by one at the fighter or lines them up and drives them down the screen
// as a row, the two attacks taking turns.
class MiniBoss5 : public BaseBoss {
public:
    static constexpr int kSaws = 5;
    static constexpr float kRadius = 2.0f;
    static constexpr float kRest = 9.02f;

    struct Info_Dificulty_Boss {
        float Heso = 1.2f;
    };
    std::vector<Info_Dificulty_Boss> InfoBoss;
    std::vector<Info_Dificulty_Boss> cache2;
    std::vector<Info_Dificulty_Boss> templateBossDailyChallenger2;
    float heso = 1.2f;

    std::array<sky::Ref<sky::GameObject>, kSaws> bullet{};
    std::array<sky::Ref<sky::GameObject>, kSaws> luoicua{};
    std::vector<sky::Vec3> Circle4;
    std::vector<float> anggle;
    sky::Ref<sky::GameObject> AllBullet;
    int Chanle = 0;
    sky::Ref<sky::SkeletonAnimation> Boss;
    std::vector<std::string> animation_{"idle"};

    Game::Audio::SFXAudio laughSound, spinSound, arrangeSound, divideSound, singleAttackSound, allAttack1Sound,
        allAttack2Sound;

    MiniBoss5();
    void RunIMethorInGame() override;
    void Stop() override;

    // Throws and rows begun since the start.
    int Throws() const { return m_throws; }
    int Rows() const { return m_rows; }

private:
    void OnSetUpBoss();
    void SetfireRate();
    void Idle_Default();
    void DefaultState();
    void OnDisableBoss();
    void Gather();
    void Spread();
    sky::Vec3 Home() const;
    sky::Routine Bantia();
    sky::Routine Bantia2();

    bool m_loggedRow = false;
    int m_throws = 0;
    int m_rows = 0;
};
