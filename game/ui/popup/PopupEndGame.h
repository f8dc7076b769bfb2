#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/collection/TutorialControl.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class GameObject;
class Text;
}  // namespace sky

namespace Game::UI::Popup {

// The end of a campaign, boss or test-wave level: victory or defeat, the score, the coins paid
// (and the gems of a first boss clear) and the ways on: next level, replay, upgrade, home.
class PopupEndGame : public BasePopup {
public:
    // The first wins and losses point at the way on.
    sky::Ref<Tovrin::Collection::GameTutorial::TutorialControl> tutNextLevel;
    sky::Ref<Tovrin::Collection::GameTutorial::TutorialControl> tutUpgrade;
    sky::Ref<Tovrin::Collection::GameTutorial::TutorialControl> tutReplay;
    sky::Ref<sky::Text> txtScore;
    sky::Ref<sky::Text> txtCoin;
    sky::Ref<sky::Text> txtGem;
    sky::Ref<sky::GameObject> objBouns;
    sky::Ref<sky::GameObject> objGem;
    std::vector<sky::Ref<sky::GameObject>> objsOfWin;
    std::vector<sky::Ref<sky::GameObject>> objsOfLose;

    void _OnCompleted_NextLevel();
    void _OnCompleted_Replay();

    void _OnClick_Next();
    void _OnClick_Replay();
    void _OnClick_Upgrade();
    void _OnClick_Home();

protected:
    void UpdateState() override;

private:
    // The level is left once: a second tap on any of the four buttons does nothing.
    bool TakeLeave();
    void BeginTutorial(bool isWin);

    bool m_left = false;
};

}  // namespace Game::UI::Popup
