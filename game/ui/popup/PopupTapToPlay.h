#pragma once

#include "engine/core/Object.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class Text;
class Transform;
}  // namespace sky

namespace Game::UI::Popup {

// The first screen of the home scene. On a fresh launch it waits for a tap (a new player goes
// straight into the first level); back from a level it carries out the game manager's back-home
// request.
class PopupTapToPlay : public BasePopup {
public:
    sky::Ref<sky::Text> txtTap;

    static PopupTapToPlay* Create(sky::Transform* parent);

    void Start() override;
    void Update() override;

    void _OnClick_Start();
    void CheckNextAction();

private:
    float m_pulse = 0.0f;
};

}  // namespace Game::UI::Popup
