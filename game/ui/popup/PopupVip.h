#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/data/ItemValue.h"
#include "game/data/VipData.h"
#include "game/ui/Widgets.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class Button;
class GameObject;
class HorizontalScrollSnap;
class Image;
class LocalizedText;
class Text;
class Transform;
}  // namespace sky

namespace Game::UI::Popup {
class PopupVip;
}

namespace Game::UI {

// One benefit line of a VIP page: its text term with the value in green.
class TextBenefitLocalize : public sky::Behaviour {
public:
    TextBenefitLocalize() { m_receivesUpdates = false; }
    sky::Ref<sky::LocalizedText> txtSelf;

    static TextBenefitLocalize* Create(sky::Transform* parent, sky::Vec2 size, sky::Vec2 position);
    void SetBenefitText(const std::string& term, float value, bool isPercent);
    // The value as the line shows it: 0.2 as a percent reads 20%, 2 reads 2.
    static std::string FormatValue(float value, bool isPercent);
};

// The glow turning behind a VIP badge.
class VipBadgeGlow : public sky::Behaviour {
public:
    float degreesPerSecond = 40.0f;
    void Update() override;
    // The badge effect a VIP level names, under the badge's holder: the template of that name when
    // the scene defines one, else turning rays.
    static sky::GameObject* Create(const std::string& effect, sky::Transform* badge, int level);
};

// One page of the VIP ladder: the level's badge, requirement, one-time rewards, benefits and the
// claim button.
class FrameVip : public sky::Behaviour {
public:
    FrameVip() { m_receivesUpdates = false; }

    ItemCustomConfig config;
    std::vector<sky::Ref<sky::GameObject>> notes;
    sky::Ref<sky::Image> imgVip;
    sky::Ref<sky::Text> txtName;
    sky::Ref<ProgressBar> progressBar;
    sky::Ref<sky::Transform> rewardParent;
    sky::Ref<sky::Transform> benefitParent;
    sky::Ref<ButtonColorControl> btnColor;
    sky::Ref<sky::Button> btnClaim;
    sky::Ref<sky::LocalizedText> locClaim;
    sky::Ref<Game::UI::Popup::PopupVip> popupVip;
    int id = 0;
    int vipPointRequire = 0;
    std::vector<Game::Data::ItemValue> items;
    std::function<void()> onClaim;

    int Id() const { return id; }
    const std::vector<Game::Data::ItemValue>& Items() const { return items; }

    static FrameVip* Create(sky::Transform* parent, sky::Vec2 size);
    void Inito(const Game::Data::VipInfo& info, Game::UI::Popup::PopupVip* popup);
    void UpdateState();
    void _OnClick();
};

// The header of the VIP screen: the player's level and the points the page's level still needs.
class FrameMyVip : public sky::Behaviour {
public:
    FrameMyVip() { m_receivesUpdates = false; }

    sky::Ref<sky::Image> imgVip;
    sky::Ref<sky::GameObject> objNeedMoreVP;
    sky::Ref<sky::LocalizedText> paramCurrentVip;
    sky::Ref<sky::LocalizedText> paramNeed;
    sky::Ref<sky::LocalizedText> paramVip;
    sky::Color txtVipColor = sky::Color::White();
    sky::Ref<sky::GameObject> currentVipEffect;

    static FrameMyVip* Create(sky::Transform* parent, sky::Vec2 position);
    void ReCheck(int level);
    void _OnClick_Shop();
    // The points the player still lacks to reach a level: reaching takes strictly more points
    // than the level asks for, so one more than the difference; 0 once reached.
    static int PointsStillNeeded(int level);
};

}  // namespace Game::UI

namespace Game::UI::Popup {

// The VIP ladder: one page per level from 1 up, paged sideways, with the header above.
class PopupVip : public BasePopup {
public:
    sky::Ref<Game::UI::FrameMyVip> myVip;
    sky::Ref<sky::Transform> frameVipParent;
    sky::Ref<sky::HorizontalScrollSnap> scrollSnap;
    std::vector<sky::Ref<Game::UI::FrameVip>> frameVips;
    int currentVip = 0;

    static PopupVip* Create(sky::Transform* parent);

    void _OnClick_Close() override;
    void _OnClick_Next();
    void _OnClick_Prev();
    void _OnValueChanged(int page);
    void UpdateMyVip();
    void ClaimAllVip(int targetId);
    std::vector<Game::Data::ItemValue> GetAllItems(int start, int end) const;
    int PageCount() const { return static_cast<int>(frameVips.size()); }
    // Redraws every page and the header from the save.
    void Refresh() { UpdateState(); }

protected:
    void Init() override;
    void UpdateState() override;

private:
    void GoToPage();
};

}  // namespace Game::UI::Popup
