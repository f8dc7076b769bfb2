/*
 * Builds a step-by-step tutorial as a tree of objects under a screen's content: a dark full-screen
 * fade and one step object per page, each with a hint bubble, a hand and a way to finish. The fade
 * and the steps start inactive, and the TutorialControl that Build returns holds the steps in page
 * order. A step finishes through a full-screen catcher or through the target's own button. When a
 * step begins, PointAt moves its hand to the target.
 */
#include "game/ui/EquipmentTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/collection/TutorialControl.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"

namespace Game::UI::EquipmentTutorial {

using Tovrin::Collection::GameTutorial::TutorialControl;
using Tovrin::Collection::GameTutorial::TutorialStep;

namespace {

sky::RectTransform* Stretched(const std::string& name, sky::Transform* parent) {
    sky::RectTransform* rect = sky::UiBuilder::CreateRect(name, parent);
    rect->StretchToParent();
    return rect;
}

// The hand points at the lifted control from below its centre.
void PointAt(sky::GameObject* hand, sky::GameObject* target) {
    if (hand == nullptr || target == nullptr) return;
    auto* rect = target->GetComponent<sky::RectTransform>();
    if (rect == nullptr) return;
    sky::Vec3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are read as opposite ones, so their mean is the middle: (100, 200) and (300,
    // 260) give (200, 230).
    const sky::Vec3 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f, corners[0].z};
    hand->transform()->SetPosition(centre);
    if (auto* handRect = hand->GetComponent<sky::RectTransform>()) {
        // Read after SetPosition has moved the hand, so the shift of 60 right and 70 down is added
        // in anchored units to the place of the target.
        const sky::Vec2 at = handRect->anchoredPosition();
        handRect->SetAnchoredPosition({at.x + 60.0f, at.y - 70.0f});
    }
}

}  // namespace

TutorialControl* Build(const std::string& name, sky::Transform* content, int sortingOrder,
                       const std::vector<Page>& pages, std::function<void()> onDone) {
    sky::RectTransform* root = Stretched(name, content);
    auto* control = root->gameObject()->AddComponent<TutorialControl>();
    control->type = Tovrin::Collection::GameTutorial::TutorialSetting::StepByStep;
    control->sortingOrder = sortingOrder;

    sky::Image* fade = sky::UiBuilder::CreateImage("Fade", root->transform(), sky::Color{0.04f, 0.05f, 0.12f, 0.74f}, {});
    fade->rectTransform()->StretchToParent();
    fade->SetRaycastTarget(true);  // only what a page lifts takes taps
    fade->gameObject()->SetActive(false);
    control->bgFade = sky::Ref<sky::GameObject>(fade->gameObject());

    for (size_t i = 0; i < pages.size(); ++i) {
        const Page& page = pages[i];
        sky::RectTransform* stepRoot = Stretched("Step" + std::to_string(i + 1), root->transform());
        auto* step = stepRoot->gameObject()->AddComponent<TutorialStep>();
        step->target = sky::Ref<sky::GameObject>(page.target);
        // The page's own words and hand sit above the lifted control.
        control->Lift(stepRoot->gameObject(), sortingOrder + 2);
        sky::Ref<TutorialStep> ref(step);
        if (page.tapToContinue) {
            // A transparent image over the whole step takes the tap. The bubble and the hand have
            // their raycasts off, so a tap on them reaches the catcher too.
            sky::Image* catcher = sky::UiBuilder::CreateImage("Catcher", stepRoot->transform(), sky::Color{0, 0, 0, 0}, {});
            catcher->rectTransform()->StretchToParent();
            auto* tap = catcher->gameObject()->AddComponent<sky::Button>();
            tap->onClick().AddListener(step, [ref] {
                if (auto* s = ref.get()) s->Finish();
            });
        } else if (page.target != nullptr) {
            // A page that does not continue on a tap needs a target with a Button, as nothing else
            // here finishes it.
            if (auto* button = page.target->GetComponent<sky::Button>()) {
                button->onClick().AddListener(step, [ref] {
                    auto* s = ref.get();
                    // The listener stays on the control's button after its page, so a press counts
                    // only while this step is active.
                    if (s != nullptr && s->gameObject()->activeSelf()) s->Finish();
                });
            }
        }
        sky::Image* bubble = sky::UiBuilder::CreateImage("Hint", stepRoot->transform(), sky::Color::White(),
                                                         {880.0f, 230.0f}, page.hintAt);
        bubble->SetSprite(UiStyle::OptionalSprite("Sprites/UI/equipment/hint_bubble"));
        bubble->SetRaycastTarget(false);
        sky::Text* text = ScreenKit::LocTitle("Text", bubble->transform(), page.hintTerm, 44, {800.0f, 150.0f},
                                              {0.0f, 14.0f}, sky::Color::White());
        text->SetWrap(true);
        if (page.tapToContinue) {
            ScreenKit::LocTitle("Continue", bubble->transform(), "_tap_to_continue", 30, {800.0f, 44.0f},
                                {0.0f, -86.0f}, UiStyle::kGoldLight);
        }
        sky::Image* hand = sky::UiBuilder::CreateImage("Hand", stepRoot->transform(), sky::Color::White(),
                                                       {150.0f, 150.0f}, {});
        hand->SetSprite(UiStyle::OptionalSprite("Sprites/UI/equipment/tutorial_hand"));
        hand->SetPreserveAspect(true);
        hand->SetRaycastTarget(false);
        sky::GameObject* handObj = hand->gameObject();
        sky::GameObject* target = page.target;
        // The place is worked out when the step begins, not now, because the target may have moved
        // since. The raw pointers are captured, so the target has to outlive the step.
        step->onBegin.AddListener(step, [handObj, target] { PointAt(handObj, target); });
        // With three pages only i = 2 gets onDone; an empty page list never runs it.
        if (i + 1 == pages.size() && onDone) step->onFinish.AddListener(step, onDone);
        stepRoot->gameObject()->SetActive(false);
        control->steps.emplace_back(step);
    }
    return control;
}

}  // namespace Game::UI::EquipmentTutorial
