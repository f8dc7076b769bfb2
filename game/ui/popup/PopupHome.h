#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class Button;
class GameObject;
class Image;
class Transform;
}  // namespace sky

namespace Game::UI::Popup {

class TitleCurrency;

// The hub of the home scene: one button per screen, badges where something waits, a showcase
// fighter and the start-up chain that opens the monthly pass, the daily gift, the daily
// challenge and the fighter sale, one after another, each time the screen is shown.
class PopupHome : public BasePopup {
public:
    // Badges.
    sky::Ref<sky::GameObject> notifFighter, notifTask, notifSpin, notifVip, notifLuckyBox, notifMoreGift,
        notifTransfrom, notifDailyGift;
    // Buttons shown by progress and offers.
    sky::Ref<sky::GameObject> btnOffer, btnRaid, btnMonthly;
    sky::Ref<sky::Button> btnPlay;
    sky::Ref<TitleCurrency> title;
    sky::Ref<sky::Image> imgFighter;

    static PopupHome* Create(sky::Transform* parent);

    // The level the campaign map will offer next (0-based).
    int PlayLevel() const;

    void _OnClick_Play();
    void _OnClick_Setting();
    void _OnClick_Free();
    void _OnClick_DailyGift();
    void _OnClick_Inventory();
    void _OnClick_LuckyBox();
    void _OnCLick_MoreGift();
    void _OnClick_TransformerCard();
    void _OnClick_RaidBoss();
    void _OnClick_Vip();
    void _OnClick_MonthlyPass();
    void _OnClick_Offer();
    void _OnClick_Shop();
    void _OnClick_Spin();
    void _OnClick_Fighter();
    void _OnClick_Task();

    void CheckNotfi();
    void CheckButton();
    // Starts the start-up chain again (a chain already running is replaced, never doubled).
    void CheckShowOtherPopup();
    void TurnOffBtnOffer();
    bool IsChainRunning() const;
    // Shows of the chain's popups in this show, for the chain's order.
    int chainStep = 0;

    void Start() override;
    void Update() override;

protected:
    void UpdateState() override;

private:
    // Opens a screen of the home scene; a screen the scene has not got is logged and nothing
    // changes, so the home screen stays up.
    void Go(PopupType type, bool hideHome);
    sky::Routine StartupChain();
    float m_time = 0.0f;
};

}  // namespace Game::UI::Popup
