/*
 * Exercises the interactive widgets, the layout groups, rich text, text rasterising and UI tweens
 * by driving them as a player or game code would. Input is injected as touches, typed text or edit
 * keys and takes effect when Step runs a frame, while many setters are expected to act at once.
 * Listeners record the change events, so tests check how often and in what order they fire as well
 * as the final state. A derived fixture adds a paged horizontal scroll view for the snapping
 * tests. Coordinates assume a canvas centred at (540, 960).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/loc/LocalizeTarget.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTextInput.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/EngineFixture.h"

namespace {

using sky::Input;
using sky::Vec2;

class UiWidgetsTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = sky::UiBuilder::CreateCanvas("Canvas");
    }
    // Down and Up go into separate frames, so widgets see a press and then a release at the same
    // point.
    void Tap(Vec2 p) {
        Input::InjectTouch(0, p, Input::TouchAction::Down);
        Step();
        Input::InjectTouch(0, p, Input::TouchAction::Up);
        Step();
    }
    // Screen point of an element's centre.
    static Vec2 CentreOf(sky::RectTransform* rt) {
        // Corners 0 and 2 are opposite each other, so their average is the centre whatever the
        // element's pivot or scale.
        sky::Vec3 c[4];
        rt->GetWorldCorners(c);
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    sky::Canvas* canvas = nullptr;
};

TEST_F(UiWidgetsTest, AToggleGroupKeepsExactlyOneOn) {
    auto* group = sky::GameObject::Create("Tabs", canvas->transform())->AddComponent<sky::ToggleGroup>();
    std::vector<sky::Toggle*> tabs;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The tabs sit 300 apart and are 100 high, so a tap in the middle of one cannot touch
        // another.
        sky::Toggle* t = sky::UiBuilder::CreateToggle("Tab" + std::to_string(i), canvas->transform(), "Tab",
                                                      {300.0f, 100.0f}, {0.0f, 300.0f - 300.0f * static_cast<float>(i)});
        t->SetGroup(group);
        // The index is captured by value because the loop variable changes, while the shared list
        // is captured by reference and outlives the taps.
        t->onValueChanged().AddListener([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        tabs.push_back(t);
    }
    tabs[0]->SetIsOn(true);
    Tap(CentreOf(tabs[2]->rectTransform()));
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_TRUE(tabs[2]->isOn());
    EXPECT_EQ(group->ActiveToggle(), tabs[2]);
    // Clicking the tab that is on leaves it on.
    Tap(CentreOf(tabs[2]->rectTransform()));
    EXPECT_TRUE(tabs[2]->isOn());
    int on = 0;
    for (sky::Toggle* t : tabs) on += t->isOn() ? 1 : 0;
    EXPECT_EQ(on, 1);
    // The old tab reports off before the new one reports on. The second tap on the same tab adds
    // nothing, as its state did not change.
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));
    // The check mark shows only on the tab that is on.
    EXPECT_FALSE(tabs[0]->graphic()->enabled());
    EXPECT_TRUE(tabs[2]->graphic()->enabled());
}

TEST_F(UiWidgetsTest, AToggleGroupThatAllowsSwitchOffCanEndWithNoneOn) {
    auto* group = sky::GameObject::Create("Group", canvas->transform())->AddComponent<sky::ToggleGroup>();
    // With this set, tapping the active toggle turns it off, where the default group above keeps
    // it on.
    group->SetAllowSwitchOff(true);
    sky::Toggle* t = sky::UiBuilder::CreateToggle("Sound", canvas->transform(), "Sound", {300.0f, 100.0f});
    t->SetGroup(group);
    t->SetIsOn(true);
    Tap(CentreOf(t->rectTransform()));
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiWidgetsTest, SliderClampsRefusesNaNAndFollowsThePointer) {
    sky::Slider* s = sky::UiBuilder::CreateSlider("Volume", canvas->transform(), {800.0f, 60.0f});
    std::vector<float> values;
    s->onValueChanged().AddListener([&values](float v) { values.push_back(v); });
    // The default range ends at 1, so 2 is clamped. The NaN below is dropped and leaves the value
    // at 1.
    s->SetValue(2.0f);
    EXPECT_EQ(s->value(), 1.0f);
    s->SetValue(NAN);
    EXPECT_EQ(s->value(), 1.0f);
    // The slider covers x 140 to 940, so a tap at 340 is (340 - 140) / 800 = 0.25 of the way
    // along.
    Tap({540.0f - 200.0f, 960.0f});
    EXPECT_NEAR(s->value(), 0.25f, 1e-4f);
    EXPECT_NEAR(s->fillRect()->anchorMax().x, 0.25f, 1e-4f);
    // An empty range would divide by zero when normalising, so the result is defined as 0.
    s->SetRange(3.0f, 3.0f);
    EXPECT_EQ(s->normalizedValue(), 0.0f);
    // The three events are the clamp to 1, the tap to 0.25 and the range change that forces the
    // value to 3. The refused NaN fires none.
    EXPECT_EQ(values.size(), 3u);
}

TEST_F(UiWidgetsTest, InputFieldLimitCountsCharactersNotBytes) {
    sky::InputField* f = sky::UiBuilder::CreateInputField("Name", canvas->transform(), {600.0f, 100.0f}, {}, "Your name");
    f->SetCharacterLimit(10);
    std::vector<std::string> seen;
    f->onValueChanged().AddListener([&seen](const std::string& s) { seen.push_back(s); });
    Tap({540.0f, 960.0f});
    // Typed text goes to the focused field, so there is no point in going on if the tap did not
    // focus it.
    ASSERT_TRUE(f->isFocused());
    sky::UiTextInput::InjectText("Nguyễn");
    // The first six characters leave room for four more, so \" Văn\" fits and \" Anh\" is dropped.
    // The kept text is ten characters but 13 bytes, so a byte limit would cut it earlier.
    sky::UiTextInput::InjectText(" Văn Anh");
    Step();
    EXPECT_EQ(f->text(), "Nguyễn Văn");
    EXPECT_EQ(sky::Utf8::CodePointCount(f->text()), 10u);
    EXPECT_EQ(f->textComponent()->text(), "Nguyễn Văn");
    // Backspace removes a whole character, even a multi-byte one.
    f->SetCaretPosition(6);
    // Caret position 6 counts characters and is just behind the n. Taken as a byte offset, it
    // would fall inside the three-byte ễ.
    sky::UiTextInput::InjectKey(sky::UiTextInput::EditKey::Backspace);
    Step();
    EXPECT_EQ(f->text(), "Nguyễ Văn");
    // Text set from code is held to the limit too, and never cut inside a character.
    f->SetText("ĐĐĐĐĐĐĐĐĐĐĐĐ");
    EXPECT_EQ(f->text(), "ĐĐĐĐĐĐĐĐĐĐ");
    // Both injected texts, the Backspace and the SetText report one change each, even though the
    // first two arrive in the same frame.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(UiWidgetsTest, InputFieldShowsCompositionUntilCommittedAndHoldsTheKeyboard) {
    sky::InputField* f = sky::UiBuilder::CreateInputField("Name", canvas->transform(), {600.0f, 100.0f});
    // Focuses the field without a tap, and the keyboard is captured right away, before any Step.
    f->ActivateInputField();
    EXPECT_TRUE(Input::keyboardCaptured());
    sky::UiTextInput::InjectComposition("ng");
    Step();
    EXPECT_EQ(f->text(), "");
    // Text still being composed shows in the label but is not part of the field's value.
    EXPECT_EQ(f->textComponent()->text(), "ng");
    // The committed text replaces the composition instead of following it, and the line break is
    // left out of this field. Submit then ends the focus and releases the keyboard.
    sky::UiTextInput::InjectText("ngô\n");
    sky::UiTextInput::InjectKey(sky::UiTextInput::EditKey::Submit);
    Step();
    EXPECT_EQ(f->text(), "ngô");
    EXPECT_FALSE(f->isFocused());
    EXPECT_FALSE(Input::keyboardCaptured());
    f->Clear();
    EXPECT_EQ(f->text(), "");
}

TEST_F(UiWidgetsTest, ScrollPositionIsZeroAndIgnoresWritesWhenTheContentFits) {
    sky::ScrollRect* list = sky::UiBuilder::CreateScrollView("List", canvas->transform(), {600.0f, 800.0f}, {}, true);
    struct Case {
        const char* name;
        float contentHeight;
    };
    // The scrollable distance is content height minus 800, so it is -500 or 0 here. Dividing by it
    // blindly would give a wrong position or NaN.
    const Case cases[] = {{"content smaller than the view", 300.0f}, {"content exactly the view", 800.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->content()->SetSizeDelta({0.0f, c.contentHeight});
        Vec2 before = list->content()->anchoredPosition();
        list->SetVerticalNormalizedPosition(0.5f);
        float v = list->verticalNormalizedPosition();
        EXPECT_FALSE(std::isnan(v));
        EXPECT_EQ(v, 0.0f);
        EXPECT_EQ(list->horizontalNormalizedPosition(), 0.0f);
        EXPECT_EQ(list->content()->anchoredPosition(), before);
        // Runs some frames as well, so the list's own per-frame movement must also cope with
        // having nothing to scroll.
        Step(5);
        EXPECT_FALSE(std::isnan(list->content()->anchoredPosition().y));
    }
}

TEST_F(UiWidgetsTest, ScrollNormalisedPositionMovesTheContent) {
    sky::ScrollRect* list = sky::UiBuilder::CreateScrollView("List", canvas->transform(), {600.0f, 800.0f}, {}, true);
    // 1800 of content in a view of 800 leaves 1000 to scroll. Position 1 is the top with y 0, and
    // position 0 is the bottom with y 1000.
    list->content()->SetSizeDelta({0.0f, 1800.0f});
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1.0f, 1e-4f);  // starts at the top
    list->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(list->content()->anchoredPosition().y, 1000.0f, 1e-3f);
    list->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0.25f, 1e-4f);
    // A NaN write is ignored and the list stays at 0.25.
    list->SetVerticalNormalizedPosition(NAN);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0.25f, 1e-4f);
}

TEST_F(UiWidgetsTest, AnElasticListSpringsBackAfterBeingFlungPastItsEnd) {
    sky::ScrollRect* list = sky::UiBuilder::CreateScrollView("List", canvas->transform(), {600.0f, 800.0f}, {}, true);
    list->content()->SetSizeDelta({0.0f, 1800.0f});
    list->SetVelocity({0.0f, -3000.0f});  // downward: past the top
    // Enough frames for the content to overshoot and return. The velocity must end at exactly
    // zero, not just close to it, so the list truly comes to rest.
    Step(120);
    EXPECT_NEAR(list->content()->anchoredPosition().y, 0.0f, 1.0f);
    EXPECT_EQ(list->velocity().y, 0.0f);
}

TEST_F(UiWidgetsTest, AFlungListCoastsAfterTheFingerLiftsAndSlowsDown) {
    sky::ScrollRect* list = sky::UiBuilder::CreateScrollView("List", canvas->transform(), {600.0f, 800.0f}, {}, true);
    list->content()->SetSizeDelta({0.0f, 6000.0f});
    Input::InjectTouch(0, {540.0f, 900.0f}, Input::TouchAction::Down);
    Step();
    // The finger climbs 40 pixels per frame from 900 to 1140. It is lifted at the last point, so
    // the release itself adds no distance.
    for (int i = 1; i <= 6; ++i) {
        Input::InjectTouch(0, {540.0f, 900.0f + 40.0f * static_cast<float>(i)}, Input::TouchAction::Move);
        Step();
    }
    Input::InjectTouch(0, {540.0f, 1140.0f}, Input::TouchAction::Up);
    Step();
    float atRelease = list->content()->anchoredPosition().y;
    float speed = list->velocity().y;
    EXPECT_GT(speed, 500.0f);
    // No finger is down any more, so further travel comes from the remaining velocity, which must
    // shrink meanwhile.
    Step(30);
    EXPECT_GT(list->content()->anchoredPosition().y, atRelease + 50.0f);
    EXPECT_LT(list->velocity().y, speed);
    list->SetInertia(false);
    // One frame lets the switched-off inertia take hold. After that the position must not change
    // at all.
    Step();
    float stopped = list->content()->anchoredPosition().y;
    Step(10);
    EXPECT_EQ(list->content()->anchoredPosition().y, stopped);
}

TEST_F(UiWidgetsTest, AScrollBarShowsAndSetsTheListPosition) {
    sky::ScrollRect* list = sky::UiBuilder::CreateScrollView("List", canvas->transform(), {600.0f, 800.0f}, {}, true);
    list->content()->SetSizeDelta({0.0f, 1800.0f});
    sky::Slider* bar = sky::UiBuilder::CreateSlider("Bar", canvas->transform(), {40.0f, 800.0f}, {320.0f, 0.0f});
    // BottomToTop puts the bar's 1 at the top, which matches the list's own scale where 1 is the
    // top.
    bar->SetDirection(sky::Slider::Direction::BottomToTop);
    list->SetVerticalScrollbar(bar);
    // The list writes its position to the bar during a frame. In the other direction, setting the
    // bar moves the list at once.
    Step();
    EXPECT_NEAR(bar->value(), 1.0f, 1e-4f);
    bar->SetValue(0.0f);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0.0f, 1e-4f);
    // Another frame must not undo the move by writing the old list position back into the bar.
    Step();
    EXPECT_NEAR(bar->value(), 0.0f, 1e-4f);
}

// Four pages in a view 1000 wide, so page n rests with the content at x = -1000 * n.
class ScrollSnapTest : public UiWidgetsTest {
protected:
    void SetUp() override {
        UiWidgetsTest::SetUp();
        scroll = sky::UiBuilder::CreateScrollView("Pages", canvas->transform(), {1000.0f, 600.0f}, {}, false);
        for (int i = 0; i < 4; ++i) {
            sky::UiBuilder::CreateImage("Page" + std::to_string(i), scroll->content()->transform(), sky::Color::White(),
                                        {100.0f, 100.0f});
        }
        snap = scroll->gameObject()->AddComponent<sky::HorizontalScrollSnap>();
        // The starting page and the listener are both set before the first frame, so the page
        // reported at the start, 1, is the first entry in pages.
        snap->SetStartingScreen(1);
        snap->onPageChanged().AddListener([this](int p) { pages.push_back(p); });
        Step();
    }
    // Spreads dx evenly over the given number of frames, so steps sets the speed: -650 over 40 is
    // about 16 pixels per frame, and 200 over 3 is about 67. The release is at the last moved
    // point.
    void Drag(float dx, int steps) {
        Vec2 p{540.0f, 960.0f};
        Input::InjectTouch(0, p, Input::TouchAction::Down);
        Step();
        for (int i = 1; i <= steps; ++i) {
            Input::InjectTouch(0, {p.x + dx * static_cast<float>(i) / static_cast<float>(steps), p.y},
                               Input::TouchAction::Move);
            Step();
        }
        Input::InjectTouch(0, {p.x + dx, p.y}, Input::TouchAction::Up);
        Step();
    }
    sky::ScrollRect* scroll = nullptr;
    sky::HorizontalScrollSnap* snap = nullptr;
    std::vector<int> pages;
};

TEST_F(ScrollSnapTest, StartsOnTheStartingPage) {
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_NEAR(scroll->content()->anchoredPosition().x, -1000.0f, 1e-3f);
}

TEST_F(ScrollSnapTest, ASlowDragPastHalfAPageLandsExactlyOnTheNextPage) {
    // The content is dragged from -1000 to about -1650, which is nearer to page 2 at -2000.
    Drag(-650.0f, 40);
    Step(120);
    EXPECT_EQ(snap->CurrentPage(), 2);
    EXPECT_FALSE(snap->isMoving());
    // Compared exactly: the glide has to finish on the page position instead of stopping close to
    // it.
    EXPECT_EQ(scroll->content()->anchoredPosition().x, -2000.0f);
    EXPECT_EQ(pages.back(), 2);
}

TEST_F(ScrollSnapTest, AShortSlowDragFallsBackToThePageItStartedOn) {
    // The content gets to about -1200, still nearest to page 1 at -1000.
    Drag(-200.0f, 40);
    Step(120);
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_EQ(scroll->content()->anchoredPosition().x, -1000.0f);
}

TEST_F(ScrollSnapTest, AQuickSwipeTurnsOnePage) {
    // By distance alone, 200 pixels would fall back to page 1. The speed turns the page, and a
    // drag to the right leads to the lower number.
    Drag(200.0f, 3);
    Step(120);
    EXPECT_EQ(snap->CurrentPage(), 0);
    EXPECT_EQ(scroll->content()->anchoredPosition().x, 0.0f);
}

TEST_F(ScrollSnapTest, GoToScreenGlidesThereAndReportsThePage) {
    snap->GoToScreen(3);
    Step(120);
    EXPECT_EQ(snap->CurrentPage(), 3);
    EXPECT_EQ(scroll->content()->anchoredPosition().x, -3000.0f);
    // A page that does not exist is logged and ignored, so the view stays on page 3.
    snap->GoToScreen(9);
    Step(120);
    EXPECT_EQ(snap->CurrentPage(), 3);
    EXPECT_TRUE(LogContains("no page 9"));
    // The glide from 1 to 3 passes page 2 without reporting it, and the refused request reports
    // nothing.
    EXPECT_EQ(pages, (std::vector<int>{1, 3}));
}

TEST_F(UiWidgetsTest, AVerticalLayoutStacksChildrenWithSpacingAndPadding) {
    sky::RectTransform* box = sky::UiBuilder::CreateRect("Box", canvas->transform(), {400.0f, 1000.0f});
    auto* layout = box->gameObject()->AddComponent<sky::VerticalLayoutGroup>();
    // The order is left, right, top, bottom, so the first row starts 20 below the top edge.
    layout->SetPadding({10.0f, 10.0f, 20.0f, 0.0f});
    layout->SetSpacing(5.0f);
    layout->SetChildAlignment(sky::TextAnchor::UpperCenter);
    std::vector<sky::RectTransform*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(sky::UiBuilder::CreateRect("Row", box->transform(), {200.0f, 100.0f}));
    // Lays the rows out now, so the corners can be read without running a frame.
    sky::LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    for (int i = 0; i < 3; ++i) {
        sky::Vec3 c[4];
        rows[static_cast<size_t>(i)]->GetWorldCorners(c);
        // The box top is at 960 + 500 = 1460, and a row takes 100 plus 5 of spacing. The tops are
        // therefore 1440, 1335 and 1230.
        float top = 960.0f + 500.0f - 20.0f - 105.0f * static_cast<float>(i);
        EXPECT_NEAR(c[1].y, top, 1e-3f) << i;
        EXPECT_NEAR(c[1].x, 540.0f - 100.0f, 1e-3f) << i;
    }
}

TEST_F(UiWidgetsTest, AHorizontalLayoutWithAFitterSizesItsContent) {
    sky::RectTransform* bar = sky::UiBuilder::CreateRect("Bar", canvas->transform(), {10.0f, 100.0f});
    auto* layout = bar->gameObject()->AddComponent<sky::HorizontalLayoutGroup>();
    layout->SetSpacing(10.0f);
    layout->SetPadding({5.0f, 5.0f, 0.0f, 0.0f});
    auto* fitter = bar->gameObject()->AddComponent<sky::ContentSizeFitter>();
    // The fitter replaces the starting width of 10 with what the layout asks for.
    fitter->SetHorizontalFit(sky::ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) sky::UiBuilder::CreateRect("Icon", bar->transform(), {50.0f, 50.0f});
    Step();  // the layout pass runs every step after LateUpdate
    // Four icons, three gaps between them and 5 of padding on both sides: 200 + 30 + 10 = 240.
    EXPECT_NEAR(bar->rect().width, 4 * 50.0f + 3 * 10.0f + 10.0f, 1e-3f);
}

TEST_F(UiWidgetsTest, AGridFillsRowsFromTheTopLeft) {
    sky::RectTransform* grid = sky::UiBuilder::CreateRect("Grid", canvas->transform(), {330.0f, 500.0f});
    auto* layout = grid->gameObject()->AddComponent<sky::GridLayoutGroup>();
    layout->SetCellSize({100.0f, 80.0f});
    layout->SetSpacing({10.0f, 10.0f});
    std::vector<sky::RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(sky::UiBuilder::CreateRect("Cell", grid->transform()));
    sky::LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Three cells and two gaps need 320 of the 330 available, while a fourth cell would need 430.
    EXPECT_EQ(layout->ColumnCount(5), 3);
    sky::Vec3 c[4];
    cells[4]->GetWorldCorners(c);
    // Index 4 is the second cell of the second row, so it lies one step of 100 + 10 to the right
    // and one of 80 + 10 down from the top-left corner.
    EXPECT_NEAR(c[1].x, 540.0f - 165.0f + 110.0f, 1e-3f);
    EXPECT_NEAR(c[1].y, 960.0f + 250.0f - 90.0f, 1e-3f);
}

TEST_F(UiWidgetsTest, RichTextNestsColoursAndCanBeSwitchedOff) {
    std::vector<sky::RichRun> runs = sky::RichText::Parse("Hi <color=#FF0000>red <color=green>ok</color>!</color> end", true);
    // ASSERT rather than EXPECT, because the indexing below would run past the end if there were
    // fewer runs.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "Hi ");
    EXPECT_FALSE(runs[0].hasColor);
    EXPECT_EQ(runs[1].text, "red ");
    EXPECT_EQ(runs[1].color, sky::Color(1, 0, 0, 1));
    EXPECT_EQ(runs[2].text, "ok");
    EXPECT_EQ(runs[2].color, sky::Color::FromBytes(0, 128, 0));
    EXPECT_EQ(runs[3].text, "!");
    // Closing the inner tag returns to the outer red instead of the default colour, so open
    // colours behave like a stack.
    EXPECT_EQ(runs[3].color, sky::Color(1, 0, 0, 1));
    EXPECT_EQ(runs[4].text, " end");
    std::vector<sky::RichRun> alpha = sky::RichText::Parse("<color=#00FF0080>x</color>", true);
    ASSERT_EQ(alpha.size(), 1u);
    // The fourth pair of hex digits is the alpha: 80 is 128 of 255.
    EXPECT_NEAR(alpha[0].color.a, 128.0f / 255.0f, 1e-4f);
    std::vector<sky::RichRun> off = sky::RichText::Parse("<color=yellow>Bob</color>", false);
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].text, "<color=yellow>Bob</color>");
    // A colour that cannot be parsed leaves its opening tag in the text, while the closing tag is
    // still removed.
    EXPECT_EQ(sky::RichText::Strip("a <color=#12>b</color>"), "a <color=#12>b");
}

TEST_F(UiWidgetsTest, TextWrapsAtTheRectangleAndBestFitShrinksToFit) {
    sky::Text* t = sky::UiBuilder::CreateText("Story", canvas->transform(), "one two three four five six seven", 40,
                                              {300.0f, 60.0f});
    EXPECT_GT(t->lineCount(), 1);
    t->SetWrap(false);
    EXPECT_EQ(t->lineCount(), 1);
    // Wrapping is turned on again so that best fit has to find a size whose wrapped lines fit the
    // height of 60, between 8 and 40.
    t->SetWrap(true);
    t->SetBestFit(true, 8, 40);
    EXPECT_LT(t->usedFontSize(), 40);
    EXPECT_LE(t->preferredHeight(), 60.0f);
}

TEST_F(UiWidgetsTest, UnchangedTextIsNotRasterisedAgain) {
    // Selected before the first frame, so the raster count starts with this backend.
    engine->GetService<sky::Renderer>().UseSoftwareBackend();
    sky::Text* t = sky::UiBuilder::CreateText("Score", canvas->transform(), "Score <color=yellow>120</color>", 40,
                                              {600.0f, 100.0f});
    Step();
    int first = t->rasterCount();
    EXPECT_EQ(first, 2);  // two colour pieces
    Step(10);
    t->SetColor(sky::Color::Red());  // a tint needs no new pixels
    Step();
    EXPECT_EQ(t->rasterCount(), first);
    t->SetText("Score <color=yellow>130</color>");
    Step();
    // The count rises by two although only the number differs: a changed string has both of its
    // pieces rasterised again.
    EXPECT_EQ(t->rasterCount(), first + 2);
}

TEST_F(UiWidgetsTest, TextTakesLocalisedStrings) {
    sky::Text* t = sky::UiBuilder::CreateText("Title", canvas->transform(), "", 40, {600.0f, 100.0f});
    // Sets the text through the base type, the way a caller that knows nothing of Text would use
    // it.
    sky::LocalizeTarget* target = t;
    target->SetText("CÀI ĐẶT");
    EXPECT_EQ(t->text(), "CÀI ĐẶT");
}

TEST_F(UiWidgetsTest, FillAmountClampsAndKeepsItsValueOnNaN) {
    sky::Image* bar = sky::UiBuilder::CreateImage("Hp", canvas->transform(), sky::Color::Green(), {400.0f, 40.0f});
    bar->SetType(sky::Image::Type::Filled);
    bar->SetFillAmount(0.4f);
    float current = 0.0f;
    float max = 0.0f;
    // 0 / 0 in floats is NaN, which is what a health bar gets before its maximum is known. The
    // last good fill of 0.4 stays.
    bar->SetFillAmount(current / max);
    EXPECT_EQ(bar->fillAmount(), 0.4f);
    bar->SetFillAmount(1.5f);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
}

TEST_F(UiWidgetsTest, UiTweensMoveAnchorsFillAndFade) {
    sky::Image* img = sky::UiBuilder::CreateImage("Coin", canvas->transform(), sky::Color::White(), {50.0f, 50.0f});
    auto* group = canvas->gameObject()->AddComponent<sky::CanvasGroup>();
    img->SetType(sky::Image::Type::Filled);
    img->SetFillAmount(0.0f);
    // The four tweens run side by side, three of them on the same image. They change different
    // properties, so none may cancel another.
    sky::UiTweens::AnchorPos(img->rectTransform(), {100.0f, 200.0f}, 0.5f);
    sky::UiTweens::FillAmount(img, 1.0f, 0.5f);
    sky::UiTweens::Fade(img, 0.0f, 0.5f);
    sky::UiTweens::Fade(group, 0.25f, 0.5f);
    // 40 frames are more than the half second needs. The image values are compared exactly, so a
    // finished tween must set its end value.
    Step(40);
    EXPECT_EQ(img->rectTransform()->anchoredPosition(), Vec2(100.0f, 200.0f));
    EXPECT_EQ(img->fillAmount(), 1.0f);
    EXPECT_EQ(img->alpha(), 0.0f);
    EXPECT_NEAR(group->alpha(), 0.25f, 1e-5f);
    // A tween on a destroyed image dies quietly.
    sky::UiTweens::FillAmount(img, 0.0f, 1.0f);
    sky::GameObject::Destroy(img->gameObject());
    Step(70);
    // Counts tweens of the whole engine, so the four finished ones must have been removed too.
    EXPECT_EQ(sky::Tweens::ActiveCount(), 0);
}

TEST_F(UiWidgetsTest, DropdownOpensPicksAnEntryAndCloses) {
    sky::Dropdown* d = sky::UiBuilder::CreateDropdown("Language", canvas->transform(), {400.0f, 80.0f}, {0.0f, 400.0f},
                                                      {"English", "Tiếng Việt", "Español"});
    d->SetOptionColor(1, sky::Color::Red());
    // There are three entries, so index 7 is refused with false instead of being stored.
    EXPECT_FALSE(d->SetOptionColor(7, sky::Color::Red()));
    int picked = -1;
    d->onValueChanged().AddListener([&picked](int v) { picked = v; });
    EXPECT_EQ(d->captionText()->text(), "English");
    Tap(CentreOf(d->rectTransform()));
    ASSERT_TRUE(d->IsExpanded());
    // The entry objects are fetched after the list has opened, and their centres give the tap
    // points.
    std::vector<sky::GameObject*> items = d->ItemObjects();
    ASSERT_EQ(items.size(), 3u);
    Tap(CentreOf(items[1]->GetComponent<sky::RectTransform>()));
    Step();
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(d->captionText()->text(), "Tiếng Việt");
    // The caption takes over the colour of the chosen entry along with its text.
    EXPECT_EQ(d->captionText()->color(), sky::Color::Red());
    EXPECT_FALSE(d->IsExpanded());
    // An index past the end is ignored, so the picked entry 1 stays.
    d->SetValue(5);
    EXPECT_EQ(d->value(), 1);
    // A click beside the open list only closes it.
    Tap(CentreOf(d->rectTransform()));
    // The dropdown is centred at (540, 1360), so this point in the lower-left of the screen is
    // well away from it.
    Tap({100.0f, 100.0f});
    Step();
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->value(), 1);
}

}  // namespace
