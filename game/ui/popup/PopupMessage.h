#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class LocalizedText;
class Transform;
}

namespace Game::UI::Popup {

enum class MessageType {
    NotEnoughLevelUpgradeFighter = 0,
    NotEnoughLevelBuyFighter = 1,
    NotEnoughLevelRaid = 2,
    NotEnoughLevelBoss = 3,
    NotEnoughLevelEndless = 4,
    LockedLevel = 5,
    ComingSoon = 6,
    NotEnoughLevel = 7,
    PassPreDifficult = 8,
    FighterUnlockRequired = 9,
};

struct MessageTerm {
    MessageType Type = MessageType::ComingSoon;
    std::string Term;
};

// A short toast: a title for its kind with a coloured value in it, closing by itself.
class PopupMessage : public BasePopup {
public:
    std::vector<MessageTerm> terms;
    sky::Color valueColor = sky::Color::White();
    float timeAutoHide = 2.0f;
    sky::Ref<sky::LocalizedText> locTitle;

    static PopupMessage* Create(sky::Transform* parent);

    using BasePopup::Show;
    void Show(MessageType kind, int value);
    // The title's term now.
    std::string Term() const;
    std::string Shown() const;

protected:
    void UpdateState() override;
};

}  // namespace Game::UI::Popup
