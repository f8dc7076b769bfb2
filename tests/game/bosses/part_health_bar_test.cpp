/*
 * Checks health bars at two levels. The first tests build bars on bare objects and look at width,
 * warnings, levelness and fill; the later ones start real bosses and follow the bars of bodies and
 * parts through hits, break-ups, respawns and teleports. The boss tests share a fixture that
 * starts a boss, waits for its script and then keeps the fighter aside, and they deal damage
 * through one helper that first makes sure the fighter is in play. Expected fills are worked out
 * from each part's share of the boss's total health.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/bosses/MiniBoss1.h"
#include "game/bosses/MiniBoss3.h"
#include "game/bosses/MiniBoss4.h"
#include "game/bosses/MiniBoss9.h"
#include "game/bosses/TwinBoss.h"
#include "game/core/HealthBar.h"
#include "game/player/PlayerController.h"
#include "tests/game/bosses/BossSceneFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ShotFolder.h"

namespace {

using Game::Core::HealthBar;

// A null bar counts as not shown, and so does an active bar under a hidden parent. Where the bar
// itself has to exist, the tests assert that separately.
bool Shown(const HealthBar* bar) { return bar != nullptr && bar->gameObject()->activeInHierarchy(); }
bool Shown(const sky::Ref<sky::GameObject>& bar) { return bar && bar->activeInHierarchy(); }
// Gives null both for a missing body and for a body without a bar, so the result can go straight
// into Shown.
HealthBar* BarOf(const Done_DestroyByContact* body) { return body != nullptr ? body->healthBar.get() : nullptr; }
HealthBar* BarOf(const sky::Ref<sky::GameObject>& bar) { return bar ? bar->GetComponent<HealthBar>() : nullptr; }
// Distance from upright in degrees, whichever way the bar leans. Going through DeltaAngle makes
// 359 degrees read as 1, not as 359.
float Tilt(const HealthBar* bar) { return std::fabs(sky::Mathf::DeltaAngle(bar->transform()->eulerAngles().z, 0.0f)); }

// --- Building a bar anywhere ---------------------------------------------------------------------

class HealthBarBuildTest : public skytest::EngineTest {};

TEST_F(HealthBarBuildTest, ABarBuildsUnderAnyParentAndWorksOnceItsPartIsShown) {
    struct Case {
        const char* name;
        bool parentShown;
        bool grandparentShown;
        bool noParent;
        float width;
        float expectedWidth;
        bool warns;
    };
    const Case cases[] = {
        {"under a shown body", true, true, false, 1.5f, 1.5f, false},
        {"under a hidden boss part", false, true, false, 1.0f, 1.0f, false},
        {"under a part of a hidden group", true, false, false, 0.9f, 0.9f, false},
        {"without a body", true, true, true, 2.0f, 2.0f, true},
        {"with no width", false, true, false, 0.0f, HealthBar::kDefaultWidth, true},
        {"with a width that is not a number", false, true, false, std::nanf(""), HealthBar::kDefaultWidth, true},
    };
    for (const Case& c : cases) {
        // Drops the lines of the case before, so the warning check sees only what this case logs.
        logLines.clear();
        sky::GameObject* group = sky::GameObject::Create("Group");
        sky::GameObject* part = sky::GameObject::Create("Part", group->transform());
        // Both flags are set before the bar is created, because building under a hidden parent is
        // what these cases try out.
        part->SetActive(c.parentShown);
        group->SetActive(c.grandparentShown);
        HealthBar* bar = HealthBar::Create(c.noParent ? nullptr : part->transform(), {0.0f, 0.8f}, c.width);
        ASSERT_NE(bar, nullptr) << c.name;
        EXPECT_EQ(LogContains("HealthBar:"), c.warns) << c.name;
        auto* rect = bar->GetComponent<sky::RectTransform>();
        ASSERT_NE(rect, nullptr) << c.name;
        // The rect's own units are scaled down by the transform, so only the product gives the
        // width in the world. A width of 0 or NaN has to come out as kDefaultWidth.
        EXPECT_NEAR(rect->sizeDelta().x * bar->transform()->localScale().x, c.expectedWidth, 1e-4f) << c.name;
        // Health is set while the part may still be hidden. The bar has to keep it until it is
        // shown: 100 of 400 is the fill of 0.25 checked below.
        bar->Setup(400.0f);
        bar->UpdateHeath(100.0f);
        group->SetActive(true);
        part->SetActive(true);
        Step();
        EXPECT_TRUE(Shown(bar)) << c.name;
        // The count must stay at one after the bar has been activated, not just after it has been
        // built.
        EXPECT_EQ(bar->gameObject()->GetComponents<sky::RectTransform>().size(), 1u) << c.name << ": the canvas adds no second one";
        EXPECT_NEAR(bar->imgHP.get()->fillAmount(), 0.25f, 1e-4f) << c.name;
        sky::GameObject::Destroy(group);
        // A bar without a parent is not below the group, so destroying the group does not remove
        // it.
        if (c.noParent) sky::GameObject::Destroy(bar->gameObject());
        Step();
    }
}

TEST_F(HealthBarBuildTest, ABarBuildsInsideATemplateOfAHiddenPart) {
    sky::Templates::Define("BarredPart", [](sky::GameObject& root) {
        sky::GameObject* part = sky::GameObject::Create("Half", root.transform());
        // The part is switched off before its bar is added, so the bar is built inside the
        // template while it is hidden.
        part->SetActive(false);
        HealthBar::Create(part->transform(), {0.0f, 1.0f}, 1.2f);
    });
    sky::GameObject* made = sky::Instantiate("BarredPart");
    ASSERT_NE(made, nullptr);
    sky::Transform* half = made->transform()->Find("Half");
    ASSERT_NE(half, nullptr);
    half->gameObject()->SetActive(true);
    auto* bar = half->gameObject()->GetComponentInChildren<HealthBar>(true);
    ASSERT_NE(bar, nullptr);
    // Setup alone fills the bar: the fill is 1 with no health update after it.
    bar->Setup(50.0f);
    Step();
    EXPECT_TRUE(Shown(bar));
    EXPECT_FLOAT_EQ(bar->Fill(), 1.0f);
}

TEST_F(HealthBarBuildTest, ALevelBarStaysLevelAboveAPartThatTurns) {
    sky::GameObject* pivot = sky::GameObject::Create("Pivot");
    sky::GameObject* part = sky::GameObject::Create("Part", pivot->transform());
    // The part sits one unit off the pivot, so turning the pivot both moves and turns it. At 90
    // degrees the part is at (0, 1) and the level bar belongs at (0, 1.7).
    part->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
    HealthBar* level = HealthBar::Create(part->transform(), {0.0f, 0.7f}, 1.0f);
    level->KeepLevel(true);
    // The same bar without KeepLevel serves as the comparison. Without it, the test would also
    // pass if the pivot did not turn its children at all.
    HealthBar* turning = HealthBar::Create(part->transform(), {0.0f, 0.7f}, 1.0f);
    level->Setup(10.0f);
    turning->Setup(10.0f);
    for (float angle : {45.0f, 90.0f, 180.0f, 270.0f}) {
        pivot->transform()->SetRotation(sky::Quat::Euler(0.0f, 0.0f, angle));
        Step();
        // The offset is added in world axes, not in the part's turned axes, so the level bar stays
        // straight above the part at each angle.
        const sky::Vec3 at = part->transform()->position() + sky::Vec3{0.0f, 0.7f, 0.0f};
        EXPECT_LT(Tilt(level), 0.01f) << angle;
        EXPECT_NEAR(level->transform()->position().x, at.x, 1e-4f) << angle;
        EXPECT_NEAR(level->transform()->position().y, at.y, 1e-4f) << angle;
        EXPECT_GT(Tilt(turning), 1.0f) << angle << ": a bar left alone turns with its part";
    }
}

TEST_F(HealthBarBuildTest, ABodysBarFollowsItsHealthAndTheBossStartHidesIt) {
    sky::GameObject* object = sky::GameObject::Create("Body");
    auto* body = object->AddComponent<Done_DestroyByContact>();
    // The body finds its bar through this field, so the link has to be in place before the health
    // calls below.
    body->healthBar = HealthBar::Create(object->transform(), {0.0f, -1.0f});
    HealthBar* bar = body->healthBar.get();
    Step();
    // A row body of formation 30 shows its bar full; any other body hides it.
    body->Translate_heart(300.0f, 0.0f, true);
    EXPECT_TRUE(Shown(bar));
    EXPECT_FLOAT_EQ(bar->MaxHP(), 300.0f);
    body->Translate_heart(300.0f, 0.0f, false);
    EXPECT_FALSE(Shown(bar));
    // A boss body flies in without its bar; the boss script's health brings it, full.
    body->isBoss = true;
    body->RunIMethorInGame();
    EXPECT_FALSE(Shown(bar));
    body->SetHealthToBoss(800.0f);
    EXPECT_TRUE(Shown(bar));
    // The boss health replaces the 300 set earlier as the maximum; it is not added to it.
    EXPECT_FLOAT_EQ(bar->MaxHP(), 800.0f);
    EXPECT_FLOAT_EQ(bar->Fill(), 1.0f);
}

// --- The bars of the bosses' bodies and parts ----------------------------------------------------

class PartHealthBarTest : public skytest::BossSceneTest {
protected:
    // Starts a boss and returns its script as T, or null when the script is of another type. The
    // checks are EXPECT because gtest's ASSERT cannot be used in a function that returns a value,
    // so callers assert on the result themselves.
    template <class T>
    T* Start(int id) {
        StartBoss(id);
        auto* boss = dynamic_cast<T*>(Script());
        EXPECT_NE(boss, nullptr) << "boss " << id << " has its own script";
        EXPECT_GE(WaitForScript(), 0);
        KeepTheFighterAside();
        return boss;
    }
    void StepAside(double seconds) { StepWithTheFighterAside(seconds); }
    // A hit while the fighter is in play (hits on a boss count only then).
    void Hit(Done_DestroyByContact* body, float damage) {
        KeepTheFighterAside();
        // A fighter shot down a moment ago is back in play first.
        for (int i = 0; i < 5 * 60 && !Game::Core::PlayerController::Instance()->IsLive(); ++i) {
            KeepTheFighterAside();
            Step();
        }
        // The wait above lasts at most 300 steps, five seconds at 60 steps a second. If the
        // fighter is still out, this ASSERT leaves only the helper: no damage is dealt and the
        // calling test goes on.
        ASSERT_TRUE(Game::Core::PlayerController::Instance()->IsLive());
        body->TakeDamage(damage);
    }
    void Shot(const std::string& name) {
        EXPECT_TRUE(sky::Renderer::Get().SaveScreenshot((m_shots.dir / (name + ".png")).string()));
    }
    skytest::ShotFolder m_shots{"sky_part_health_bar_shots"};
};

class BossBodyBarTest : public PartHealthBarTest, public testing::WithParamInterface<int> {};

TEST_P(BossBodyBarTest, TheBodysBarWaitsForTheFightThenDrawsDownWithEveryHit) {
    {
        const int id = GetParam();
        StartBoss(id);
        // The bar is taken before the script starts, so the same object is followed from the
        // hidden entry to the last hit.
        HealthBar* bar = BarOf(Body());
        ASSERT_NE(bar, nullptr) << "boss " << id;
        EXPECT_FALSE(Shown(bar)) << "no bar while the boss flies in";
        ASSERT_GE(WaitForScript(), 0);
        KeepTheFighterAside();
        // Read only after the script has started, because the boss's health arrives with the
        // script.
        const float full = Body()->CurrentHealth();
        EXPECT_TRUE(Shown(bar));
        EXPECT_FLOAT_EQ(bar->MaxHP(), full);
        EXPECT_FLOAT_EQ(bar->Fill(), 1.0f);
        // Both hits are fractions of the full health, not of what is left: 1 - 0.25 = 0.75, then
        // 0.75 - 0.5 = 0.25.
        Hit(Body(), full * 0.25f);
        EXPECT_NEAR(bar->Fill(), 0.75f, 1e-3f);
        Hit(Body(), full * 0.5f);
        EXPECT_NEAR(bar->Fill(), 0.25f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(LevelPatternAndMiniBosses, BossBodyBarTest, testing::Values(0, 6, 11, 17));

class TwinBarTest : public PartHealthBarTest, public testing::WithParamInterface<int> {};

TEST_P(TwinBarTest, EachTwinShowsItsOwnHalfOfTheHealthAndTheFrameShowsNone) {
    {
        const int id = GetParam();
        auto* boss = Start<TwinBoss>(id);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(BarOf(Body()), nullptr) << "the frame is never hit, so it has no bar";
        // The division is done in whole numbers before the cast, so an odd total such as 801 gives
        // each twin 400.
        const float half = static_cast<float>(boss->totalHealth / 2);
        for (int k = 0; k < TwinBoss::kTwins; ++k) {
            HealthBar* bar = BarOf(boss->done_DestroyByContact_2[static_cast<size_t>(k)].get());
            ASSERT_NE(bar, nullptr) << "twin " << k;
            EXPECT_TRUE(Shown(bar)) << "twin " << k;
            EXPECT_FLOAT_EQ(bar->MaxHP(), half) << "twin " << k;
            EXPECT_FLOAT_EQ(bar->Fill(), 1.0f) << "twin " << k;
        }
        // Only a boss whose script is a MiniBoss9 has the thanhmau list. Its entries must be the
        // very objects that carry the twins' bars, not copies.
        if (auto* beam = dynamic_cast<MiniBoss9*>(boss)) {
            for (int k = 0; k < TwinBoss::kTwins; ++k) {
                EXPECT_EQ(beam->thanhmau[static_cast<size_t>(k)].get(),
                          BarOf(boss->done_DestroyByContact_2[static_cast<size_t>(k)].get())->gameObject());
            }
        }
        Done_DestroyByContact* first = boss->done_DestroyByContact_2[0].get();
        // A hit of 0.4 of a twin's own half leaves 0.6 on its bar, and the other bar must not
        // move.
        Hit(first, half * 0.4f);
        EXPECT_NEAR(BarOf(first)->Fill(), 0.6f, 1e-3f);
        EXPECT_FLOAT_EQ(BarOf(boss->done_DestroyByContact_2[1].get())->Fill(), 1.0f) << "the other twin is untouched";
        StepAside(0.5);
        Shot("boss" + std::to_string(id) + "_twin_bars");
        // The twin drops out below its threshold, and its bar with it.
        first->SetCurrentHealth(150.0f);
        // Taking 60 from 150 leaves 90, which is still above zero, so it is the threshold and not
        // an empty bar that puts the twin out.
        Hit(first, 60.0f);
        Step();
        EXPECT_EQ(boss->TwinsLeft(), 1);
        EXPECT_FALSE(Shown(BarOf(first)));
        EXPECT_TRUE(Shown(BarOf(boss->done_DestroyByContact_2[1].get())));
    }
}

INSTANTIATE_TEST_SUITE_P(BeamAndThrowTwins, TwinBarTest, testing::Values(25, 26));

// Follows the ring through its three stages. With a total of 12000 the whole has 4000, each half
// 2000 and each quarter 1000, so each stage holds a third of the total. In each stage only the
// bars of the bodies now fighting may be shown.
TEST_F(PartHealthBarTest, TheRingShowsTheBarsOfWhatFightsNowWholeHalvesThenQuarters) {
    auto* boss = Start<MiniBoss1>(20);
    ASSERT_NE(boss, nullptr);
    const int t = boss->totalHealth;
    Done_DestroyByContact* whole = Body();
    ASSERT_NE(BarOf(whole), nullptr);
    // The boss's own reference and the body's link must lead to one bar object; otherwise one
    // would be hidden while the other went on showing.
    EXPECT_EQ(boss->HealthBigBoss.get(), BarOf(whole)->gameObject());
    EXPECT_TRUE(Shown(boss->HealthBigBoss));
    EXPECT_FLOAT_EQ(BarOf(whole)->MaxHP(), static_cast<float>(t / 3));
    for (int h = 0; h < MiniBoss1::kHalves; ++h) EXPECT_FALSE(Shown(boss->HeathTwentBoss[static_cast<size_t>(h)])) << "half " << h;
    for (int q = 0; q < MiniBoss1::kQuarters; ++q) EXPECT_FALSE(Shown(boss->HealthEachBoss[static_cast<size_t>(q)])) << "quarter " << q;
    Hit(whole, static_cast<float>(t / 3) * 0.5f);
    EXPECT_NEAR(BarOf(whole)->Fill(), 0.5f, 1e-3f);

    // Broken in two: the whole bar goes, each half shows its own, full.
    Hit(whole, 1.0e7f);
    // The break-up is given one step to take effect before the bars are checked.
    Step();
    EXPECT_FALSE(Shown(boss->HealthBigBoss));
    for (int h = 0; h < MiniBoss1::kHalves; ++h) {
        HealthBar* bar = BarOf(boss->HeathTwentBoss[static_cast<size_t>(h)]);
        ASSERT_NE(bar, nullptr);
        // Compares pointers, so hits on the half's body are known to draw down the same bar that
        // the boss shows and hides.
        EXPECT_EQ(bar, BarOf(boss->Boss2[static_cast<size_t>(h)].get())) << "the half's bar is its body's";
        EXPECT_TRUE(Shown(bar)) << "half " << h;
        EXPECT_FLOAT_EQ(bar->MaxHP(), static_cast<float>(t / 6)) << "half " << h;
        EXPECT_FLOAT_EQ(bar->Fill(), 1.0f) << "half " << h;
    }
    for (int q = 0; q < MiniBoss1::kQuarters; ++q) EXPECT_FALSE(Shown(boss->HealthEachBoss[static_cast<size_t>(q)])) << "quarter " << q;
    // The halves swing their quarters round; their bars stay level under them.
    const sky::Transform* pivot = boss->Boss2[0]->transform();
    // True once the half has turned more than 20 degrees either way, which is enough for a bar
    // that turned with it to fail the levelness check.
    auto swung = [&] { return std::fabs(sky::Mathf::DeltaAngle(pivot->eulerAngles().z, 0.0f)) > 20.0f; };
    // Runs one step at a time, for at most 720 steps, so the checks below happen while the half is
    // still turned.
    for (int i = 0; i < 12 * 60 && !swung(); ++i) StepAside(1.0 / 60.0);
    ASSERT_TRUE(swung()) << "the halves swing round in a window";
    for (int h = 0; h < MiniBoss1::kHalves; ++h) {
        const HealthBar* bar = BarOf(boss->HeathTwentBoss[static_cast<size_t>(h)]);
        const sky::Transform* half = boss->Boss2[static_cast<size_t>(h)]->transform();
        EXPECT_LT(Tilt(bar), 0.01f) << "half " << h;
        // Measured along the world's y axis: the bar has to hang more than 1.5 units under the
        // half even while the half is turned.
        EXPECT_LT(bar->transform()->position().y, half->position().y - 1.5f) << "half " << h;
    }
    Done_DestroyByContact* half0 = boss->Boss2[0].get();
    Hit(half0, static_cast<float>(t / 6) * 0.25f);
    EXPECT_NEAR(BarOf(half0)->Fill(), 0.75f, 1e-3f);

    // Half 0 breaks: its bar goes and its two quarters show theirs.
    Hit(half0, 1.0e7f);
    Step();
    EXPECT_FALSE(Shown(boss->HeathTwentBoss[0]));
    EXPECT_TRUE(Shown(boss->HeathTwentBoss[1]));
    for (int q = 0; q < MiniBoss1::kQuarters; ++q) {
        // Half 0 carries quarters 0 and 2. The others belong to half 1, which is still whole, so
        // their bars stay hidden.
        const bool loose = q == 0 || q == 2;
        EXPECT_EQ(Shown(boss->HealthEachBoss[static_cast<size_t>(q)]), loose) << "quarter " << q;
        if (loose) {
            EXPECT_FLOAT_EQ(BarOf(boss->HealthEachBoss[static_cast<size_t>(q)])->MaxHP(), static_cast<float>(t / 12));
        }
    }
    Done_DestroyByContact* quarter0 = boss->Boss_4[0].get();
    Hit(quarter0, static_cast<float>(t / 12) * 0.5f);
    EXPECT_NEAR(BarOf(quarter0)->Fill(), 0.5f, 1e-3f);
    // The loose quarters turn to the fighter as they dash; their bars do not.
    // The fighter is kept aside, so the quarters are sent to spots in view instead of at it.
    for (int i = 0; i < 4 * 60; ++i) {
        // Written again before every step, so a target set by the boss in between does not last.
        boss->RandomVector3[0] = {-1.4f, -0.5f, 0.0f};
        boss->RandomVector3[2] = {1.4f, -1.5f, 0.0f};
        StepAside(1.0 / 60.0);
    }
    for (int q : {0, 2}) EXPECT_LT(Tilt(BarOf(boss->HealthEachBoss[static_cast<size_t>(q)])), 0.01f) << "quarter " << q;
    Shot("boss20_half_and_quarter_bars");
    Hit(quarter0, 1.0e7f);
    Step();
    EXPECT_FALSE(Shown(boss->HealthEachBoss[0])) << "a lost quarter takes its bar with it";
    // Quarter 2 came from the same half as the lost one, yet its bar has to stay.
    EXPECT_TRUE(Shown(boss->HealthEachBoss[2]));
}

TEST_F(PartHealthBarTest, TheKnightsChicksCarryTheirBarsOverThemWhileTheyFly) {
    auto* boss = Start<MiniBoss3>(28);
    ASSERT_NE(boss, nullptr);
    // Before the first release the chicks' bars are hidden, while the hen's bar is already up.
    for (int i = 0; i < MiniBoss3::kSmall; ++i) EXPECT_FALSE(Shown(boss->HealthBar[static_cast<size_t>(i)].get())) << "chick " << i;
    EXPECT_TRUE(Shown(BarOf(Body()))) << "the big hen shows its own bar";
    EXPECT_FLOAT_EQ(BarOf(Body())->MaxHP(), static_cast<float>(boss->totalHealth));
    // Gives the boss up to 20 seconds to begin its chick attack and stops waiting as soon as
    // isFire is set.
    for (int i = 0; i < 20 * 60 && !boss->isFire; ++i) {
        KeepTheFighterAside();
        Step();
    }
    ASSERT_TRUE(boss->isFire);
    const float full = boss->InfoRow().Health_SmallBoss;
    StepAside(0.5);
    for (int i = 0; i < MiniBoss3::kSmall; ++i) {
        HealthBar* bar = boss->HealthBar[static_cast<size_t>(i)].get();
        ASSERT_NE(bar, nullptr);
        // Only the first SoMiniBoss slots are released. The rest must have a bar object, but a
        // hidden one, and they skip the position checks.
        EXPECT_EQ(Shown(bar), i < boss->SoMiniBoss) << "chick " << i;
        if (i >= boss->SoMiniBoss) continue;
        EXPECT_FLOAT_EQ(bar->MaxHP(), full);
        const sky::Vec3 chick = boss->SmallBoss_Destroy[static_cast<size_t>(i)]->transform()->position();
        // The bar rides over the chick, level, wherever it bounces.
        EXPECT_NEAR(bar->transform()->position().x, chick.x, 0.05f) << "chick " << i;
        // The bar may trail the chick by 0.05 sideways but has to be above it, not below as on the
        // ring's halves.
        EXPECT_GT(bar->transform()->position().y, chick.y) << "chick " << i;
        EXPECT_LT(Tilt(bar), 0.01f) << "chick " << i;
    }
    Done_DestroyByContact* chick = boss->SmallBoss_Destroy[0].get();
    Hit(chick, full * 0.25f);
    Step();
    EXPECT_NEAR(boss->HealthBar[0]->Fill(), 0.75f, 1e-3f);
    Shot("boss28_chick_bars");
    Hit(chick, 1.0e7f);
    Step();
    EXPECT_FALSE(boss->IsSmallShown(0));
    EXPECT_FALSE(Shown(boss->HealthBar[0].get())) << "a chick shot down takes its bar away";
    // Waits up to six seconds for slot 0 to be filled again. The new chick uses the same bar
    // entry, so its fill must return from empty to 1.
    for (int i = 0; i < 6 * 60 && !boss->IsSmallShown(0); ++i) {
        KeepTheFighterAside();
        Step();
    }
    ASSERT_TRUE(boss->IsSmallShown(0)) << "a new chick is released";
    EXPECT_TRUE(Shown(boss->HealthBar[0].get()));
    EXPECT_FLOAT_EQ(boss->HealthBar[0]->Fill(), 1.0f) << "the new chick's bar is full";
}

TEST_F(PartHealthBarTest, TheTurretsBarVanishesWhileItTeleportsAndComesBackWithIt) {
    auto* boss = Start<MiniBoss4>(23);
    ASSERT_NE(boss, nullptr);
    HealthBar* bar = BarOf(Body());
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(boss->mau.size(), 2u) << "the bar's frame and fill";
    // True only when both pictures exist and are active in the hierarchy, so one picture left
    // behind is enough to make it false.
    auto picturesShown = [&] {
        for (const auto& image : boss->mau) {
            if (!image || !image->activeInHierarchy()) return false;
        }
        return true;
    };
    EXPECT_TRUE(Shown(bar));
    EXPECT_TRUE(picturesShown());
    // Away: no hits and no bar; back: both again.
    bool sawAway = false;
    // Looks after every single step, so the pictures are checked on the very step that closes the
    // turret to hits. A bar that vanished a step later would fail.
    for (int i = 0; i < 14 * 60 && !sawAway; ++i) {
        StepAside(1.0 / 60.0);
        if (!boss->IsOpenToHits()) {
            sawAway = true;
            EXPECT_FALSE(picturesShown()) << "frame " << i;
        }
    }
    ASSERT_TRUE(sawAway) << "the turret teleported";
    // The way back may take up to four seconds, and the pictures must be there on the first step
    // that is open to hits.
    for (int i = 0; i < 4 * 60 && !boss->IsOpenToHits(); ++i) StepAside(1.0 / 60.0);
    ASSERT_TRUE(boss->IsOpenToHits());
    EXPECT_TRUE(picturesShown());
}

}  // namespace
