/*
 * Shows and hides a busy overlay and runs its timed variants as routines on real time. Show raises
 * the panel and restarts the dot animation, while Hide lowers it and cancels whatever is pending.
 * Both change m_generation, the counter by which a timed hide can tell whether the overlay it was
 * meant for is still the current one. The static calls forward to the singleton and do nothing
 * when there is none.
 */
#include "game/ui/popup/PopupLoading.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/UiStyle.h"

namespace Game::UI::Popup {

namespace {
constexpr double kDotSeconds = 0.2;
constexpr sky::Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
}  // namespace

PopupLoading* PopupLoading::Create(sky::Transform* parent) {
    sky::GameObject* obj = sky::GameObject::Create("PopupLoading", parent);
    auto* overlay = obj->AddComponent<PopupLoading>();
    // Over every screen and the scene-loading screen; the ad itself is drawn above all canvases.
    sky::Canvas* canvas = sky::UiBuilder::CreateCanvas("LoadingCanvas", 600);
    canvas->transform()->SetParent(obj->transform(), false);
    sky::Image* dim = sky::UiBuilder::CreateImage("Panel", canvas->transform(), kDim, {0.0f, 0.0f});
    dim->rectTransform()->StretchToParent();
    sky::Image* card = UiStyle::CreatePanel("Card", dim->transform(), {560.0f, 150.0f}, {0.0f, 0.0f}, UiStyle::kInk);
    overlay->txtLoading = UiStyle::CreateTitle("Text", card->transform(), "", 52, {520.0f, 110.0f}, {0.0f, 0.0f},
                                               sky::Color::White());
    // The panel is the dimmed image with the card as its child, so one switch hides both. The
    // component sits on the parent object, which stays active when the panel goes off.
    overlay->panel = dim->gameObject();
    dim->gameObject()->SetActive(false);
    return overlay;
}

std::string PopupLoading::StrLoad() const { return sky::Localization::Get().Translate("_loading"); }

bool PopupLoading::IsShowing() const {
    const sky::GameObject* p = panel.get();
    return p != nullptr && p->activeSelf();
}

void PopupLoading::Show() {
    ++m_generation;
    if (sky::GameObject* p = panel.get()) p->SetActive(true);
    if (txtLoading.get() != nullptr) {
        // Ends the earlier dot loop first, so a repeated Show starts again at one dot with a
        // single loop writing the text.
        StopRoutine("IE_LOADING");
        StartRoutine("IE_LOADING", IE_LOADING());
    }
}

void PopupLoading::Hide() {
    HidePanel();
    // Also cancels a pending DelayShow or DelayHide.
    StopAllRoutines();
}

void PopupLoading::HidePanel() {
    ++m_generation;
    if (sky::GameObject* p = panel.get()) p->SetActive(false);
    StopRoutine("IE_LOADING");
}

// The overlay rises at once and just the action waits. Nothing here lowers it afterwards; that is
// left to the action or a later call.
void PopupLoading::DelayShow(std::function<void()> action) {
    Show();
    StartRoutine("IE_DelayShow", IE_DelayShow(std::move(action)));
}

void PopupLoading::DelayHide(std::function<void()> action) { StartRoutine("IE_DelayHide", IE_DelayHide(std::move(action))); }

void PopupLoading::ShowBusy() {
    if (auto* loading = Instance()) loading->Show();
}

void PopupLoading::HideBusy() {
    if (auto* loading = Instance()) loading->Hide();
}

void PopupLoading::HideBusyAfter(double realSeconds) {
    if (auto* loading = Instance()) loading->HideAfter(realSeconds);
}

// The generation is read now, not when the wait ends. If Show made it 1 and a second Show makes it
// 2 during the wait, the routine compares 1 with 2 and leaves the overlay up.
void PopupLoading::HideAfter(double realSeconds) { StartRoutine("IE_HideAfter", IE_HideAfter(m_generation, realSeconds)); }

sky::Routine PopupLoading::IE_LOADING() {
    const std::string base = StrLoad();
    // Runs until stopped, with the dots going 1, 2, 3, 1: 3 % 3 + 1 is 1 again.
    for (int dots = 1;; dots = dots % 3 + 1) {
        if (sky::Text* text = txtLoading.get()) text->SetText(base + std::string(static_cast<size_t>(dots), '.'));
        co_await sky::WaitRealSeconds(kDotSeconds);
    }
}

sky::Routine PopupLoading::IE_DelayShow(std::function<void()> action) {
    co_await sky::WaitRealSeconds(delayShowTime);
    if (action) action();
}

sky::Routine PopupLoading::IE_DelayHide(std::function<void()> action) {
    co_await sky::WaitRealSeconds(delayHideTime);
    // Lowers the panel before the action runs, so an action that calls Show leaves the overlay up.
    // There is no generation test here, unlike in IE_HideAfter.
    HidePanel();
    if (action) action();
}

sky::Routine PopupLoading::IE_HideAfter(int generation, double seconds) {
    co_await sky::WaitRealSeconds(seconds);
    if (generation == m_generation) HidePanel();
}

}  // namespace Game::UI::Popup
