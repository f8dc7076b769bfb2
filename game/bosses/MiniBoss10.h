#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/anim/AnimationConnection.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/bosses/TwinBoss.h"

namespace sky {
class Sprite;
class Template;
}  // namespace sky

// The twin reapers (boss id 26). They hop about the top of the screen and take turns throwing a
// spinning sickle at the fighter; each sickle flies back to the other twin, which lays an egg that
// falls straight down. The survivor of the pair throws twice as often and hops over the whole screen.
class MiniBoss10 : public TwinBoss {
public:
    struct Info_Dificulty_Boss {
        float HesoSpeed = 1.0f;
        float _EggSpeed = 2.5f;
    };
    static constexpr int kThrowables = 6;

    std::vector<Info_Dificulty_Boss> InfoBoss = std::vector<Info_Dificulty_Boss>(6);
    std::vector<Info_Dificulty_Boss> cache2;
    std::vector<Info_Dificulty_Boss> templateBossDailyChallenger2;
    float heso = 1.0f;
    std::array<sky::Ref<sky::GameObject>, kThrowables> bullet{};
    // The egg template (a straight-line mover from the object pool) and its picture.
    sky::Template* moveIn = nullptr;
    std::shared_ptr<sky::Sprite> Dan;
    Game::Audio::SFXAudio throwSound;
    Game::Audio::SFXAudio spinSound;
    Game::Audio::SFXAudio returnSound;
    int ChanLe_Boss = 0;
    sky::Vec3 position{};
    std::array<sky::Ref<sky::Transform>, kTwins> spawnBulletPos{};

    void RunIMethorInGame() override;
    void Stop() override;
    void Awake() override;
    void Start() override;
    void Update() override;

    const Info_Dificulty_Boss& InfoRow() const;
    // Eggs laid since the start.
    int EggsLaid() const { return m_eggs; }

private:
    void Settemplate();
    void OnSetUpBoss();
    void SetfireRate();
    void DefaultState();
    void OnDisableBoss();
    // The wind-up of twin `twin` (it plays its attack; the throw leaves on its event).
    void Fire(int twin);
    void Hop(int twin, float yMin, float yMax);
    void HandleEvent(int twin);
    sky::Routine comeBack(int number);
    void SinhTrung(int eggPoint);

    mutable bool m_loggedRow = false;
    int m_eggs = 0;
    std::array<sky::AnimationConnection, kTwins> m_events;
};
