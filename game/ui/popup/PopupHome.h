#pragma once

#include "engine/core/Object.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class Button;
class Image;
class Text;
class Transform;
}  // namespace sky

namespace Game::UI::Popup {

// The home screen: the player's coins and gems and the Play button of the next campaign level.
class PopupHome : public BasePopup {
public:
    sky::Ref<sky::Text> txtCoin;
    sky::Ref<sky::Text> txtGem;
    sky::Ref<sky::Text> txtLevel;
    sky::Ref<sky::Button> btnPlay;
    sky::Ref<sky::Image> imgFighter;

    static PopupHome* Create(sky::Transform* parent);

    // The level the Play button starts (0-based).
    int PlayLevel() const;

    void _OnClick_Play();
    // Redraws the coin and gem counters from the player save.
    void RefreshCounters();
    void Update() override;

protected:
    void UpdateState() override;

private:
    float m_time = 0.0f;
};

}  // namespace Game::UI::Popup
