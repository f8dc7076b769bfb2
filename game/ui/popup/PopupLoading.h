#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/collection/Singleton.h"

namespace sky {
class GameObject;
class Text;
}  // namespace sky

namespace Game::UI::Popup {

// The busy overlay: a dimmed screen with a "Loading..." line whose dots run on real time, shown
// while the ad front waits for an ad to come up. It lives on the kept ads object, so an overlay
// raised just before a scene change is still the one taken down after it.
class PopupLoading : public Tovrin::Collection::Singleton<PopupLoading> {
public:
    float delayShowTime = 1.0f;
    float delayHideTime = 1.0f;
    sky::Ref<sky::GameObject> panel;
    sky::Ref<sky::Text> txtLoading;

    // Builds the overlay (hidden) under `parent`.
    static PopupLoading* Create(sky::Transform* parent);

    std::string StrLoad() const;
    bool IsShowing() const;

    void Show();
    void Hide();
    // Shows, then runs `action` after delayShowTime real seconds (a Hide meanwhile cancels it).
    void DelayShow(std::function<void()> action);
    // After delayHideTime real seconds hides, then runs `action`.
    void DelayHide(std::function<void()> action);
    // Hides after `realSeconds`, unless the overlay was shown again meanwhile.
    void HideAfter(double realSeconds);
    // The same on the overlay when there is one (a scene started on its own has none).
    static void ShowBusy();
    static void HideBusy();
    static void HideBusyAfter(double realSeconds);

private:
    // Hides without stopping the routine that asks (a routine must not stop itself).
    void HidePanel();
    sky::Routine IE_LOADING();
    sky::Routine IE_DelayShow(std::function<void()> action);
    sky::Routine IE_DelayHide(std::function<void()> action);
    sky::Routine IE_HideAfter(int generation, double seconds);

    int m_generation = 0;
};

}  // namespace Game::UI::Popup
