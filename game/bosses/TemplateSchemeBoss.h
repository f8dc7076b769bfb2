#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/bullet/ShotParams.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "game/bosses/BaseBoss.h"

// One daily-challenge row of a pattern boss: the raid factor that speeds its daily set up (and,
// for the bosses that take their daily health from the row, that health).
struct BossSPIDER {
    float health = 0.0f;
    float heso = 1.0f;
};

// The daily set: the controller that runs in the daily challenge and the shots of it whose speeds
// the raid factor scales.
struct TemplateBossSpider {
    sky::Ref<sky::ShotController> patternShotCtrl;
    std::vector<sky::Ref<sky::Shot>> shots;
};

// What sets the seven pattern bosses of one scheme apart.
struct TemplateScheme {
    enum class AttackAnim {
        None,
        // Bound to every controller before one starts: the opening shot plays it too.
        BeforeStart,
        // Bound once the controller has started: the opening shot plays none.
        AfterStart,
    };
    const char* name = "TemplateSchemeBoss";
    AttackAnim attackAnim = AttackAnim::None;
    // The difficulty controllers hang as children 0..2 of a rack (their rack child is switched on).
    bool onRack = false;
    // The body takes its daily health from the daily row instead of the raid table.
    bool dailyHealth = false;
    // How many entries of the daily list the raid factor touches (-1: all of them).
    int scaledEntries = -1;
    // Only the random shots' minimum speed follows the raid factor.
    bool randomMinimumOnly = false;
};

// The pattern bosses of one scheme: a shot controller per difficulty for the ordinary modes and a
// daily controller that the day's raid factor speeds up; the boss switches one on, starts it and,
// for some, plays its attack animation on every shot. Configured per boss by its TemplateScheme.
class TemplateSchemeBoss : public BaseBoss {
public:
    TemplateScheme scheme;
    TemplateBossSpider templateBoss;
    std::vector<BossSPIDER> templateBossDailyChallenger2;
    int LvDifficulty = 0;
    std::array<sky::Ref<sky::ShotController>, 3> patternShotCtrl{};
    // The holder of the difficulty controllers for the bosses that rack them.
    sky::Ref<sky::Transform> rack;
    sky::Ref<sky::SkeletonAnimation> skeletonAnim;
    std::string a_Attack = "attack";

    void RunIMethorInGame() override;
    void Stop() override;

    // Speeds the daily set up by `heso` (a factor of 0, below or not finite is refused and logged;
    // answers whether it was applied). The numbers are always worked out from the authored ones,
    // so scaling twice does not compound, and RestoreRaidScaling puts the authored ones back exactly.
    bool SetTemRaidBoss(float heso);
    void RestoreRaidScaling();
    bool IsRaidScaled() const { return m_scaled; }

    // The per-shot callback: the attack animation over the idle loop.
    void SetAnimAttack();
    // Attack animations begun since the start.
    int attackAnimations() const { return m_attackAnimations; }
    // The controller this boss runs (null before the start).
    sky::ShotController* RunningController() const { return m_running.get(); }

    // Rows 1..8 of the daily table from its ends (only a table of exactly ten rows).
    static void InterpolateDaily(std::vector<BossSPIDER>& rows, bool withHealth);

private:
    void OnSetUpBoss();
    void Settemplate();
    void SetfireRate();
    void OnDisableBoss();
    void BindAnimation(sky::ShotController* controller);
    sky::GameObject* SwitchOf(int difficulty) const;

    struct Kept {
        std::vector<float> delays;
        std::vector<sky::ShotParams> params;
    };
    Kept m_authored;
    bool m_scaled = false;
    bool m_daily = false;
    int m_attackAnimations = 0;
    bool m_loggedDaily = false;
    sky::Ref<sky::ShotController> m_running;
    std::vector<sky::ShotController*> m_bound;
};
