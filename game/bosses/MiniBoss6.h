#pragma once

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/audio/SFXAudio.h"
#include "game/bosses/BaseBoss.h"

namespace sky {
class Shot;
class ShotController;
class Template;
class Transform;
}  // namespace sky

// The bomb boss: a ring of eight spiked bullets circles it, widens into a spiral and narrows
// back; it fires two aimed fans at the start of each cycle and drops a bomb a second for most of it.
class MiniBoss6 : public BaseBoss {
public:
    static constexpr int kRing = 8;
    static constexpr float kRadius = 2.0f;
    static constexpr float kCycle = 21.0f;

    struct Info_Dificulty_Boss {
        float _BulletSpeed = 3.0f;
        int _BulletNum = 5;
        float _AccelerationSpeed = 0.0f;
        float GravitiScale = 1.0f;
    };
    std::vector<Info_Dificulty_Boss> InfoBoss;
    std::vector<Info_Dificulty_Boss> cache2;
    std::vector<Info_Dificulty_Boss> templateBossDailyChallenger2;

    std::array<sky::Ref<sky::GameObject>, kRing> bullet{};
    std::vector<sky::Vec3> Circle4;
    std::vector<float> anggle;
    std::array<sky::Vec3, kRing> Circle6{};
    sky::Ref<sky::ShotController> shotCtrl;
    std::vector<sky::Ref<sky::Shot>> lockOnShots;
    sky::Template* shot1 = nullptr;
    sky::Ref<sky::Transform> shootPos;
    sky::Ref<sky::GameObject> dandich1;
    bool isFire = false;
    bool ChophepThaBom = true;
    float TimeBoom = 0.0f;

    Game::Audio::SFXAudio patternShootSound, bombSound, narrowSound, extendSound;

    MiniBoss6();
    void RunIMethorInGame() override;
    void Stop() override;
    void Update() override;

    int Bombs() const { return m_bombs; }
    int Cycles() const { return m_cycles; }
    const Info_Dificulty_Boss& Current() const;

private:
    void OnSetUpBoss();
    void SetfireRate();
    void Idle_Default();
    void DefaultState();
    void OnDisableBoss();
    void Fire();
    sky::Routine Bantia();

    bool m_started = false;
    mutable bool m_loggedRow = false;
    int m_bombs = 0;
    int m_cycles = 0;
};
