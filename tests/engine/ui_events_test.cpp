/*
 * Injects touches and steps frames to see who receives them: a button, a listener on a parent, a
 * scroll list, a world collider or the game's own Update. A press and its release are separate
 * frames, because each fixture helper injects one touch action and then steps. Some tests skip the
 * touch and ask UiSystem directly which graphic is in front at a point. Overlay positions are
 * offsets from the screen centre (540, 960), so a button placed at (0, 300) is pressed at (540,
 * 1260).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiPointerReceiver.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using sky::Input;
using sky::Vec2;

// Counts what the game would see of the pointer in Update.
class TouchWatcher : public sky::Behaviour {
public:
    // Looks at the touch count once per frame, so the total is the number of frames in which the
    // game could see a finger.
    void Update() override {
        if (Input::touchCount() > 0) ++framesWithTouch;
    }
    int framesWithTouch = 0;
};

// A game panel that wants the pointer callbacks for itself and its children.
class PanelListener : public sky::Behaviour, public sky::UiPointerReceiver {
public:
    void OnPointerDown(const sky::PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(const sky::PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(const sky::PointerEventData&) override { log.push_back("click"); }
    // Kept as a sequence, not as counters, so a test can also check the order of the callbacks.
    std::vector<std::string> log;
};

class UiEventsTest : public skytest::EngineTest {
protected:
    // Leaves the finger down after the step, which lets a test inspect the held state or step
    // further before calling Release.
    void Press(Vec2 p, int finger = 0) {
        Input::InjectTouch(finger, p, Input::TouchAction::Down);
        Step();
    }
    void Release(Vec2 p, int finger = 0) {
        Input::InjectTouch(finger, p, Input::TouchAction::Up);
        Step();
    }
    void Tap(Vec2 p) {
        Press(p);
        Release(p);
    }
    // The listener refers to the caller's counter, so that variable has to outlive any press of
    // the button.
    sky::Button* CountingButton(sky::Canvas* c, const char* name, int& clicks, Vec2 pos = {}) {
        sky::Button* b = sky::UiBuilder::CreateButton(name, c->transform(), name, {300.0f, 120.0f}, pos);
        b->onClick().AddListener([&clicks] { ++clicks; });
        return b;
    }
    const Vec2 kCentre{540.0f, 960.0f};
};

TEST_F(UiEventsTest, TapOnAButtonClicksItOnce) {
    sky::Canvas* c = sky::UiBuilder::CreateCanvas("Canvas");
    int clicks = 0;
    CountingButton(c, "Play", clicks);
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    // The button covers x 390..690 and y 900..1020, so this tap misses it and the count must stay
    // at one.
    Tap({100.0f, 100.0f});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventsTest, AButtonUnderABlockingPanelDoesNotFire) {
    sky::Canvas* c = sky::UiBuilder::CreateCanvas("Canvas");
    int clicks = 0;
    CountingButton(c, "Play", clicks);
    // A later sibling is drawn on top and takes the pointer.
    sky::UiBuilder::CreateImage("Blocker", c->transform(), sky::Color{0, 0, 0, 0.5f}, {1080.0f, 1920.0f});
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiEventsTest, APanelThatIsNotARaycastTargetLetsThePressThrough) {
    sky::Canvas* c = sky::UiBuilder::CreateCanvas("Canvas");
    int clicks = 0;
    CountingButton(c, "Play", clicks);
    sky::Image* overlay = sky::UiBuilder::CreateImage("Glow", c->transform(), sky::Color{1, 1, 1, 0.2f}, {1080.0f, 1920.0f});
    // The same covering layout as with the blocking panel; this flag alone turns the expected
    // result from no click to one.
    overlay->SetRaycastTarget(false);
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

struct GroupCase {
    const char* name;
    bool blocksRaycasts;
    bool interactable;
    int expectClicks;
};

TEST_F(UiEventsTest, CanvasGroupsGateRaycastsAndInteraction) {
    // The last two cases both expect no click, for different reasons: a non-interactable group
    // still takes the hit but refuses it, whereas a group that does not block raycasts is never
    // hit.
    const GroupCase cases[] = {
        {"a group that blocks and allows interaction passes clicks", true, true, 1},
        {"a non-interactable group swallows clicks", true, false, 0},
        {"a group that does not block raycasts lets the press fall through", false, true, 0},
    };
    for (const GroupCase& gc : cases) {
        SCOPED_TRACE(gc.name);
        sky::Canvas* c = sky::UiBuilder::CreateCanvas("Canvas");
        sky::RectTransform* holder = sky::UiBuilder::CreateRect("Popup", c->transform(), {1080.0f, 1920.0f});
        auto* group = holder->gameObject()->AddComponent<sky::CanvasGroup>();
        group->SetBlocksRaycasts(gc.blocksRaycasts);
        group->SetInteractable(gc.interactable);
        int clicks = 0;
        sky::Button* b = sky::UiBuilder::CreateButton("Ok", holder->transform(), "OK", {300.0f, 120.0f});
        b->onClick().AddListener([&clicks] { ++clicks; });
        Tap(kCentre);
        EXPECT_EQ(clicks, gc.expectClicks);
        // The canvas is removed and a frame stepped so that the next case does not find an earlier
        // popup under the same point.
        sky::GameObject::Destroy(c->gameObject());
        Step();
    }
}

TEST_F(UiEventsTest, RaycastPicksTheHigherCanvasWhateverTheCreationOrder) {
    // Created first but given the higher order, so a raycast that went by creation order would
    // return the wrong image.
    sky::Canvas* top = sky::UiBuilder::CreateCanvas("Top", 10);
    sky::Canvas* bottom = sky::UiBuilder::CreateCanvas("Bottom", 0);
    sky::Image* a = sky::UiBuilder::CreateImage("TopImage", top->transform(), sky::Color::White(), {200.0f, 200.0f});
    sky::Image* b = sky::UiBuilder::CreateImage("BottomImage", bottom->transform(), sky::Color::White(), {200.0f, 200.0f});
    sky::UiSystem& ui = sky::UiSystem::Get();
    std::vector<sky::Graphic*> hits = ui.RaycastAll(kCentre);
    ASSERT_EQ(hits.size(), 2u);
    // RaycastAll lists its hits from front to back.
    EXPECT_EQ(hits[0], a);
    EXPECT_EQ(hits[1], b);
    // Dropping below the other canvas's order of 0 has to count in the very next raycast, with no
    // frame in between.
    top->SetSortingOrder(-1);
    EXPECT_EQ(ui.Raycast(kCentre), b);
}

TEST_F(UiEventsTest, ANestedCanvasOverridingSortingRisesAboveALaterCanvas) {
    sky::Canvas* home = sky::UiBuilder::CreateCanvas("Home", 0);
    sky::Image* target = sky::UiBuilder::CreateImage("Target", home->transform(), sky::Color::White(), {200.0f, 200.0f});
    sky::Canvas* fade = sky::UiBuilder::CreateCanvas("Fade", 5);
    sky::Image* dim = sky::UiBuilder::CreateImage("Dim", fade->transform(), sky::Color{0, 0, 0, 0.7f}, {1080.0f, 1920.0f});
    sky::UiSystem& ui = sky::UiSystem::Get();
    EXPECT_EQ(ui.Raycast(kCentre), dim);
    // The tutorial lifts its target above the fade.
    auto* lift = target->gameObject()->AddComponent<sky::Canvas>();
    lift->SetOverrideSorting(true);
    // 6 is just above the fade's 5, while the Home canvas itself stays at 0.
    lift->SetSortingOrder(6);
    EXPECT_EQ(ui.Raycast(kCentre), target);
    // Destroys the Canvas component, not the object. After the step the target sorts with Home
    // again and is back under the dim image.
    sky::GameObject::Destroy(lift);
    Step();
    EXPECT_EQ(ui.Raycast(kCentre), dim);
}

TEST_F(UiEventsTest, ThePressGoesToTheNearestReceiverAbove) {
    sky::Canvas* c = sky::UiBuilder::CreateCanvas("Canvas");
    sky::Image* panel = sky::UiBuilder::CreateImage("Panel", c->transform(), sky::Color::White(), {600.0f, 600.0f});
    auto* listener = panel->gameObject()->AddComponent<PanelListener>();
    // The icon is on top at the tapped point but has no receiver, so the press has to climb to the
    // panel's listener.
    sky::UiBuilder::CreateImage("Icon", panel->transform(), sky::Color::Red(), {100.0f, 100.0f});
    Tap(kCentre);
    EXPECT_EQ(listener->log, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(UiEventsTest, AReleaseAwayFromTheButtonIsNoClick) {
    sky::Canvas* c = sky::UiBuilder::CreateCanvas("Canvas");
    int clicks = 0;
    CountingButton(c, "Play", clicks);
    Press(kCentre);
    // The finger slides to y = 200, far below the button's lower edge at 900, before it lifts.
    Input::InjectTouch(0, {540.0f, 200.0f}, Input::TouchAction::Move);
    Step();
    Release({540.0f, 200.0f});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiEventsTest, ADragOnAListItemScrollsInsteadOfClicking) {
    sky::Canvas* c = sky::UiBuilder::CreateCanvas("Canvas");
    sky::ScrollRect* list = sky::UiBuilder::CreateScrollView("List", c->transform(), {600.0f, 600.0f}, {}, true);
    // 2000 units of content in a 600-unit view leave plenty of room to scroll.
    list->content()->SetSizeDelta({0.0f, 2000.0f});
    int clicks = 0;
    sky::Button* item = sky::UiBuilder::CreateButton("Item", list->content()->transform(), "Item", {500.0f, 200.0f});
    item->rectTransform()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // The offset is measured from the top of the content. With that at the view's top edge, y =
    // 1260, the item's centre lands at 960, exactly where the press goes.
    item->rectTransform()->SetAnchoredPosition({0.0f, -300.0f});
    item->onClick().AddListener([&clicks] { ++clicks; });
    float y0 = list->content()->anchoredPosition().y;
    Press(kCentre);
    // Five moves of 30 take the finger up 150 units. The check below asks for only 100, which
    // leaves room for a drag threshold.
    for (int i = 1; i <= 5; ++i) {
        Input::InjectTouch(0, {540.0f, 960.0f + 30.0f * static_cast<float>(i)}, Input::TouchAction::Move);
        Step();
    }
    Release({540.0f, 1110.0f});
    // The item travels with the content, so after more than 100 units of scrolling the finger at
    // 1110 is still over it. The drag has to cancel the click, not the place of release.
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(list->content()->anchoredPosition().y, y0 + 100.0f);
}

TEST_F(UiEventsTest, TheGameSeesNoTouchWhileAFingerHoldsAButton) {
    sky::Canvas* c = sky::UiBuilder::CreateCanvas("Canvas");
    int clicks = 0;
    CountingButton(c, "Pause", clicks);
    auto* watcher = sky::GameObject::Create("Fighter")->AddComponent<TouchWatcher>();
    Press(kCentre);
    // The finger stays on the button for several frames; neither the press, the hold nor the
    // release may show up in Update.
    Step(3);
    Release(kCentre);
    EXPECT_EQ(watcher->framesWithTouch, 0);
    EXPECT_EQ(clicks, 1);
    // Empty screen: the fighter gets the finger.
    Press({100.0f, 300.0f});
    Step(2);
    Release({100.0f, 300.0f});
    // The press frame and the two held frames make three. The release frame may add another, hence
    // the lower bound.
    EXPECT_GE(watcher->framesWithTouch, 3);
}

TEST_F(UiEventsTest, ANonInteractableButtonIgnoresTapsButCodeCanStillBeRefused) {
    sky::Canvas* c = sky::UiBuilder::CreateCanvas("Canvas");
    int clicks = 0;
    sky::Button* b = CountingButton(c, "Buy", clicks);
    b->SetInteractable(false);
    Tap(kCentre);
    // Pressing from code obeys the same interactable flag as a tap.
    b->Press();
    EXPECT_EQ(clicks, 0);
    b->SetInteractable(true);
    b->Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventsTest, PressedFeedbackTintsOrScalesAndComesBack) {
    sky::Canvas* c = sky::UiBuilder::CreateCanvas("Canvas");
    int clicks = 0;
    sky::Button* tint = CountingButton(c, "Tint", clicks, {0.0f, 300.0f});
    sky::Button* scale = CountingButton(c, "Scale", clicks, {0.0f, -300.0f});
    scale->SetTransition(sky::Selectable::Transition::Scale);
    Press({540.0f, 1260.0f});
    // Read while the finger is still down, since the feedback lasts only as long as the press.
    EXPECT_LT(tint->targetGraphic()->stateTint().r, 1.0f);
    Release({540.0f, 1260.0f});
    EXPECT_EQ(tint->targetGraphic()->stateTint().r, 1.0f);
    Press({540.0f, 660.0f});
    EXPECT_NEAR(scale->transform()->localScale().x, 0.9f, 1e-5f);
    Release({540.0f, 660.0f});
    EXPECT_NEAR(scale->transform()->localScale().x, 1.0f, 1e-5f);
    // The feedback must not swallow the click: each of the two buttons was tapped once.
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEventsTest, AListenerThatDestroysTheButtonIsSafe) {
    sky::Canvas* c = sky::UiBuilder::CreateCanvas("Canvas");
    sky::Button* b = sky::UiBuilder::CreateButton("Close", c->transform(), "X", {300.0f, 120.0f});
    sky::GameObject* go = b->gameObject();
    int calls = 0;
    b->onClick().AddListener([go, &calls] {
        ++calls;
        sky::GameObject::Destroy(go);
    });
    // This second listener has to run although the first has just asked for the button's
    // destruction, which is why two calls are expected.
    b->onClick().AddListener([&calls] { ++calls; });
    Tap(kCentre);
    Step();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(sky::UiSystem::Get().Raycast(kCentre), nullptr);
}

TEST_F(UiEventsTest, AWorldSpaceCanvasIsHitThroughTheCamera) {
    sky::Camera::CreateMain(9.6f);  // 100 pixels per unit on a 1920-pixel-tall screen
    sky::GameObject* go = sky::GameObject::Create("Sign");
    go->AddComponent<sky::RectTransform>();
    auto* world = go->AddComponent<sky::Canvas>();
    world->SetRenderMode(sky::RenderMode::WorldSpace);
    go->GetComponent<sky::RectTransform>()->SetSizeDelta({400.0f, 400.0f});
    // At 100 pixels per unit, (2, 1) is 200 pixels right of the centre and 100 above it, so the
    // sign is centred at (740, 1060).
    go->transform()->SetPosition({2.0f, 1.0f, 0.0f});
    // One canvas unit is 0.01 world units, which is one pixel here. The 200-unit plate thus
    // reaches 100 pixels to each side: 95 hits and 105 misses.
    go->transform()->SetLocalScale({0.01f, 0.01f, 1.0f});  // 100 canvas units per world unit
    sky::Image* img = sky::UiBuilder::CreateImage("Plate", go->transform(), sky::Color::White(), {200.0f, 200.0f});
    sky::UiSystem& ui = sky::UiSystem::Get();
    EXPECT_EQ(ui.Raycast({540.0f + 200.0f, 960.0f + 100.0f}), img);
    EXPECT_EQ(ui.Raycast({540.0f + 200.0f + 95.0f, 960.0f + 100.0f}), img);
    EXPECT_EQ(ui.Raycast({540.0f + 200.0f + 105.0f, 960.0f + 100.0f}), nullptr);
    sky::Vec2 local;
    // A point 50 pixels right of the plate's centre should come back as local x = 50, because the
    // scales cancel out.
    ASSERT_TRUE(sky::RectTransform::ScreenPointToLocalPointInRectangle(img->rectTransform(), {740.0f + 50.0f, 1060.0f},
                                                                       sky::Camera::main(), local));
    EXPECT_NEAR(local.x, 50.0f, 1e-2f);
    // An overlay canvas stays above it.
    sky::Canvas* hud = sky::UiBuilder::CreateCanvas("Hud", -100);
    sky::Image* cover = sky::UiBuilder::CreateImage("Cover", hud->transform(), sky::Color::White(), {1080.0f, 1920.0f});
    EXPECT_EQ(ui.Raycast({740.0f, 1060.0f}), cover);
}

// A world object the player can poke (a chest in the level).
class Poked : public sky::Behaviour {
public:
    // These callbacks are overridden from Behaviour alone; unlike PanelListener, this class does
    // not derive from UiPointerReceiver.
    void OnPointerDown(const sky::PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(const sky::PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(const sky::PointerEventData&) override { log.push_back("click"); }
    std::vector<std::string> log;
};

TEST_F(UiEventsTest, APressThatMissesTheUiReachesAWorldColliderAndTheGame) {
    sky::Camera::CreateMain(9.6f);
    sky::EventSystem::Get();  // made with the first canvas, or at boot for scenes without UI
    sky::GameObject* chest = sky::GameObject::Create("Chest");
    // One unit right of the centre is x = 640 on screen, and the one-unit collider spans 590..690.
    chest->transform()->SetPosition({1.0f, 0.0f, 0.0f});
    chest->AddComponent<sky::BoxCollider2D>()->SetSize({1.0f, 1.0f});
    auto* poked = chest->AddComponent<Poked>();
    auto* watcher = sky::GameObject::Create("Fighter")->AddComponent<TouchWatcher>();
    Step();
    Tap({640.0f, 960.0f});
    EXPECT_EQ(poked->log, (std::vector<std::string>{"down", "up", "click"}));
    // The tap takes two frames and the game is expected to see the touch in both, including the
    // one with the release.
    EXPECT_GE(watcher->framesWithTouch, 2);
    // A button over it takes the press instead.
    sky::Canvas* c = sky::UiBuilder::CreateCanvas("Canvas");
    int clicks = 0;
    // An offset of 100 puts the button at x = 640, right over the chest.
    CountingButton(c, "Open", clicks, {100.0f, 0.0f});
    // Emptied so that the check below sees only what the second tap delivers.
    poked->log.clear();
    Tap({640.0f, 960.0f});
    EXPECT_TRUE(poked->log.empty());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
