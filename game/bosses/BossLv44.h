#pragma once

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/bullet/ShotController.h"
#include "game/bosses/BaseBoss.h"

// The fist-fighter (boss id 7): one controller whose opening three steps quicken with the
// difficulty row's fire rate; a second body of a pair wears the other skin.
class BossLv44 : public BaseBoss {
public:
    static constexpr int kScaledEntries = 3;

    sky::Ref<sky::SkeletonAnimation> skeletonAnim;
    std::string animAttack = "attack";
    std::vector<std::string> skins = {"default", "purple"};
    sky::Ref<sky::ShotController> PatternShotCtrl;

    void RunIMethorInGame() override;
    void Stop() override;
    // The wave sets the look by the body's place in its group (0 alone, 0 and 1 in a pair).
    void SetSkin(int id);
    void AnimationAttack();
    int attackAnimations() const { return m_attackAnimations; }

private:
    std::vector<float> m_authored;
    bool m_bound = false;
    int m_attackAnimations = 0;
};
