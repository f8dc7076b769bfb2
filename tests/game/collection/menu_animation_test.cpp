/*
 * Checks how a popup's show and hide animation drives its items through time, on a small dialog
 * built in code. Each test adjusts targets, times or delays on the shared fixture, starts a run or
 * snaps the state, advances whole frames with Step, then reads alpha, position, scale and active
 * flags. The expected counts rest on a fixed frame of one sixtieth of a second, so 0.25 s is 15
 * passes, and on Run making its first pass inside the call. Parameterised suites cover paused
 * time, the banner offset and degenerate times, and a last suite renders the dialog and probes
 * pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/collection/MenuAnimation.h"
#include "game/collection/MenuItemACTIVE.h"
#include "game/collection/MenuItemFADE.h"
#include "game/collection/MenuItemMOVE.h"
#include "game/collection/MenuItemSCALE.h"
#include "tests/support/EngineFixture.h"

namespace {

using sky::Vec2;
using Tovrin::Collection::MenuAnimation;
using Tovrin::Collection::MenuItem;
using Tovrin::Collection::MenuItemACTIVE;
using Tovrin::Collection::MenuItemFADE;
using Tovrin::Collection::MenuItemMOVE;
using Tovrin::Collection::MenuItemSCALE;

// The two panel positions lie 1200 units apart, and the speeds worked out in the tests come from
// that distance: 1200 units in 0.25 s is 4800 units/s, or 80 a frame.
constexpr Vec2 kShownPos{0.0f, 0.0f};
constexpr Vec2 kHiddenPos{0.0f, -1200.0f};

// A dialog the way the screens author one: a dim backdrop that fades, a panel that slides up and
// pops from small, and a close button that appears once the panel has landed. Every item starts
// hidden; the times are set per test.
class MenuAnimationTest : public skytest::EngineTest {
protected:
    // Builds the dialog and leaves it snapped to hidden, so a test can start with Run(true)
    // straight away. Tests that change ShowAni or HideAni do so after this, and the new values
    // count from the next run.
    void SetUp() override {
        EngineTest::SetUp();
        canvas = sky::UiBuilder::CreateCanvas("Canvas");
        sky::RectTransform* root = sky::UiBuilder::CreateRect("PopupDemo", canvas->transform(), {1080.0f, 1920.0f});
        root->StretchToParent();
        anim = root->gameObject()->AddComponent<MenuAnimation>();

        sky::Image* dim = sky::UiBuilder::CreateImage("Dim", root->transform(), sky::Color(0.0f, 0.0f, 0.0f, 0.7f),
                                                      {1080.0f, 1920.0f});
        dim->rectTransform()->StretchToParent();
        fade = dim->gameObject()->AddComponent<MenuItemFADE>();
        // The three values are target, time and delay in seconds. The shown alpha equals the 0.7
        // the image is created with, so the finished backdrop lets 30 percent of the scene
        // through.
        fade->ShowAni = {0.7f, 0.25f, 0.0f};
        fade->HideAni = {0.0f, 0.25f, 0.0f};

        sky::Image* panel = sky::UiBuilder::CreateImage("Panel", root->transform(), sky::Color(0.95f, 0.75f, 0.2f, 1.0f),
                                                        {800.0f, 900.0f});
        // Move and scale sit on the same object, so either item's active flag is the panel's own.
        // The close button is a child of this panel and travels with it.
        move = panel->gameObject()->AddComponent<MenuItemMOVE>();
        move->ShowAni = {kShownPos, 0.25f, 0.0f};
        move->HideAni = {kHiddenPos, 0.25f, 0.0f};
        scale = panel->gameObject()->AddComponent<MenuItemSCALE>();
        scale->ShowAni = {Vec2{1.0f, 1.0f}, 0.25f, 0.0f};
        scale->HideAni = {Vec2{0.5f, 0.5f}, 0.25f, 0.0f};

        sky::Image* close = sky::UiBuilder::CreateImage("Close", panel->transform(), sky::Color(0.85f, 0.15f, 0.15f, 1.0f),
                                                        {120.0f, 120.0f}, {340.0f, 390.0f});
        active = close->gameObject()->AddComponent<MenuItemACTIVE>();
        // The switch takes no time but waits 0.25 s, which is how long the panel needs to land.
        // Hiding has no delay, so the button goes off within the call to Run.
        active->ShowAni = {true, 0.0f, 0.25f};
        active->HideAni = {false, 0.0f, 0.0f};

        anim->Items = {sky::Ref<MenuItem>(fade), sky::Ref<MenuItem>(move), sky::Ref<MenuItem>(scale),
                       sky::Ref<MenuItem>(active)};
        // Snapping to hidden puts alpha at 0, the panel at kHiddenPos and scale at 0.5, and
        // switches the item objects off. Without it the items would start from the values they
        // were created with, and the distances the tests count on would be wrong.
        anim->SetState(false);
        Step();  // popups run from a frame, where the frame time is known
    }

    sky::Image* DimImage() const { return fade->Self(); }
    Vec2 PanelPos() const { return move->Self()->anchoredPosition(); }
    float PanelScale() const { return move->transform()->localScale().x; }
    // Routines are counted on the animation component, not on the items, so two overlapping runs
    // show up as 2. A finished run drops out only at the step after its last item arrives.
    int Running() const { return anim->RunningRoutineCount(); }

    // Narrows the run to the given items so that one item's timing can be measured alone. The
    // components left out stay on their objects, in whatever state they had, and are simply no
    // longer driven.
    void OnlyItems(std::vector<MenuItem*> items) {
        anim->Items.clear();
        for (MenuItem* item : items) anim->Items.emplace_back(item);
    }

    sky::Canvas* canvas = nullptr;
    MenuAnimation* anim = nullptr;
    MenuItemFADE* fade = nullptr;
    MenuItemMOVE* move = nullptr;
    MenuItemSCALE* scale = nullptr;
    MenuItemACTIVE* active = nullptr;
};

// Run makes pass 1, and each turn of the loop checks the current pass before stepping to the next,
// so the loop's 14 steps end on pass 15. Alpha then has to be exactly 1, not merely close. The
// routine is still counted at that moment and ends one step later, when it finds nothing left to
// move.
TEST_F(MenuAnimationTest, QuarterSecondFadeArrivesOnThe15thPassAndTheRoutineThenEnds) {
    OnlyItems({fade});
    fade->ShowAni = {1.0f, 0.25f, 0.0f};
    anim->Run(true, 0.0f);  // pass 1 runs inside the call
    EXPECT_TRUE(fade->gameObject()->activeSelf());
    for (int pass = 1; pass < 15; ++pass) {
        EXPECT_NEAR(DimImage()->alpha(), pass / 15.0f, 1e-5f) << "pass " << pass;
        EXPECT_LT(DimImage()->alpha(), 1.0f) << "arrived early, at pass " << pass;
        Step();
    }
    EXPECT_EQ(DimImage()->alpha(), 1.0f) << "not exactly at the shown alpha after 15 passes";
    EXPECT_EQ(Running(), 1);
    Step();
    EXPECT_EQ(Running(), 0) << "the routine must end once every item has arrived";
    EXPECT_TRUE(fade->IsCompleted());
}

// Speed is the distance between the two targets divided by the time of the current direction, not
// the remaining distance divided by that time. Reversing at -600 therefore takes half of the
// hiding time instead of all of it.
TEST_F(MenuAnimationTest, HideMidwayEndsTheShowingRoutineAndMovesBackAtTheHidingSpeed) {
    OnlyItems({move});
    move->ShowAni.Time = 0.5f;  // 2400 units/s
    move->HideAni.Time = 0.25f;  // 4800 units/s
    anim->Run(true, 0.0f);
    // Together with the pass inside Run this makes 15 passes of 40 units, which brings the panel
    // from -1200 to -600.
    Step(14);  // 15 passes: half-way
    EXPECT_NEAR(PanelPos().y, -600.0f, 0.05f);

    anim->Run(false, 0.0f);  // first hiding pass inside the call
    EXPECT_NEAR(PanelPos().y, -680.0f, 0.05f);
    // The replaced showing routine is not stopped by the new call. It stays counted until its next
    // step, where it sees that the direction has changed and ends without moving anything.
    EXPECT_EQ(Running(), 2);
    Step();
    EXPECT_EQ(Running(), 1) << "the showing routine must end at its next step";
    EXPECT_NEAR(PanelPos().y, -760.0f, 0.05f) << "only the hiding routine may move the panel";
    float last = PanelPos().y;
    // Two hiding passes are already done here, the one inside Run and the one from the Step above.
    // The limit of 30 keeps a panel that never arrives from hanging the test.
    int passes = 2;
    while (move->gameObject()->activeSelf() && passes < 30) {
        Step();
        ++passes;
        EXPECT_LE(PanelPos().y, last) << "moved toward the shown target after the reversal";
        last = PanelPos().y;
    }
    // 600 units back at 80 a frame: 7.5 frames, so the 8th hiding pass arrives.
    EXPECT_EQ(passes, 8);
    EXPECT_EQ(PanelPos(), kHiddenPos);
    EXPECT_FALSE(move->gameObject()->activeSelf()) << "a hidden item deactivates on arrival";
    EXPECT_TRUE(anim->gameObject()->activeSelf()) << "the animation never deactivates its own object";
    Step(2);
    EXPECT_EQ(Running(), 0);
}

// One row per time source. The flag arrives says whether the popup is expected to finish while the
// time scale is zero.
struct PausedCase {
    const char* name;
    bool unscaleTime;
    bool arrives;
};

class MenuAnimationPausedTest : public MenuAnimationTest, public testing::WithParamInterface<PausedCase> {};

TEST_P(MenuAnimationPausedTest, TimeScaleZeroHoldsOnlyScaledPopups) {
    const PausedCase& c = GetParam();
    active->ShowAni.Delay = 0.0f;
    sky::Time::SetTimeScale(0.0f);
    // A frame has to pass under the new scale before the run starts, because the first pass
    // happens inside Run and uses the time of the current frame.
    Step();
    anim->unscaleTime = c.unscaleTime;
    anim->Run(true, 0.0f);
    // Items are switched on by the first pass even when no time passes, so a paused popup is
    // active but still sits at its hidden values.
    EXPECT_TRUE(fade->gameObject()->activeSelf());
    EXPECT_TRUE(move->gameObject()->activeSelf());
    EXPECT_TRUE(scale->gameObject()->activeSelf());
    Step(60);
    if (c.arrives) {
        EXPECT_NEAR(DimImage()->alpha(), 0.7f, 1e-6f);
        EXPECT_EQ(PanelPos(), kShownPos);
        EXPECT_EQ(PanelScale(), 1.0f);
        EXPECT_TRUE(active->gameObject()->activeSelf());
        EXPECT_EQ(Running(), 0);
    } else {
        EXPECT_EQ(DimImage()->alpha(), 0.0f);
        EXPECT_EQ(PanelPos(), kHiddenPos);
        EXPECT_EQ(PanelScale(), 0.5f);
        EXPECT_EQ(Running(), 1) << "a paused scaled popup waits, it does not give up";
        sky::Time::SetTimeScale(1.0f);
        // The animation needs 15 passes for its quarter second, so 16 frames leave one to spare.
        Step(16);
        EXPECT_EQ(PanelPos(), kShownPos) << "it goes on once the game runs again";
    }
    EXPECT_TRUE(PanelPos().IsFinite());
}

// The lambda turns the case name into the test's suffix. GoogleTest requires these suffixes to be
// unique within the suite and made of letters, digits and underscores, which is why the names have
// no spaces.
INSTANTIATE_TEST_SUITE_P(Paused, MenuAnimationPausedTest,
                         testing::Values(PausedCase{"ScaledTimeWaits", false, false},
                                         PausedCase{"UnscaledTimeCompletes", true, true}),
                         [](const testing::TestParamInfo<PausedCase>& info) { return std::string(info.param.name); });

// The end positions are written out per case. With the banner up both items gain their 100 units:
// the panel ends at 0 + 100 and the button at 390 + 100 = 490.
struct BannerCase {
    const char* name;
    bool banner;
    Vec2 panelEnd;
    Vec2 closeEnd;
};

class MenuAnimationBannerTest : public MenuAnimationTest, public testing::WithParamInterface<BannerCase> {};

TEST_P(MenuAnimationBannerTest, ShownItemsClearTheBannerAd) {
    const BannerCase& c = GetParam();
    bool banner = c.banner;
    MenuItem::SetBannerQuery([&banner] { return banner; });
    move->AddPosBanner = {0.0f, 100.0f};
    active->AddPosBanner = {0.0f, 100.0f};
    anim->Run(true, 0.0f);
    // The button waits 15 frames before it switches on, so 40 frames cover the whole run with room
    // to spare.
    Step(40);
    EXPECT_EQ(PanelPos(), c.panelEnd);
    EXPECT_EQ(active->Self()->anchoredPosition(), c.closeEnd);
    EXPECT_EQ(Running(), 0);
    // Hiding goes to the hidden target whatever the banner does.
    anim->Run(false, 0.0f);
    Step(40);
    EXPECT_EQ(PanelPos(), kHiddenPos);
}

INSTANTIATE_TEST_SUITE_P(Banner, MenuAnimationBannerTest,
                         testing::Values(BannerCase{"BannerUpRaisesTheShownTarget", true, {0.0f, 100.0f}, {340.0f, 490.0f}},
                                         BannerCase{"NoBannerKeepsTheAuthoredTarget", false, kShownPos, {340.0f, 390.0f}}),
                         [](const testing::TestParamInfo<BannerCase>& info) { return std::string(info.param.name); });

// Without an installed query the answer is false, so the offset set here has no effect and the
// panel lands on its authored position.
TEST_F(MenuAnimationTest, NoBannerQueryMeansNoBanner) {
    EXPECT_FALSE(MenuItem::IsShowBanner());
    move->AddPosBanner = {0.0f, 100.0f};
    anim->SetState(true);
    EXPECT_EQ(PanelPos(), kShownPos);
}

// SetState applies the end values within the call: no frame is stepped here, and no routine may be
// left running. Each item must also report itself completed, just as after an animated run.
TEST_F(MenuAnimationTest, SetStateSnapsEveryItemWithoutARoutine) {
    anim->SetState(true);
    EXPECT_TRUE(anim->IsShow());
    EXPECT_EQ(Running(), 0);
    EXPECT_NEAR(DimImage()->alpha(), 0.7f, 1e-6f);
    EXPECT_EQ(PanelPos(), kShownPos);
    EXPECT_EQ(PanelScale(), 1.0f);
    // The scale target has only two components, so the depth scale has to be kept at 1 and not be
    // overwritten with zero.
    EXPECT_EQ(move->transform()->localScale().z, 1.0f);
    for (MenuItem* item : std::vector<MenuItem*>{fade, move, scale, active}) {
        EXPECT_TRUE(item->gameObject()->activeSelf()) << item->gameObject()->Name();
        EXPECT_TRUE(item->IsCompleted()) << item->gameObject()->Name();
    }
    anim->SetState(false);
    EXPECT_EQ(DimImage()->alpha(), 0.0f);
    EXPECT_EQ(PanelPos(), kHiddenPos);
    for (MenuItem* item : std::vector<MenuItem*>{fade, move, scale, active}) {
        EXPECT_FALSE(item->gameObject()->activeSelf()) << item->gameObject()->Name();
    }
    EXPECT_TRUE(anim->gameObject()->activeSelf());
}

// Each row removes the usual basis for a speed. A zero, negative or NaN time gives nothing usable
// to divide by, and equal targets give a speed of 0, which would never bring in an item that
// starts elsewhere.
struct InstantCase {
    const char* name;
    float time;
    float timeScale;
    bool targetsTogether;  // hidden targets equal to the shown ones: no distance to cover
};

class MenuAnimationInstantTest : public MenuAnimationTest, public testing::WithParamInterface<InstantCase> {};

TEST_P(MenuAnimationInstantTest, NoTimeSnapsOnTheFirstPassWithoutNaN) {
    const InstantCase& c = GetParam();
    sky::Time::SetTimeScale(c.timeScale);
    // Makes the new scale the current frame's before Run uses it. In the paused row the frame time
    // is zero as well, and the item still has to snap.
    Step();
    fade->ShowAni.Time = c.time;
    move->ShowAni.Time = c.time;
    scale->ShowAni.Time = c.time;
    if (c.targetsTogether) {
        fade->HideAni.Target = fade->ShowAni.Target;
        move->HideAni.Target = move->ShowAni.Target;
        scale->HideAni.Target = scale->ShowAni.Target;
    }
    OnlyItems({fade, move, scale});
    // Starting off both targets matters most for the rows where the targets coincide: a panel
    // already in place would pass without having been moved.
    move->Self()->SetAnchoredPosition({50.0f, -700.0f});  // somewhere off both targets
    anim->Run(true, 0.0f);
    EXPECT_NEAR(DimImage()->alpha(), 0.7f, 1e-6f);
    EXPECT_EQ(PanelPos(), kShownPos);
    EXPECT_EQ(PanelScale(), 1.0f);
    Step();
    EXPECT_EQ(Running(), 0);
    EXPECT_TRUE(PanelPos().IsFinite());
    EXPECT_TRUE(std::isfinite(DimImage()->alpha()));
}

INSTANTIATE_TEST_SUITE_P(
    Instant, MenuAnimationInstantTest,
    testing::Values(InstantCase{"ZeroTime", 0.0f, 1.0f, false}, InstantCase{"ZeroTimeWhilePaused", 0.0f, 0.0f, false},
                    InstantCase{"NegativeTime", -1.0f, 1.0f, false}, InstantCase{"NaNTime", std::nanf(""), 1.0f, false},
                    InstantCase{"TargetsTogether", 0.25f, 1.0f, true},
                    InstantCase{"TargetsTogetherZeroTime", 0.0f, 1.0f, true}),
    [](const testing::TestParamInfo<InstantCase>& info) { return std::string(info.param.name); });

TEST_F(MenuAnimationTest, ItemsWaitTheirDelayAndTheRunsDelayBeforeMoving) {
    OnlyItems({fade, active});
    fade->ShowAni = {1.0f, 0.25f, 0.1f};  // 6 frames of wait, then 15 of fading
    active->ShowAni.Delay = 0.25f;
    anim->Run(true, 0.1f);  // 6 more frames before any item steps
    int firstChange = -1;
    int arrived = -1;
    int closeShown = -1;
    for (int frame = 0; frame < 60; ++frame) {
        if (firstChange < 0 && DimImage()->alpha() > 0.0f) firstChange = frame;
        if (arrived < 0 && DimImage()->alpha() == 1.0f) arrived = frame;
        if (closeShown < 0 && active->gameObject()->activeSelf()) closeShown = frame;
        Step();
    }
    // Float frame times may leave a sliver of wait, which costs one frame at most.
    EXPECT_GE(firstChange, 12);
    EXPECT_LE(firstChange, 14);
    EXPECT_GE(arrived, firstChange + 14);
    EXPECT_LE(arrived, firstChange + 15);
    EXPECT_GE(closeShown, 21);
    EXPECT_LE(closeShown, 23);
    EXPECT_EQ(Running(), 0);
}

// The origin holds a marker value until the item is first shown, then keeps the position found at
// that moment. Hiding puts the object back there, so the move to (0, 0) is undone and does not
// become the new origin.
TEST_F(MenuAnimationTest, ActiveItemKeepsItsFirstPosition) {
    OnlyItems({active});
    active->ShowAni.Delay = 0.0f;
    EXPECT_EQ(active->originPos, MenuItemACTIVE::kUnsetOrigin);
    anim->Run(true, 0.0f);
    EXPECT_TRUE(active->gameObject()->activeSelf());
    EXPECT_EQ(active->originPos, Vec2(340.0f, 390.0f));
    active->Self()->SetAnchoredPosition({0.0f, 0.0f});  // something else nudged it
    anim->Run(false, 0.0f);
    EXPECT_FALSE(active->gameObject()->activeSelf());
    EXPECT_EQ(active->Self()->anchoredPosition(), Vec2(340.0f, 390.0f));
}

// AutoRun takes no direction: it runs towards the opposite of IsShow, and IsShow already reports
// the new direction when the call returns, long before the items arrive.
TEST_F(MenuAnimationTest, AutoRunFlipsTheDirection) {
    EXPECT_FALSE(anim->IsShow());
    anim->AutoRun();
    EXPECT_TRUE(anim->IsShow());
    Step(40);
    EXPECT_EQ(PanelPos(), kShownPos);
    anim->AutoRun();
    EXPECT_FALSE(anim->IsShow());
    Step(40);
    EXPECT_EQ(PanelPos(), kHiddenPos);
    EXPECT_FALSE(move->gameObject()->activeSelf());
}

// A second run ends the first only if the direction changed. Here both routines keep stepping the
// same item, so it moves at double speed. Two passes happen inside the calls and 14 more over
// seven frames, against the 15 that are needed.
TEST_F(MenuAnimationTest, TwoRunsOfOneDirectionBothStepTheItems) {
    OnlyItems({move});
    anim->Run(true, 0.0f);
    anim->Run(true, 0.0f);
    EXPECT_EQ(Running(), 2);
    // Two steps a frame of 80 units each: 1200 units in 7.5 frames.
    Step(7);
    EXPECT_EQ(PanelPos(), kShownPos);
    Step();
    EXPECT_EQ(Running(), 0);
}

// Switching off the object that holds the animation ends its routines at once, without waiting for
// a step. The panel stays where it was and does not snap to either target.
TEST_F(MenuAnimationTest, DeactivatingThePopupStopsItsAnimation) {
    anim->Run(true, 0.0f);
    Step(5);
    Vec2 before = PanelPos();
    anim->gameObject()->SetActive(false);
    EXPECT_EQ(Running(), 0);
    Step(30);
    EXPECT_EQ(PanelPos(), before);
}

// Puts an empty reference at the front of the list and a destroyed item at the end, so the valid
// ones between them must still be reached. Both Run and SetState walk the list and both are
// exercised.
TEST_F(MenuAnimationTest, EmptyAndDestroyedEntriesAreSkipped) {
    sky::GameObject* extra = sky::GameObject::Create("Extra", anim->transform());
    MenuItemFADE* gone = extra->AddComponent<MenuItemFADE>();  // no image: skipped with a warning
    anim->Items.insert(anim->Items.begin(), sky::Ref<MenuItem>());
    anim->Items.emplace_back(gone);
    sky::GameObject::Destroy(extra);
    // Completes the destruction, so the last entry refers to an object that is gone by the time
    // the list is walked.
    Step();
    anim->Run(true, 0.0f);
    anim->SetState(false);
    anim->Run(true, 0.0f);
    Step(40);
    EXPECT_EQ(PanelPos(), kShownPos);
    EXPECT_EQ(Running(), 0);
}

// An item with nothing to animate has to count as arrived. Otherwise its routine would wait on it
// forever, since no pass could ever bring it to its target.
TEST_F(MenuAnimationTest, ItemWithoutItsComponentIsReportedAndCountsAsArrived) {
    sky::GameObject* bare = sky::GameObject::Create("Bare", anim->transform());
    MenuItemFADE* noImage = bare->AddComponent<MenuItemFADE>();
    noImage->ShowAni.Time = 0.25f;
    OnlyItems({noImage});
    anim->Run(true, 0.0f);
    EXPECT_TRUE(LogContains("no image on this object"));
    Step();
    EXPECT_EQ(Running(), 0) << "an item that cannot move must not keep the routine alive";
}

// Each kind that needs a component says so once, however often it is run; the active kind works
// without a rectangle and says nothing.
TEST_F(MenuAnimationTest, AMissingComponentIsReportedOncePerItem) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Each one hides
        // the concrete type, so the loop can treat all kinds alike.
        MenuItem* (*add)(sky::GameObject&);
        const char* warning;  // null: nothing is reported
    };
    const Case cases[] = {
        {"fade", [](sky::GameObject& o) -> MenuItem* { return o.AddComponent<MenuItemFADE>(); },
         "no image on this object"},
        {"move", [](sky::GameObject& o) -> MenuItem* { return o.AddComponent<MenuItemMOVE>(); },
         "MenuItemMOVE: no UI rectangle"},
        {"scale", [](sky::GameObject& o) -> MenuItem* { return o.AddComponent<MenuItemSCALE>(); },
         "MenuItemSCALE: no UI rectangle"},
        {"active", [](sky::GameObject& o) -> MenuItem* { return o.AddComponent<MenuItemACTIVE>(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        sky::GameObject* bare = sky::GameObject::Create("Bare", anim->transform());
        // The object is created without a UI rectangle even though its parent has one. If it had
        // one, the move and scale kinds would have nothing to report.
        ASSERT_EQ(bare->GetComponent<sky::RectTransform>(), nullptr);
        MenuItem* item = c.add(*bare);
        OnlyItems({item});
        // Six runs and the snap below give each item seven occasions to report, of which only one
        // may show in the log.
        for (int round = 0; round < 3; ++round) {
            anim->Run(true, 0.0f);
            Step(2);
            anim->Run(false, 0.0f);
            Step(2);
        }
        anim->SetState(true);
        size_t reports = 0;
        for (const std::string& line : logLines) {
            // Both wordings are counted whatever the case, so a report from the active kind, or
            // one worded for another kind, fails the test as well.
            if (line.find("no image on this object") != std::string::npos ||
                line.find("no UI rectangle") != std::string::npos) {
                ++reports;
                if (c.warning != nullptr) {
                    EXPECT_NE(line.find(c.warning), std::string::npos) << line;
                }
            }
        }
        EXPECT_EQ(reports, c.warning != nullptr ? 1u : 0u);
        EXPECT_TRUE(bare->activeSelf()) << "the snap still switches the object on";
        EXPECT_EQ(Running(), 0);
        sky::GameObject::Destroy(bare);
        Step();
    }
}

// Starts each round from the shown state and hides towards a target that is not finite. The item
// has to stay exactly where it was, and count as finished so that the routine can end. An infinite
// value is treated like NaN and gets the same warning.
TEST_F(MenuAnimationTest, ANonNumberTargetLeavesTheItemAndEndsTheRoutine) {
    enum class Kind { Move, Scale, Fade };
    const Kind kinds[] = {Kind::Move, Kind::Scale, Kind::Fade};
    for (Kind kind : kinds) {
        anim->SetState(true);
        const Vec2 pos = PanelPos();
        const float scaleBefore = PanelScale();
        const float alpha = DimImage()->alpha();
        logLines.clear();
        switch (kind) {
            case Kind::Move: move->HideAni.Target = Vec2{NAN, 0.0f}; OnlyItems({move}); break;
            case Kind::Scale: scale->HideAni.Target = Vec2{INFINITY, 1.0f}; OnlyItems({scale}); break;
            case Kind::Fade: fade->HideAni.Target = NAN; OnlyItems({fade}); break;
        }
        // A scoped enum has no stream output, so the failure messages print its number.
        const int which = static_cast<int>(kind);
        anim->Run(false, 0.0f);
        Step(3);
        EXPECT_EQ(Running(), 0) << "kind " << which << ": the routine must not run forever";
        EXPECT_EQ(PanelPos(), pos) << "kind " << which;
        EXPECT_EQ(PanelScale(), scaleBefore) << "kind " << which;
        EXPECT_EQ(DimImage()->alpha(), alpha) << "kind " << which;
        int warnings = 0;
        for (const auto& line : logLines) warnings += line.find("not a number") != std::string::npos ? 1 : 0;
        EXPECT_EQ(warnings, 1) << "kind " << which << ": reported once";
        // Restores the valid targets and the full list, because the next round's SetState(true)
        // must reach all items again before the values are noted.
        move->HideAni.Target = kHiddenPos;
        scale->HideAni.Target = Vec2{0.5f, 0.5f};
        fade->HideAni.Target = 0.0f;
        anim->Items = {sky::Ref<MenuItem>(fade), sky::Ref<MenuItem>(move), sky::Ref<MenuItem>(scale),
                       sky::Ref<MenuItem>(active)};
    }
}

// CheckItems returns how many items lie outside the popup's own hierarchy. The fixture gives 0
// although the button is nested below the panel, so deeper descendants count as inside. The return
// value stays 1 on later calls while the log line is written only once.
TEST_F(MenuAnimationTest, ItemsOutsideThePopupAreReportedOnce) {
    sky::Image* stray = sky::UiBuilder::CreateImage("Stray", canvas->transform(), sky::Color::White(), {10.0f, 10.0f});
    auto* strayFade = stray->gameObject()->AddComponent<MenuItemFADE>();
    EXPECT_EQ(anim->CheckItems(), 0);
    EXPECT_FALSE(LogContains("is not under the popup"));
    anim->Items.emplace_back(strayFade);
    anim->Run(true, 0.0f);
    EXPECT_TRUE(LogContains("item \"Stray\" is not under the popup"));
    size_t lines = logLines.size();
    anim->Run(false, 0.0f);
    EXPECT_EQ(anim->CheckItems(), 1);
    EXPECT_EQ(logLines.size(), lines) << "reported again";
}

// A headless sequence of the sample dialog showing and hiding. SKY_KEEP_SCREENSHOTS=1 keeps the
// frames (in SKY_SCREENSHOT_DIR, or a temporary folder) for a look.
class MenuAnimationScreenshotTest : public MenuAnimationTest {
protected:
    void SetUp() override {
        MenuAnimationTest::SetUp();
        engine->GetService<sky::Renderer>().UseSoftwareBackend();
        const char* where = std::getenv("SKY_SCREENSHOT_DIR");
        // The process id in the fallback name keeps test processes that run at the same time out
        // of each other's files.
        dir = where != nullptr ? std::filesystem::path(where)
                               : std::filesystem::temp_directory_path() / ("sky_popup_shot_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        MenuAnimationTest::TearDown();
        std::error_code ec;
        if (std::getenv("SKY_KEEP_SCREENSHOTS") == nullptr) {
            // Only the files this test wrote are removed. The error_code overloads report failure
            // without throwing, so a file already gone does not break the teardown. A folder named
            // by SKY_SCREENSHOT_DIR is treated the same way and is removed too if it ends up
            // empty.
            for (const auto& f : written) std::filesystem::remove(f, ec);
            std::filesystem::remove(dir, ec);  // only if empty
        }
    }
    // Saves the frame and reads back the pixel at a screen point (origin bottom-left).
    sky::Color Shot(const std::string& name, Vec2 probe) {
        std::filesystem::path path = dir / ("popup_" + name + ".png");
        // Uses EXPECT because ASSERT needs a function returning void. A failed save is recorded
        // and the pixel is still read.
        EXPECT_TRUE(sky::Renderer::Get().SaveScreenshot(path.string()));
        written.push_back(path);
        sky::Color c;
        EXPECT_TRUE(sky::Renderer::Get().ReadPixel(static_cast<int>(probe.x), static_cast<int>(probe.y), c));
        return c;
    }

    std::filesystem::path dir;
    std::vector<std::filesystem::path> written;
};

TEST_F(MenuAnimationScreenshotTest, SampleDialogShowsAndHides) {
    // The screen behind the dialog, so the dim backdrop shows.
    sky::Image* scene = sky::UiBuilder::CreateImage("Scene", canvas->transform(), sky::Color(0.2f, 0.45f, 0.8f, 1.0f),
                                                    {1080.0f, 1920.0f});
    scene->rectTransform()->StretchToParent();
    // The scene is created after the popup and would be drawn over it, so it is moved to the front
    // of the sibling order, which is drawn first.
    scene->transform()->SetAsFirstSibling();
    sky::UiBuilder::CreateText("Title", move->transform(), "REWARD", 96, {700.0f, 160.0f}, {0.0f, 300.0f});
    const Vec2 panelCentre{540.0f, 960.0f};
    // The panel is 800 wide and centred at 540, so it covers x from 140 to 940. A probe at x = 60
    // never meets it, not even while it slides.
    const Vec2 corner{60.0f, 60.0f};  // the backdrop only
    auto brightness = [](sky::Color c) { return c.r + c.g + c.b; };

    float sceneOnly = brightness(Shot("0_hidden", corner));
    // Writes the same file name a second time, so the path is listed twice. The second removal in
    // the teardown then finds nothing, which is harmless.
    EXPECT_NEAR(brightness(Shot("0_hidden", panelCentre)), sceneOnly, 0.02f) << "nothing drawn while hidden";

    anim->Run(true, 0.0f);
    Step(6);
    float dimming = brightness(Shot("1_showing", corner));
    EXPECT_LT(dimming, sceneOnly * 0.9f) << "the backdrop starts dimming at once";
    Step(9);
    float dimmed = brightness(Shot("2_landed", corner));
    EXPECT_LT(dimmed, dimming);
    // The channels of the scene colour add up to 1.45. Black at alpha 0.7 leaves 0.3 of that,
    // about 0.435.
    EXPECT_NEAR(dimmed, sceneOnly * 0.3f, 0.05f);
    Step(16);
    // The probe falls on bare panel, since the title box starts 220 units above the centre. The
    // limits bracket the panel's own colour of 0.95, 0.75 and 0.2.
    sky::Color shown = Shot("3_shown", panelCentre);
    EXPECT_GT(shown.r, 0.9f);
    EXPECT_GT(shown.g, 0.7f);
    EXPECT_LT(shown.b, 0.3f);
    EXPECT_TRUE(active->gameObject()->activeSelf()) << "the close button appears after the panel lands";

    anim->Run(false, 0.0f);
    EXPECT_FALSE(active->gameObject()->activeSelf());
    Step(7);
    Shot("4_hiding", panelCentre);
    Step(20);
    EXPECT_NEAR(brightness(Shot("5_hidden", panelCentre)), sceneOnly, 0.02f) << "the dialog must be gone";
    EXPECT_FALSE(move->gameObject()->activeSelf());
    EXPECT_FALSE(fade->gameObject()->activeSelf());
}

}  // namespace
