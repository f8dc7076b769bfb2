#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class Image;
class Text;
class Transform;
}  // namespace sky

namespace Game::UI::Popup {

// Promotes the one game the remote configuration names, every third level end until the player
// downloads it. The remote switch turns it off.
class PopupPushGame : public BasePopup {
public:
    static constexpr const char* KEY_PUSH = "PushGame";
    static constexpr const char* KEY_COUNT = "CountPushAndroid";

    sky::Ref<sky::Image> icon;
    sky::Ref<sky::Text> txtName;

    static PopupPushGame* Create(sky::Transform* parent);

    void CheckShow() override;
    void _OnClick_Download();

    static bool Pushed();
    static int Count();

protected:
    void UpdateState() override;

private:
    uint64_t m_iconRequest = 0;
};

}  // namespace Game::UI::Popup
