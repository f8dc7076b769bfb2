/*
 * Drives the launch screen: a routine loads the home scene with activation held back while a
 * real-time bar fills, and Update animates the logo on its own clock. Start resets the state and
 * must run before the routine, which reads strLoading and isShowADS. Part of the way along the bar
 * the routine clears the launch flag of the ad front, and at the end it allows the home scene to
 * activate.
 */
#include "game/ui/popup/PopupLoadingBegin.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/collection/RVDebug.h"
#include "game/collection/SceneType.h"
#include "game/collection/SupportFunction.h"
#include "game/services/AttributionTracking.h"
#include "game/services/QZ_Control.h"
#include "game/ui/UiStyle.h"
#include "game/ui/popup/LoadingCurve.h"

namespace Game::UI::Popup {

PopupLoadingBegin* PopupLoadingBegin::Create(sky::Transform* parent) {
    sky::GameObject* obj = sky::GameObject::Create("PopupLoadingBegin", parent);
    auto* screen = obj->AddComponent<PopupLoadingBegin>();
    sky::Canvas* canvas = sky::UiBuilder::CreateCanvas("LoadingCanvas", 10);
    canvas->transform()->SetParent(obj->transform(), false);
    sky::Transform* root = canvas->transform();
    UiStyle::CreateSpaceBackdrop(root, 3u);
    screen->spinLogo = UiStyle::CreateLogo(root, {0.0f, 300.0f}, 800.0f);
    screen->imgFill = UiStyle::CreateLoadingBar(root, {760.0f, 70.0f}, {0.0f, -440.0f});
    screen->txtLoading = UiStyle::CreateTitle("Loading", root, "", 56, {900.0f, 90.0f}, {0.0f, -545.0f},
                                              sky::Color::White());
    screen->curve = LoadingCurve;
    return screen;
}

void PopupLoadingBegin::Start() {
    isShowADS = true;
    UiStyle::SetBarFill(imgFill.get(), 0.0f);
    strLoading = sky::Localization::Get().Translate("_loading") + "...";
    m_logoTime = 0.0f;
    courotineLoadValue = StartRoutine("IE_Loading", IE_Loading());
}

void PopupLoadingBegin::Update() {
    // Counted before the null check, because LogoAnimation reads this time even when there is no
    // logo.
    m_logoTime += sky::Time::unscaledDeltaTime();
    sky::RectTransform* logo = spinLogo.get();
    if (logo == nullptr) return;
    // The entrance: a pop with a small overshoot; then a slow float.
    float scale = 1.0f;
    float lift = 0.0f;
    if (m_logoTime < kActionSeconds) {
        // The pop takes 0.7 s and then rests at full size until kActionSeconds. At 0.35 s, t is
        // 0.5 and the scale is 0.6 + 0.2 + 0.12 = 0.92; at t = 1 the sine is practically 0 and the
        // scale is 1.
        const float t = std::fmin(m_logoTime / 0.7f, 1.0f);
        scale = 0.6f + 0.4f * t + 0.12f * std::sin(t * 3.14159265f);
    } else {
        // Subtracting kActionSeconds starts the sine at 0, so the float begins without a jump. It
        // moves the logo up to 14 units either way.
        lift = 14.0f * std::sin((m_logoTime - kActionSeconds) * 2.0f);
    }
    logo->transform()->SetLocalScale({scale, scale, 1.0f});
    // The 300 is the height given to the logo in Create; change both together.
    logo->SetAnchoredPositionY(300.0f + lift);
}

sky::Routine PopupLoadingBegin::IE_Loading() {
    asyncOperation = sky::SceneManager::Get().LoadSceneAsync(SupportFunction::GetSceneName(Game::Core::SceneType::Home),
                                                            false);
    float time = 0.0f;
    // With ads removed the duration is set to 2 s whatever the field held, and the launch flag is
    // left untouched.
    if (VMSDK::QZ_Control::IsRemoveAds()) {
        timeLoading = 2.0f;
        isShowADS = false;
    }
    while (time <= timeLoading) {
        time += sky::Time::unscaledDeltaTime();
        const float fraction = timeLoading > 0.0f ? time / timeLoading : 1.0f;
        m_fill = curve ? curve(fraction) : std::fmin(fraction, 1.0f);
        UiStyle::SetBarFill(imgFill.get(), m_fill);
        if (auto* text = txtLoading.get()) {
            text->SetText(strLoading + std::to_string(static_cast<int>(m_fill * 100.0f)) + "%");
        }
        // The cast keeps whole tenths: a fill of 0.19 gives 1 and waits, 0.25 gives 2 and passes
        // the default threshold. Clearing isShowADS makes this happen once per run.
        if (isShowADS && static_cast<float>(static_cast<int>(m_fill * 10.0f)) >= timeOpenADS) {
            isShowADS = false;
            LoadOpenADS();
        }
        co_await sky::EndOfFrame();
    }
    LoadScene();
}

// Shows no ad itself; it logs and clears the flag.
void PopupLoadingBegin::LoadOpenADS() {
    RVDebug::Log("Show APP open ADS In Loading");
    VMSDK::QZ_Interface::Current().isJustLaunch = false;
}

void PopupLoadingBegin::LoadScene() {
    // The session start is logged before activation is allowed, while this screen's scene is still
    // in place.
    VMNetWork::AttributionTracking::LogSessionStart();
    if (asyncOperation) asyncOperation->SetAllowSceneActivation(true);
}

}  // namespace Game::UI::Popup
