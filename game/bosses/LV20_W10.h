#pragma once

#include <string>

#include "engine/anim/AnimationConnection.h"
#include "game/bosses/ManyAttackBoss.h"

// The boss of level 20: a purple hen with a cannon under each wing. Its cycle has five phases,
// each given five seconds: turning rings, aimed bursts from the left cannon, quickening fans, a
// long sweep, and aimed pairs from the right cannon. The cannons fire when their swing animation
// says so.
class LV20_W10 : public ManyAttackBoss {
public:
    static constexpr float kPhaseSeconds = 5.0f;
    static constexpr int kRings = 10;
    static constexpr int kRingBullets = 8;
    static constexpr int kBursts = 3;
    static constexpr int kBurstBullets = 5;
    static constexpr int kFans = 8;
    static constexpr int kFanBullets = 8;
    static constexpr int kSweepBullets = 25;

    sky::Ref<sky::Transform> spawnPointMouth;
    sky::Ref<sky::Transform> spawnPointL;
    sky::Ref<sky::Transform> spawnPointR;
    // 0 rings, 1 aimed shots of both cannons, 2 fans, 4 sweep (3 unused).
    std::vector<std::shared_ptr<sky::Sprite>>& imageBuletBoss = bulletSprites;
    std::string animIdle = "idle";
    std::string animShootMouth = "attack";
    std::string animShootL = "attack_l";
    std::string animShootR = "attack_r";
    std::string eAttackL = "attack_l";
    std::string eAttackR = "attack_r";

    void RunIMethorInGame() override;
    void Stop() override;
    void EventAttack(const std::string& eventName);

protected:
    sky::Routine Cycle() override { return TrungGian(); }

private:
    sky::Routine TrungGian();
    void AnimationMouth();
    void AnimationSide(const std::string& name);
    sky::Routine Fire1();
    sky::Routine turn3();
    sky::Routine Fire3();
    sky::Routine Turn3_1();
    sky::Routine Group_Fire2();
    sky::Routine Fire5_1();
    void Fire5_0(float hoanhdo);
    float Pause(int k) const;

    sky::AnimationConnection m_events;
};
