#include "game/collection/TutorialControl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/collection/RVDebug.h"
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
    if (manager != nullptr && manager->Mode() == Game::Core::GameMode::Endless) return;
    if (type != TutorialSetting::Simple) {
        RVDebug::LogWarning("TutorialControl: step-by-step tutorials are not supported here");
        return;
    }
    isTutorial = true;
    if (sky::GameObject* fade = bgFade.get()) {
        fade->SetActive(true);
        Lift(fade, sortingOrder);
    }
    currentStep = 0;
    onBegin.Invoke();
    if (sky::GameObject* control = target.get()) Lift(control, sortingOrder + 1);
}

void TutorialControl::Finish() {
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
    if (sky::Canvas* canvas = LiftOf(obj)) sky::GameObject::Destroy(canvas);
}

}  // namespace Tovrin::Collection::GameTutorial
