#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace sky {
class Image;
class LoadOperation;
class RectTransform;
class Text;
class Transform;
}  // namespace sky

namespace Game::UI::Popup {

// The loading screen of the begin scene: loads the home scene in the background behind the logo
// and a progress bar, and lifts the ad front's launch block on the way. The bar runs on real
// time, so nothing that stops the game clock can hold the launch.
class PopupLoadingBegin : public sky::Behaviour {
public:
    float timeLoading = 2.0f;
    // The bar tenth at which the app-open block is lifted (2: the bar at 20 %).
    float timeOpenADS = 2.0f;
    sky::Ref<sky::RectTransform> spinLogo;
    std::string a_idle = "idle";
    std::string a_action = "action";
    sky::Ref<sky::Image> imgFill;
    sky::Ref<sky::Text> txtLoading;
    std::function<float(float)> curve;
    bool isShowADS = true;
    std::string strLoading;

    // Builds the screen under the begin scene's root.
    static PopupLoadingBegin* Create(sky::Transform* parent);

    float Fill() const { return m_fill; }
    // The animation the logo is playing: a_action first, a_idle from 2 s on.
    const std::string& LogoAnimation() const { return m_logoTime < kActionSeconds ? a_action : a_idle; }

    void Start() override;
    void Update() override;

    void LoadOpenADS();
    void LoadScene();

private:
    static constexpr float kActionSeconds = 2.0f;

    sky::Routine IE_Loading();

    float m_fill = 0.0f;
    float m_logoTime = 0.0f;
    sky::RoutineHandle courotineLoadValue;
    std::shared_ptr<sky::LoadOperation> asyncOperation;
};

}  // namespace Game::UI::Popup
