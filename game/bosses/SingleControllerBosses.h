#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/Routine.h"
#include "game/bosses/BaseBoss.h"

namespace Bosses {

// Multiplies the after-delays of the first `count` entries of a controller by `factor`, worked out
// from `authored` (the delays as built, kept by the caller) so a boss started again never compounds
// them. The count is bounded by the list; a factor of 0, below or not finite is logged and counts
// as 1. Answers how many entries were set.
int ScaleFirstDelays(sky::ShotController* controller, const std::vector<float>& authored, int count, float factor,
                     const char* who);
std::vector<float> DelaysOf(const sky::ShotController* controller);

}  // namespace Bosses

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

// The frying-pan boss (id 14): one long choreography whose first seventeen steps quicken with the
// difficulty row's fire rate.
class BOSSLV60 : public BaseBoss {
public:
    static constexpr int kScaledEntries = 17;

    sky::Ref<sky::ShotController> PatternShotCtrl;

    void RunIMethorInGame() override;
    void Stop() override;

private:
    std::vector<float> m_authored;
};

// The orbiting boss (id 15): a controller per difficulty; indices beyond Hell run Hell's.
class BOSS_LV28 : public BaseBoss {
public:
    std::array<sky::Ref<sky::ShotController>, 3> patternShotCtrl{};
    int LvDifficulty = 0;

    void RunIMethorInGame() override;
    void Stop() override;
};

// A pattern boss outside the dispatch that starts by itself whenever it is switched on: it takes
// its health, waits a frame, quickens its controller for Hard and Hell, and four seconds later
// opens fire. It takes no hits until then. The quickening is worked out from the authored delays
// at every use, so switching it on again never quickens it twice.
class BOSSLV48 : public BaseBoss {
public:
    static constexpr float kOpeningWait = 4.0f;

    // The controller on the first child of the boss's third child (set by the template).
    sky::Ref<sky::ShotController> controller;

    void RunIMethorInGame() override {}
    void Stop() override {}
    void OnEnable() override;
    void OnDisable() override;

    // The delay factor of a difficulty index: Hell 0.7, Hard 0.8, anything else 1.
    static float DelayFactor(int difficulty);
    bool HasOpenedFire() const { return m_opened; }

private:
    sky::Routine Opening();

    std::vector<float> m_authored;
    bool m_opened = false;
};

// The same self-starting boss on another template.
class BOSSLV56 : public BOSSLV48 {};
