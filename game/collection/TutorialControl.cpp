/*
 * Runs a tutorial overlay in one of two ways. A simple one lifts a single target over the fade
 * until Finish is called. A step-by-step one binds the steps to the control and begins the first;
 * each step fetches its successor as it begins, and its delayed NextStep begins that successor or,
 * when there is none, finishes the control. The control's isTutorial flag gates the steps, whose
 * Begin and Finish do nothing while it is off.
 */
#include "game/collection/TutorialControl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/core/MGameManager.h"

namespace Tovrin::Collection::GameTutorial {

namespace {

// The drawing layer a lift adds, told apart from a canvas the object has of its own.
sky::Canvas* LiftOf(sky::GameObject* obj) {
    auto* canvas = obj->GetComponent<sky::Canvas>();
    return canvas != nullptr && canvas->overrideSorting() && !canvas->isRootCanvas() ? canvas : nullptr;
}

}  // namespace

void TutorialControl::Begin() {
    const auto* manager = Game::Core::MGameManager::Instance();
    // Leaving before isTutorial is set keeps the steps inert in endless mode as well. A missing
    // manager does not stop the tutorial.
    if (manager != nullptr && manager->Mode() == Game::Core::GameMode::Endless) return;
    isTutorial = true;
    if (sky::GameObject* fade = bgFade.get()) {
        fade->SetActive(true);
        Lift(fade, sortingOrder);
    }
    currentStep = 0;
    if (type == TutorialSetting::Simple) {
        onBegin.Invoke();
        // One order above the fade: with sortingOrder 10 the fade draws at 10 and the control at
        // 11.
        if (sky::GameObject* control = target.get()) Lift(control, sortingOrder + 1);
        return;
    }
    if (steps.empty()) return;
    // Every step needs its control before the first begins, because a step without one returns at
    // once.
    for (auto& ref : steps) {
        if (TutorialStep* step = ref.get()) step->Inito(this);
    }
    if (TutorialStep* first = steps.front().get()) first->Begin();
}

TutorialStep* TutorialControl::TakeNextStep() {
    // Advances before reading, so step 0 receives steps[1]. Past the end, or at an empty
    // reference, the answer is null and the asking step will end the tutorial.
    ++currentStep;
    if (currentStep < 0 || currentStep >= static_cast<int>(steps.size())) return nullptr;
    return steps[static_cast<size_t>(currentStep)].get();
}

void TutorialStep::Awake() {
    // Invoke finds methods by these names, so they must match the strings passed in Begin and
    // Finish.
    DefineMethod("Finish", [this] { Finish(); });
    DefineMethod("NextStep", [this] { NextStep(); });
}

void TutorialStep::Begin() {
    TutorialControl* owner = control.get();
    if (owner == nullptr || !owner->IsTutorial()) return;
    gameObject()->SetActive(true);
    if (sky::GameObject* obj = target.get()) owner->Lift(obj, owner->sortingOrder + 1);
    onBegin.Invoke();
    // Taken after onBegin, so listeners of that event still see CurrentStep at this step's own
    // index; afterwards it is one further.
    nextStep = owner->TakeNextStep();
    if (autoNextStep) Invoke("Finish", timeAutoNext);
}

void TutorialStep::Finish() {
    TutorialControl* owner = control.get();
    // A press and the automatic timer may both arrive here; isFinished lets only the first
    // through, so the hand-over is scheduled once.
    if (isFinished || owner == nullptr || !owner->IsTutorial()) return;
    isFinished = true;
    onFinish.Invoke();
    if (sky::GameObject* obj = target.get()) TutorialControl::Drop(obj);
    // The hand-over still runs once this step's object is off.
    Invoke("NextStep", delayToNextStep);
    gameObject()->SetActive(false);
}

void TutorialStep::NextStep() {
    if (TutorialStep* next = nextStep.get()) {
        next->Begin();
        return;
    }
    if (TutorialControl* owner = control.get()) owner->Finish();
}

void TutorialControl::Finish() {
    // A step-by-step tutorial does not raise the control's own events; its steps raise theirs.
    if (type == TutorialSetting::Simple) onFinish.Invoke();
    isTutorial = false;
    if (sky::GameObject* fade = bgFade.get()) {
        fade->SetActive(false);
        Drop(fade);
    }
}

// Its own drawing layer above the rest, which also takes the pointer first; at most one per object.
void TutorialControl::Lift(sky::GameObject* obj, int order) const {
    sky::Canvas* canvas = LiftOf(obj);
    if (canvas == nullptr) canvas = obj->AddComponent<sky::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(layerName);
    canvas->SetSortingOrder(order);
}

void TutorialControl::Drop(sky::GameObject* obj) {
    // An object without a lift is left as it is.
    if (sky::Canvas* canvas = LiftOf(obj)) sky::GameObject::Destroy(canvas);
}

}  // namespace Tovrin::Collection::GameTutorial
