/*
 * Raises a full-screen cover, starts the target scene loading with activation held back, and lets
 * it in after a bar has run for timeLoad real seconds. Load prepares the clock, the screen and the
 * text, then hands over to the LoadYourAsyncScene routine, which does the timing and the drawing.
 * Both work on asyncOperation, so a later Load can hold back what an earlier one began. The bar
 * follows elapsed time through the curve, not the true progress of the load.
 */
#include "game/ui/popup/PopupLoadScene.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/collection/MenuAnimation.h"
#include "game/collection/MenuItemACTIVE.h"
#include "game/collection/SupportFunction.h"
#include "game/core/MGameManager.h"
#include "game/services/QZ_Control.h"
#include "game/ui/UiStyle.h"
#include "game/ui/popup/LoadingCurve.h"

namespace Game::UI::Popup {

PopupLoadScene* PopupLoadScene::Create(sky::Transform* parent) {
    sky::GameObject* obj = sky::GameObject::Create("PopupLoadScene", parent);
    auto* screen = obj->AddComponent<PopupLoadScene>();
    auto* ani = obj->AddComponent<Tovrin::Collection::MenuAnimation>();
    ani->unscaleTime = true;

    // Above every other canvas of the scene.
    sky::Canvas* canvas = sky::UiBuilder::CreateCanvas("LoadSceneCanvas", 500);
    canvas->transform()->SetParent(obj->transform(), false);
    sky::RectTransform* content = sky::UiBuilder::CreateRect("Content", canvas->transform());
    content->StretchToParent();
    auto* item = content->gameObject()->AddComponent<Tovrin::Collection::MenuItemACTIVE>();
    ani->Items.emplace_back(item);

    UiStyle::CreateSpaceBackdrop(content->transform(), 7u);
    // Stops touches reaching the scene below while the screen is up.
    sky::Image* blocker = sky::UiBuilder::CreateImage("Blocker", content->transform(), sky::Color::Clear(), {0.0f, 0.0f});
    blocker->rectTransform()->StretchToParent();
    UiStyle::CreateLogo(content->transform(), {0.0f, 260.0f}, 760.0f);
    screen->LoadingBar = UiStyle::CreateLoadingBar(content->transform(), {720.0f, 64.0f}, {0.0f, -420.0f});
    screen->txtPercent = UiStyle::CreateTitle("Percent", content->transform(), "", 54, {900.0f, 90.0f},
                                              {0.0f, -520.0f}, sky::Color::White());
    screen->curve = LoadingCurve;
    // Item and animation both start in the closed state; Load opens the screen through Show.
    item->SetState(false);
    ani->isShow = false;
    return screen;
}

std::string PopupLoadScene::Target() const {
    return asyncOperation && !asyncOperation->IsDiscarded() ? asyncOperation->sceneName() : std::string();
}

// Follows the routine, not the operation, so it turns false once activation has been allowed.
bool PopupLoadScene::IsLoading() const { return IE_LOAD.IsRunning(); }

void PopupLoadScene::Load(Game::Core::SceneType scene) {
    sky::Time::SetTimeScale(1.0f);
    BasePopup::Show();
    VMSDK::MrecController::Instance().Clear();
    strLoading = sky::Localization::Get().Translate("_loading");
    // A newer request replaces the running one: its target never activates.
    if (IE_LOAD.IsRunning()) StopRoutine(IE_LOAD);
    // Stopping the routine is not enough if it has already ended and allowed activation while its
    // operation is unfinished; this takes that permission back.
    if (asyncOperation && !asyncOperation->isDone()) asyncOperation->SetAllowSceneActivation(false);
    IE_LOAD = StartRoutine("LoadYourAsyncScene", LoadYourAsyncScene(scene));
}

sky::Routine PopupLoadScene::LoadYourAsyncScene(Game::Core::SceneType scene) {
    co_await sky::EndOfFrame();
    asyncOperation = sky::SceneManager::Get().LoadSceneAsync(SupportFunction::GetSceneName(scene), false);
    float time = 0.0f;
    // The test comes before the step, so the last pass goes beyond 1: with timeLoad 2 and frames
    // of 0.5 s the fractions are 0.25, 0.5, 0.75, 1.0 and 1.25. A curve has to accept such input;
    // without one the value is capped at 1.
    while (time <= timeLoad) {
        // Set again on each pass, so a state chosen elsewhere during the load is overwritten.
        if (auto* manager = Game::Core::MGameManager::Instance()) manager->SetState(Game::Core::GameState::Setup);
        time += sky::Time::unscaledDeltaTime();
        const float fraction = timeLoad > 0.0f ? time / timeLoad : 1.0f;
        progressValue = curve ? curve(fraction) : std::fmin(fraction, 1.0f);
        UiStyle::SetBarFill(LoadingBar.get(), progressValue);
        if (auto* text = txtPercent.get()) {
            text->SetText(strLoading + "..." + std::to_string(static_cast<int>(progressValue * 100.0f)) + "%");
        }
        co_await sky::EndOfFrame();
    }
    if (asyncOperation) asyncOperation->SetAllowSceneActivation(true);
}

}  // namespace Game::UI::Popup
