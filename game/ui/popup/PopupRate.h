#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class Button;
class GameObject;
class Transform;
}  // namespace sky

namespace Game::UI::Popup {

// The rating prompt after a won level: five stars, a thank-you, then the store page.
class PopupRate : public BasePopup {
public:
    static constexpr const char* KEY_RATE = "Rate";
    static constexpr const char* KEY_COUNT_ANDROID = "CountRateAndroid";
    static constexpr const char* KEY_FIRST_SHOW_RATE_ANDROID = "FirstShowRateAndroid";
    static constexpr double kThankSeconds = 2.0;

    sky::Ref<sky::GameObject> objRate;
    sky::Ref<sky::GameObject> objThankRate;
    // The lit stars, first to fifth.
    std::vector<sky::Ref<sky::GameObject>> stars;
    sky::Ref<sky::Button> btnClose;

    static PopupRate* Create(sky::Transform* parent);

    void CheckShow() override;
    void _OnClick_Rate(int _countStar);

    static bool Rated();
    static int Count();

protected:
    void UpdateState() override;

private:
    sky::Routine IE_ThankRate();
    bool m_rating = false;
};

}  // namespace Game::UI::Popup
