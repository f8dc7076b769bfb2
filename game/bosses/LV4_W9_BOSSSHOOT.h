#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/audio/SFXAudio.h"
#include "game/bosses/BaseBoss.h"

namespace sky {
class SkeletonAnimation;
class Sprite;
class Transform;
}  // namespace sky

// The boss of level 4, the first boss a player meets: a crowned hen that blinks red before each
// attack. Its cycle is a triple fan straight down, a long sweep from down-left round to up-right,
// and a burst of eight shots at the fighter.
class LV4_W9_BOSSSHOOT : public BaseBoss {
public:
    static constexpr int kFanBullets = 7;
    static constexpr int kFans = 3;
    static constexpr int kSweepBullets = 25;
    static constexpr int kAimedBullets = 8;

    sky::Ref<sky::Transform> bulletSpawnPoint;
    std::vector<std::shared_ptr<sky::Sprite>> newImange;
    sky::Ref<sky::SkeletonAnimation> skeletonAnim;
    std::string animShoot = "attack";
    Game::Audio::SFXAudio laughSound;
    Game::Audio::SFXAudio shotSound;

    void RunIMethorInGame() override;
    void Stop() override;
    void Update() override;

    // Cycles begun since the start (for the check that only one runs at a time).
    int CyclesStarted() const { return m_cycles; }

private:
    sky::Routine F1();
    sky::Routine Group_Fire1();
    sky::Routine Group_Fire2();
    sky::Routine Fire3();
    sky::Vec3 SpawnPoint() const;
    void Shot(float direction, float speed, int sprite);

    int m_cycles = 0;
};
