/*
 * Checks the small UI helpers on a headless engine with a 1080 by 2340 screen: toggle groups,
 * transform and sprite helpers, skeleton helpers, scroll positioning and the aspect-scaled
 * position. UiHelpersTest supplies that engine and a canvas; ScrollHelpersTest adds a list whose
 * row positions are known, so the expected scroll values can be worked out by hand. Work that
 * takes time, such as tweens, waits and destruction, is driven by Step, at 60 frames to the
 * second. Helpers given null are expected to log and return, which the tests read back through
 * LogContains.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilder.h"
#include "game/collection/BasicToggle.h"
#include "game/collection/BasicToggleGroup.h"
#include "game/collection/SetPositionscreenRatio.h"
#include "game/collection/TransformExtensions.h"
#include "game/collection/UIExtension.h"
#include "tests/support/EngineFixture.h"

namespace {

using sky::Vec2;
using sky::Vec3;
using Tovrin::Collection::BasicToggle;
using Tovrin::Collection::BasicToggleGroup;
using Tovrin::Collection::SetPositionscreenRatio;
using Tovrin::Collection::TransformExtensions;
using Tovrin::Collection::UIExtension;

// Every engine here has the logical screen of a tall phone, so the fixture's engine is replaced by
// one with that screen. The aspect factor is read once per process, so all tests agree on the
// screen it is read from, in whatever order they run.
class UiHelpersTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The fixture's engine is destroyed before its replacement is built. Assigning straight
        // over it would construct the second engine while the first was still alive.
        engine.reset();
        sky::EngineConfig cfg;
        cfg.headless = true;
        cfg.seed = 7;
        cfg.screenWidth = 1080;
        cfg.screenHeight = 2340;
        engine = std::make_unique<sky::Engine>(cfg);
        // The canvas belongs to the new engine, so it can be created only after the swap.
        canvas = sky::UiBuilder::CreateCanvas("Canvas");
    }

    sky::Canvas* canvas = nullptr;
};

// ---- toggles -------------------------------------------------------------------------------------

// A choice button the way the screens extend the toggle: its own work after the base's.
class RecordingToggle : public BasicToggle {
public:
    // The base runs first, so the entry is recorded after the base has changed the state and done
    // its own work. An entry is the object's name followed by + or -.
    void SetOn() override {
        BasicToggle::SetOn();
        calls->push_back(gameObject()->Name() + "+");
    }
    void SetOff() override {
        BasicToggle::SetOff();
        calls->push_back(gameObject()->Name() + "-");
    }
    // Not owned. It must be set before the first click, since SetOn and SetOff write through it
    // unchecked.
    std::vector<std::string>* calls = nullptr;
};

// One row: the clicks to play, the SetOn and SetOff calls they must cause in order, and the final
// state.
struct ToggleCase {
    const char* name;
    bool grouped;
    // A, B or C clicks a toggle; R resets the group's current toggle.
    const char* actions;
    // Names with + for SetOn and - for SetOff, in calling order. For the clicks AB that is A+,
    // then A-, then B+: the old toggle goes off before the new one comes on.
    std::vector<std::string> calls;
    const char* onAfter;  // the toggles that end up on
};

// Resetting forgets the current toggle without turning it off. That is why ABRB records B+ twice
// with no B- between, and why ARB ends with both A and B on.
const ToggleCase kToggleCases[] = {
    {"ClickAnotherTurnsTheCurrentOffFirst", true, "AB", {"A+", "A-", "B+"}, "B"},
    {"ClickTheCurrentAgainChangesNothing", true, "ABB", {"A+", "A-", "B+"}, "B"},
    {"AfterResetTheSameClickTurnsOnAgainWithoutAnyOff", true, "ABRB", {"A+", "A-", "B+", "B+"}, "B"},
    {"AfterResetAnotherClickLeavesTheOldOneOn", true, "ARB", {"A+", "B+"}, "AB"},
    {"WalkThroughAllThree", true, "ABCA", {"A+", "A-", "B+", "B-", "C+", "C-", "A+"}, "A"},
    {"WithoutAGroupEachClickFlips", false, "AAAB", {"A+", "A-", "A+", "B+"}, "AB"},
};

// Plays each row on a fresh group of three toggles and compares the recorded calls, the final
// states and the number of events raised.
TEST_F(UiHelpersTest, ToggleClicksFollowTheGroupRules) {
    for (const ToggleCase& c : kToggleCases) {
        SCOPED_TRACE(c.name);
        // The toggles and listeners point at locals of this row, so they may be clicked only while
        // the row runs.
        std::vector<std::string> calls;
        sky::GameObject* root = sky::GameObject::Create(std::string("Group_") + c.name);
        BasicToggleGroup* group = root->AddComponent<BasicToggleGroup>();
        RecordingToggle* toggles[3];
        int raisedOn = 0;
        int raisedOff = 0;
        for (int i = 0; i < 3; ++i) {
            sky::GameObject* go = sky::GameObject::Create(std::string(1, static_cast<char>('A' + i)), root->transform());
            toggles[i] = go->AddComponent<RecordingToggle>();
            toggles[i]->calls = &calls;
            // Without a group, a click flips the toggle itself, so AAAB gives A+, A-, A+ and B+.
            if (c.grouped) toggles[i]->SetGroup(group);
            toggles[i]->onAcitve.AddListener([&raisedOn] { ++raisedOn; });
            toggles[i]->onDeactive.AddListener([&raisedOff] { ++raisedOff; });
        }
        for (const char* a = c.actions; *a != '\0'; ++a) {
            if (*a == 'R') {
                group->ResetCurrent();
            } else {
                // The letter gives the index, 'C' - 'A' = 2, so an action string may hold just A,
                // B, C and R.
                toggles[*a - 'A']->_OnClick();
            }
        }
        EXPECT_EQ(calls, c.calls);
        std::string on;
        for (int i = 0; i < 3; ++i) {
            if (toggles[i]->IsOn()) on += static_cast<char>('A' + i);
        }
        EXPECT_EQ(on, c.onAfter);
        // Counts the + entries; what remains of the calls must be the - entries. ABCA has seven
        // calls, four + and three -, so the events must be raised 4 and 3 times.
        int ons = 0;
        for (const std::string& call : calls) ons += call.back() == '+' ? 1 : 0;
        EXPECT_EQ(raisedOn, ons) << "onAcitve must be raised by every SetOn";
        EXPECT_EQ(raisedOff, static_cast<int>(calls.size()) - ons) << "onDeactive must be raised by every SetOff";
    }
}

// The group keeps its current toggle when asked to turn on null, and a later click must still work
// after that current toggle has been destroyed.
TEST_F(UiHelpersTest, GroupRefusesANullToggleAndSurvivesItsCurrentGoing) {
    sky::GameObject* root = sky::GameObject::Create("Group");
    BasicToggleGroup* group = root->AddComponent<BasicToggleGroup>();
    BasicToggle* a = sky::GameObject::Create("A", root->transform())->AddComponent<BasicToggle>();
    BasicToggle* b = sky::GameObject::Create("B", root->transform())->AddComponent<BasicToggle>();
    a->SetGroup(group);
    b->SetGroup(group);
    a->_OnClick();
    group->SetOn(nullptr);
    EXPECT_TRUE(LogContains("no toggle to turn on"));
    EXPECT_EQ(group->current.get(), a);
    sky::GameObject::Destroy(a->gameObject());
    // Destruction takes effect at the end of the frame, so one step is needed before the current
    // toggle is really gone.
    Step();
    b->_OnClick();  // the old current is gone: nothing to turn off
    EXPECT_TRUE(b->IsOn());
    EXPECT_EQ(group->current.get(), b);
}

// ---- transforms ----------------------------------------------------------------------------------

TEST_F(UiHelpersTest, TransformHelpersScaleAndClearChildren) {
    sky::GameObject* list = sky::GameObject::Create("List");
    for (int i = 0; i < 4; ++i) sky::GameObject::Create("Row" + std::to_string(i), list->transform());
    TransformExtensions::SetScale(list->transform(), 0.5f);
    EXPECT_EQ(list->transform()->localScale(), Vec3(0.5f, 0.5f, 0.5f));
    TransformExtensions::DestroyChildren(list->transform());
    EXPECT_EQ(list->transform()->childCount(), 4) << "children count until the end of the frame";
    Step();
    EXPECT_EQ(list->transform()->childCount(), 0);
    // A null transform is accepted by both helpers and leaves a log line behind.
    TransformExtensions::DestroyChildren(nullptr);
    TransformExtensions::SetScale(nullptr, 2.0f);
    EXPECT_TRUE(LogContains("no transform"));
}

// ---- sprites and skeletons -----------------------------------------------------------------------

TEST_F(UiHelpersTest, SpriteNativeTakesTheSpritesSizeThenTheScale) {
    // Four bytes for each pixel of a 64 by 32 texture. The image starts at 10 by 10, so a size
    // that was not taken from the sprite would show.
    std::vector<uint8_t> pixels(64 * 32 * 4, 255);
    auto sprite = sky::Sprite::FromTexture(sky::Texture::FromPixels(64, 32, pixels.data(), "icon"));
    sky::Image* icon = sky::UiBuilder::CreateImage("Icon", canvas->transform(), sky::Color::White(), {10.0f, 10.0f});
    UIExtension::SpriteNative(icon, sprite);
    EXPECT_EQ(icon->sprite(), sprite);
    EXPECT_EQ(icon->rectTransform()->rect().width, 64.0f);
    EXPECT_EQ(icon->rectTransform()->rect().height, 32.0f);
    EXPECT_EQ(icon->transform()->localScale(), Vec3(1.0f, 1.0f, 1.0f));
    // The scale goes to the transform and not to the rectangle: the width stays 64 while the local
    // scale becomes 1.5.
    UIExtension::SpriteNative(icon, sprite, 1.5f);
    EXPECT_EQ(icon->rectTransform()->rect().width, 64.0f);
    EXPECT_EQ(icon->transform()->localScale(), Vec3(1.5f, 1.5f, 1.5f));
}

// The same checks for both skeleton components, which share these helpers but no common type here.
// The order matters: changing the skin re-initialises the skeleton, so the animation is set again
// after it.
template <class T>
void CheckSkeletonHelpers(const std::shared_ptr<const sky::SkeletonData>& chicken) {
    T* skeleton = sky::GameObject::Create("Look")->AddComponent<T>();
    UIExtension::SetAsset(skeleton, chicken);
    EXPECT_EQ(skeleton->skeletonData(), chicken.get());
    EXPECT_TRUE(skeleton->IsValid());
    UIExtension::SetLoopAnimation(skeleton, "idle");
    EXPECT_EQ(skeleton->CurrentAnimationName(0), "idle");
    UIExtension::SetSkin(skeleton, "blue");
    EXPECT_EQ(skeleton->initialSkinName(), "blue");
    EXPECT_EQ(skeleton->skinName(), "blue");
    // A caller that wants both a skin and an animation has to set the skin first, because SetSkin
    // drops the track that is playing.
    EXPECT_EQ(skeleton->CurrentAnimationName(0), "") << "re-initialising clears the tracks";
    UIExtension::SetAssetAndSkin(skeleton, chicken, "green");
    EXPECT_EQ(skeleton->skinName(), "green");
    UIExtension::SetLoopAnimation(skeleton, "attack");
    float length = skeleton->AnimationDuration("attack");
    ASSERT_GT(length, 0.0f);
    // Runs to the end of the animation at 60 frames a second and 30 frames beyond, so one that did
    // not loop would be complete by now.
    sky::Engine::Get().StepFrames(static_cast<int>(length * 60.0f) + 30);
    EXPECT_EQ(skeleton->CurrentAnimationName(0), "attack");
    EXPECT_FALSE(skeleton->IsComplete(0)) << "a looping animation never completes";
}

TEST_F(UiHelpersTest, SkeletonHelpersWorkOnTheUiAndTheWorldVariant) {
    std::shared_ptr<const sky::SkeletonData> chicken = sky::SkeletonData::Load("chicken");
    ASSERT_TRUE(chicken);
    {
        // The trace names the variant in a failure message, as both run the same template. The
        // braces end it before the next variant starts.
        SCOPED_TRACE("UI");
        CheckSkeletonHelpers<sky::SkeletonGraphic>(chicken);
    }
    {
        SCOPED_TRACE("world");
        CheckSkeletonHelpers<sky::SkeletonAnimation>(chicken);
    }
    UIExtension::SetSkin(nullptr, "blue");
    EXPECT_TRUE(LogContains("UIExtension.SetSkin: no skeleton"));
}

// ---- scroll views --------------------------------------------------------------------------------

constexpr Vec2 kViewSize{600.0f, 800.0f};
// Row 2 has its centre at 80 + 2 * 160 = 400 from the top, half of the 800-unit view.
constexpr float kRowHeight = 160.0f;

class ScrollHelpersTest : public UiHelpersTest {
protected:
    // A vertical list of rows of 160 units under its top edge; the view is 800 tall, so at the top
    // of the list the centre of row 2 is on the view's centre line.
    void BuildList(int rows) {
        scroll = sky::UiBuilder::CreateScrollView("List", canvas->transform(), kViewSize, {0.0f, 0.0f}, true);
        content = scroll->content();
        // Ten rows make 1600 units, which leaves 1600 - 800 = 800 of scrolling room; three rows
        // make 480 and leave none.
        float height = rows * kRowHeight;
        content->SetSizeDelta({0.0f, height});
        for (int i = 0; i < rows; ++i) {
            // Rows are placed from the content's centre with y upwards, so the distance from the
            // top is turned round: in a list of ten, row 2 is 400 from the top and gets y = 800 -
            // 400 = 400.
            float centreFromTop = kRowHeight * 0.5f + kRowHeight * i;
            // Rows are appended and the list is not emptied first, so a test may build it once.
            row.push_back(sky::UiBuilder::CreateRect("Row" + std::to_string(i), content->transform(),
                                                     {500.0f, kRowHeight}, {0.0f, height * 0.5f - centreFromTop}));
        }
        Step();
    }
    // Centre of a row in the view's space (the view's centre is 0).
    float RowCentreInView(int i) const {
        // Measured against the viewport, so the value changes as the content scrolls below it; 0
        // means the row is centred.
        return UIExtension::TransformBoundsTo(row[i], scroll->viewport()->transform()).center().y;
    }

    sky::ScrollRect* scroll = nullptr;
    sky::RectTransform* content = nullptr;
    std::vector<sky::RectTransform*> row;
};

struct CentreCase {
    const char* name;
    float startPosition;  // normalised, 1 = top of the list
    int target;
    float endPosition;
};

// With ten rows, row 6 has its centre 1040 from the top and must move 1040 - 400 = 640 of the 800
// units of room, so the position is 1 - 0.8 = 0.2. Row 0 would need to go above the top and row 9
// would need 1120 units, so both stop at an end.
const CentreCase kCentreCases[] = {
    {"AlreadyCentredStaysPut", 1.0f, 2, 1.0f},
    {"MiddleRowComesToTheCentre", 1.0f, 6, 0.2f},
    {"FirstRowClampsAtTheTop", 0.5f, 0, 1.0f},
    {"LastRowClampsAtTheBottom", 0.5f, 9, 0.0f},
};

TEST_F(ScrollHelpersTest, ScrollToCentreCentresOrClampsAtTheEnds) {
    BuildList(10);  // 1600 tall: 800 of room
    for (const CentreCase& c : kCentreCases) {
        SCOPED_TRACE(c.name);
        scroll->SetVerticalNormalizedPosition(c.startPosition);
        Vec2 before = content->anchoredPosition();
        UIExtension::ScrollToCeneter(scroll, row[c.target]);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.endPosition, 1e-5f);
        // A row that was stopped at an end cannot reach the centre line, so the centre is checked
        // just for positions strictly between the ends.
        if (c.endPosition > 0.0f && c.endPosition < 1.0f) {
            EXPECT_NEAR(RowCentreInView(c.target), 0.0f, 1e-3f);
        }
        // True for the first row alone, where the call must not move the content even by a
        // rounding error.
        if (c.startPosition == c.endPosition) {
            EXPECT_EQ(content->anchoredPosition(), before);
        }
    }
}

// With no room to scroll, a distance divided by the room has no meaning. The helpers must leave
// the content in place, give a distance of 0 and return null tweens.
TEST_F(ScrollHelpersTest, ContentSmallerThanTheViewIsLeftAlone) {
    BuildList(3);  // 480 tall in an 800 view
    Vec2 before = content->anchoredPosition();
    UIExtension::ScrollToCeneter(scroll, row[2]);
    EXPECT_EQ(content->anchoredPosition(), before);
    EXPECT_TRUE(content->anchoredPosition().IsFinite());
    EXPECT_EQ(UIExtension::NormalizeScrollDistance(scroll, UIExtension::kAxisY, 200.0f), 0.0f);
    EXPECT_TRUE(UIExtension::SnapTo(scroll, row[2]).IsNull());
    EXPECT_TRUE(UIExtension::SnapHorCenterTo(scroll, row[2]).IsNull());
    // Half a second of frames shows that nothing was left running that moves the content later.
    Step(30);
    EXPECT_EQ(content->anchoredPosition(), before);
}

TEST_F(ScrollHelpersTest, NormalisedDistanceIsTheDistanceOverTheRoom) {
    BuildList(10);
    // 200 of 800 units is 0.25. The sign is kept, so -400 gives -0.5.
    EXPECT_NEAR(UIExtension::NormalizeScrollDistance(scroll, UIExtension::kAxisY, 200.0f), 0.25f, 1e-6f);
    EXPECT_NEAR(UIExtension::NormalizeScrollDistance(scroll, UIExtension::kAxisY, -400.0f), -0.5f, 1e-6f);
    // Rows are narrower than the view: no room sideways, and a rectangle has no depth.
    EXPECT_EQ(UIExtension::NormalizeScrollDistance(scroll, UIExtension::kAxisX, 100.0f), 0.0f);
    // Depth is a valid axis with no room, so it gives 0 without a complaint. That is checked
    // before the call with axis 3, whose log line would otherwise spoil the check.
    EXPECT_EQ(UIExtension::NormalizeScrollDistance(scroll, UIExtension::kAxisZ, 100.0f), 0.0f);
    EXPECT_FALSE(LogContains("is not x, y or z"));
    EXPECT_EQ(UIExtension::NormalizeScrollDistance(scroll, 3, 100.0f), 0.0f);
    EXPECT_TRUE(LogContains("axis 3 is not x, y or z"));
    scroll->SetContent(nullptr);
    EXPECT_EQ(UIExtension::NormalizeScrollDistance(scroll, UIExtension::kAxisY, 100.0f), 0.0f)
        << "no content is an empty box";
}

// The holder sits at the same point as the other rectangle and doubles its children. The box at
// (10, -5) therefore appears at (20, -10), and its 40 by 20 size becomes 80 by 40.
TEST_F(ScrollHelpersTest, BoundsOfARectangleInAnotherSpace) {
    sky::RectTransform* holder = sky::UiBuilder::CreateRect("Holder", canvas->transform(), {400.0f, 400.0f}, {100.0f, 50.0f});
    holder->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    sky::RectTransform* box = sky::UiBuilder::CreateRect("Box", holder->transform(), {40.0f, 20.0f}, {10.0f, -5.0f});
    sky::RectTransform* other = sky::UiBuilder::CreateRect("Other", canvas->transform(), {10.0f, 10.0f}, {100.0f, 50.0f});
    UIExtension::Bounds b = UIExtension::TransformBoundsTo(box, other->transform());
    EXPECT_NEAR(b.center().x, 20.0f, 1e-3f);
    EXPECT_NEAR(b.center().y, -10.0f, 1e-3f);
    EXPECT_NEAR(b.size().x, 80.0f, 1e-3f);
    EXPECT_NEAR(b.size().y, 40.0f, 1e-3f);
    // A missing rectangle gives a box of zero size instead of an error.
    UIExtension::Bounds none = UIExtension::TransformBoundsTo(nullptr, other->transform());
    EXPECT_EQ(none.size(), Vec3::Zero());
}

TEST_F(ScrollHelpersTest, SnapToBringsTheRowToTheViewsOriginInATenthOfASecondTimesThree) {
    BuildList(10);
    sky::Tween tween = UIExtension::SnapTo(scroll, row[6]);
    ASSERT_FALSE(tween.IsNull());
    EXPECT_EQ(tween.Duration(), UIExtension::kSnapSeconds);
    // The snap takes 18 frames, 0.3 s. Row 6 starts at 400 - 160 * 6.5 = -640 from the view's
    // centre, so after 9 frames it should be near -320.
    Step(9);  // half-way, linearly
    EXPECT_NEAR(RowCentreInView(6), (kViewSize.y * 0.5f - kRowHeight * 6.5f) * 0.5f, 1.0f);
    // This makes 19 frames, one more than the tween needs.
    Step(10);
    EXPECT_NEAR(RowCentreInView(6), 0.0f, 1e-2f);
    EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 1e-4f) << "no room sideways: x stays";
}

TEST_F(ScrollHelpersTest, SnapHorCenterToCentresAColumnOfAHorizontalStrip) {
    scroll = sky::UiBuilder::CreateScrollView("Strip", canvas->transform(), kViewSize, {0.0f, 0.0f}, false);
    content = scroll->content();
    // A strip 2000 wide in a view of 600 leaves 700 to either side of the middle, so a card 500
    // from the middle can be centred without meeting an end.
    content->SetSizeDelta({2000.0f, 0.0f});
    sky::RectTransform* card = sky::UiBuilder::CreateRect("Card", content->transform(), {200.0f, 300.0f}, {500.0f, 0.0f});
    Step();
    float yBefore = content->anchoredPosition().y;
    ASSERT_FALSE(UIExtension::SnapHorCenterTo(scroll, card).IsNull());
    Step(19);
    float centre = UIExtension::TransformBoundsTo(card, scroll->viewport()->transform()).center().x;
    EXPECT_NEAR(centre, 0.0f, 1e-2f);
    // The horizontal snap must leave the vertical position exactly as it was.
    EXPECT_EQ(content->anchoredPosition().y, yBefore);
}

// Either argument may be missing. The log line carries the helper's name, so each helper is
// checked for its own message.
TEST_F(ScrollHelpersTest, ScrollHelpersWithoutAViewOrTargetOnlyLog) {
    BuildList(10);
    UIExtension::ScrollToCeneter(nullptr, row[0]);
    UIExtension::ScrollToCeneter(scroll, nullptr);
    EXPECT_TRUE(UIExtension::SnapTo(scroll, nullptr).IsNull());
    EXPECT_TRUE(LogContains("UIExtension.ScrollToCeneter: no scroll view or no target"));
    EXPECT_TRUE(LogContains("UIExtension.SnapTo: no scroll view or no target"));
}

// ---- screen ratio --------------------------------------------------------------------------------

TEST_F(UiHelpersTest, SetPositionscreenRatioMovesToTheAspectScaledXAfterATenthOfASecond) {
    // The expected x below holds for this screen alone, so the test stops here if the engine has
    // another one.
    ASSERT_EQ(sky::Screen::height(), 2340);
    sky::GameObject* side = sky::GameObject::Create("SidePiece");
    // The starting x differs from the target, and y and z are not zero, so a helper that moved too
    // early or overwrote the other axes would be noticed.
    side->transform()->SetPosition({5.0f, 3.0f, 90.0f});
    side->AddComponent<SetPositionscreenRatio>()->defaultPosition = 2.0f;
    // Start comes in the first step; the wait of 0.1 s is 6 steps more.
    Step(6);
    EXPECT_EQ(side->transform()->position().x, 5.0f) << "moved before the wait was over";
    Step();
    // The default position 2.0 is multiplied by a factor of about 0.8205 for this screen, which
    // gives 1.641.
    EXPECT_NEAR(side->transform()->position().x, 1.641f, 1e-3f);
    EXPECT_EQ(side->transform()->position().y, 3.0f);
    EXPECT_EQ(side->transform()->position().z, 90.0f);
}

}  // namespace
