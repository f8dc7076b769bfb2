#pragma once

#include <vector>

#include "engine/anim/AnimationConnection.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/ItemValue.h"
#include "game/ui/Widgets.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class Button;
class GameObject;
class LocalizedText;
class RectTransform;
class SkeletonGraphic;
class Text;
class Transform;
struct AnimationEvent;
}  // namespace sky
namespace Game::UI {
class ItemCountShow;
}

namespace Game::UI::Popup {

enum class OpenType { Box = 0, Card = 1 };

// How a reward is drawn in the reward lists: the shared table's look for the kinds it names, and
// the item's own icon at its size for the rest (never another kind's pile).
Game::UI::ItemCustom RewardLook(Game::Data::ItemType type);

// The reveal shared by the lucky boxes and the card packs: the reward panel slides in, the box
// (or the card shuffle) drops onto its stage, the box bursts open and the rewards, the title and
// the claim button appear one after another. It only shows; the rewards are granted before.
class PopupOpenBox : public BasePopup {
public:
    static constexpr const char* REWARD_BOX = "_here_are_your_box_rewards";
    static constexpr const char* REWARD_CARD = "_you_got_transformer_card";
    static constexpr const char* aB_Idle = "idle";
    static constexpr const char* aB_Open = "open";
    static constexpr const char* eB_Action = "action";
    static constexpr const char* eB_Explore = "explore";
    static constexpr int kSkins = 5;

    sky::Ref<sky::SkeletonGraphic> spinBox;
    sky::Ref<sky::SkeletonGraphic> spinRandom;
    std::vector<sky::Ref<Game::UI::ItemCountShow>> itemsShow;
    std::vector<sky::Ref<sky::GameObject>> particlecAction;
    std::vector<sky::Ref<sky::GameObject>> particleExplore;
    sky::Ref<sky::LocalizedText> locTitle;
    sky::Ref<sky::RectTransform> rectPanel;
    sky::Ref<sky::RectTransform> rectBox;
    sky::Ref<sky::RectTransform> rectCard;
    sky::Ref<sky::Button> btnClaim;
    sky::Ref<sky::GameObject> txtTitle;
    sky::Ref<sky::GameObject> objGroup;

    OpenType openType = OpenType::Box;
    bool isBouns = false;
    std::vector<Game::Data::ItemValue> items;
    int skinId = 0;

    static PopupOpenBox* Create(sky::Transform* parent);

    void Show(const std::vector<Game::Data::ItemValue>& list, OpenType type, bool bonus, int skin);
    // Where the sequence is (for the screen's own checks and tests): 0 before the burst, 1 once
    // the rewards show, 2 with the claim button up.
    int Stage() const;

protected:
    void UpdateState() override;

private:
    void SetupItems();
    void SetOffObj();
    void Step_1();
    void Step_2();
    void Step_3();
    void OpenBox();
    void OpenCard();
    void HandleEvent_Box(const sky::AnimationEvent& e);
    void ShowReward();
    sky::Routine IE_Steps();
    sky::Routine IE_RandomCard();
    sky::Routine IE_ShowReward();

    sky::AnimationConnection m_boxEvents;
    bool m_subscribed = false;
};

}  // namespace Game::UI::Popup
