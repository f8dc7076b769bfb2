#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/data/AchievementData.h"
#include "game/data/DailyCommissionData.h"
#include "game/data/GoToType.h"
#include "game/data/ItemValue.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class Button;
class GameObject;
class LocalizedText;
class Text;
class Transform;
}  // namespace sky

namespace Game::UI {
class ButtonColorControl;
class ItemCountShow;
class ProgressBar;
}  // namespace Game::UI

namespace Game::UI::Popup {

// The one button of a quest row: "go" to where the goal is pursued, "_get" to claim, "_claimed".
class ButtonTaskProgress : public sky::Behaviour {
public:
    ButtonTaskProgress() { m_receivesUpdates = false; }
    sky::Ref<ButtonColorControl> color;
    sky::Ref<sky::LocalizedText> localize;
    sky::Ref<sky::Button> button;
    std::function<void()> OnClaim;
    Game::Data::GoToType goTo = Game::Data::GoToType::None;
    bool isEnough = false;

    void Init(Game::Data::GoToType destination, bool isClaimed, bool enough);
    void _OnClick();
    void GoTo();
    void SetClaimed();
    void SetClaim();
    void SetGoTo();
    void ClaimGift();
    void AutoClaim();
    // The label's term now.
    std::string Term() const;
    bool Interactable() const;
};

// What the achievement and commission rows share: goal text, progress, reward and the button.
class BaseFrameTask : public sky::Behaviour {
public:
    BaseFrameTask() { m_receivesUpdates = false; }
    sky::Ref<sky::LocalizedText> locTerm;
    sky::Ref<ProgressBar> progressBar;
    sky::Ref<ItemCountShow> item;
    sky::Ref<ButtonTaskProgress> btnTask;
    std::function<void()> onClaimCallBack;
    Game::Data::ItemValue itemValue;
    Game::Data::GoToType goTo = Game::Data::GoToType::None;
    bool isEnough = false;
    bool isClaimed = false;
    bool isAutoClaim = false;

    void AddCallBack(std::function<void()> callBack);
    virtual void UpdateState();
    virtual void OnClaim();
    virtual void AutoClaim();

protected:
    // Draws the reward and the button from the fields the row has just set.
    void DrawCommon(int current, int target);
};

class FrameAchievement : public BaseFrameTask {
public:
    Game::Data::AchievementType type = Game::Data::AchievementType::KillEnemy;
    Game::Data::AchievementInfo info;

    void Inito(Game::Data::AchievementType kind);
    void UpdateState() override;
    void OnClaim() override;
    void AutoClaim() override;
};

class FrameDailyCommission : public BaseFrameTask {
public:
    Game::Data::DailyCommissionType type = Game::Data::DailyCommissionType::PlayIn30Mins;
    Game::Data::DailyCommissionInfo info;

    void Inito(Game::Data::DailyCommissionType kind);
    void UpdateState() override;
    void OnClaim() override;
    // The progress shown: whole minutes for the play-time kinds.
    static int Progress(Game::Data::DailyCommissionType kind, int stored);
};

// A milestone of the day: rewards for a number of commissions claimed today.
class FrameTaskProgress : public sky::Behaviour {
public:
    FrameTaskProgress() { m_receivesUpdates = false; }
    sky::Ref<sky::Transform> parent;
    sky::Ref<ButtonTaskProgress> btnTask;
    sky::Ref<sky::LocalizedText> txtCount;
    std::string termCount = "task_milestone_count";
    int count = 0;
    std::vector<Game::Data::ItemValue> items;

    void Init(const Game::Data::DailyCommissionTask& task);
    void UpdateState();
    void OnClaim();
};

// A page of the quest screen; built on first activation, redrawn on every activation.
class TaskTab : public sky::Behaviour {
public:
    TaskTab() { m_receivesUpdates = false; }
    sky::Ref<sky::GameObject> page;
    sky::Ref<sky::GameObject> objNotif;
    sky::Ref<ButtonColorControl> btnColor;
    sky::Ref<sky::Button> btnClaimAll;
    bool isInited = false;

    virtual void Active();
    virtual void Deactive();
    virtual void Inito() { isInited = true; }
    virtual void UpdateState() {}
    virtual void _OnClick_ClaimAll() = 0;

protected:
    void DrawClaimAll(bool done);
};

class TabAchievement : public TaskTab {
public:
    sky::Ref<sky::Transform> parent;
    std::vector<sky::Ref<FrameAchievement>> tasks;

    void Inito() override;
    void UpdateState() override;
    void _OnClick_ClaimAll() override;
};

class TabDailyCommission : public TaskTab {
public:
    sky::Ref<sky::Transform> taskParent;
    sky::Ref<sky::Transform> taskProParent;
    std::vector<sky::Ref<FrameDailyCommission>> tasks;
    std::vector<sky::Ref<FrameTaskProgress>> taksPrgs;

    void Inito() override;
    void UpdateState() override;
    void _OnClick_ClaimAll() override;
};

// The quest screen: today's commissions and the permanent achievements.
class PopupTask : public BasePopup {
public:
    // Tab 0, shown first, is the day's commissions.
    std::vector<sky::Ref<TaskTab>> tabs;
    std::vector<sky::Ref<ButtonColorControl>> tabButtons;
    int currentTab = -1;

    static PopupTask* Create(sky::Transform* parent);

    void ShowTab(int index);
    void _OnClick_Close() override;
    TabDailyCommission* Commissions() const;
    TabAchievement* Achievements() const;

protected:
    void UpdateState() override;
};

}  // namespace Game::UI::Popup
