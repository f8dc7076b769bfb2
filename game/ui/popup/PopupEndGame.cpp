/*
 * Fills the end-of-level popup from the game manager and the gameplay state, may start one
 * tutorial, and passes the player's choice back to the manager. UpdateState does the filling and
 * opens the buttons for use. The four button handlers all go through TakeLeave, which lets one of
 * them through for each refresh. The tutorial callbacks mark a lesson as done in the save, which
 * BeginTutorial reads at the next level end.
 */
#include "game/ui/popup/PopupEndGame.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameplayControl.h"
#include "game/core/MGameManager.h"
#include "game/data/BossData.h"
#include "game/save/PlayerSave.h"
#include "game/ui/popup/PopupManager.h"

namespace Game::UI::Popup {

namespace {

void SetAll(const std::vector<sky::Ref<sky::GameObject>>& objs, bool active) {
    for (const auto& ref : objs) {
        if (sky::GameObject* obj = ref.get()) obj->SetActive(active);
    }
}

void SetText(const sky::Ref<sky::Text>& text, const std::string& value) {
    if (sky::Text* t = text.get()) t->SetText(value);
}

}  // namespace

void PopupEndGame::UpdateState() {
    // The same popup can serve many levels, so the lock of the last one is lifted here. Otherwise
    // no button would work after the first use.
    m_left = false;
    const auto* manager = Game::Core::MGameManager::Instance();
    const auto* gameplay = Game::Core::GameplayControl::Instance();
    // Whatever is not a win shows as a defeat, including a missing manager.
    const bool isWin = manager != nullptr && manager->State() == Game::Core::GameState::Win;
    SetAll(objsOfWin, isWin);
    SetAll(objsOfLose, !isWin);

    SetText(txtScore, sky::Format::Grouped(static_cast<int64_t>(gameplay != nullptr ? gameplay->Score() : 0)));
    SetText(txtCoin, sky::Format::Grouped(static_cast<int64_t>(gameplay != nullptr ? gameplay->CoinEndGame() : 0)));

    const bool earnGem = manager != nullptr && manager->IsEarnGem();
    if (sky::GameObject* obj = objBouns.get()) obj->SetActive(earnGem);
    if (sky::GameObject* obj = objGem.get()) obj->SetActive(earnGem);
    // Without a gem reward the old text may stay, because its objects were just hidden. Inside the
    // branch manager can't be null, as earnGem is false without it.
    if (earnGem) {
        const auto* bosses = Game::Data::BossData::Asset.Value();
        const int gems = bosses != nullptr ? bosses->GetBoss(manager->BossID()).GemReward(manager->Difficult()) : 0;
        SetText(txtGem, std::to_string(gems));
    }
    BeginTutorial(isWin);
}

// Starts at most one tutorial. After a defeat the replay lesson comes first, and the upgrade
// lesson has to wait until the replay one is marked done.
void PopupEndGame::BeginTutorial(bool isWin) {
    // An offer on top of the popup has the player's attention first.
    if (auto* popups = PopupManager::Instance();
        popups != nullptr && (popups->IsShow(PopupType::Offer) || popups->IsShow(PopupType::Donate))) {
        return;
    }
    const auto* save = Game::Save::PlayerSave::Instance();
    if (save == nullptr) return;
    Tovrin::Collection::GameTutorial::TutorialControl* tutorial = nullptr;
    if (isWin) {
        if (!save->TutorialNextlevel()) tutorial = tutNextLevel.get();
    } else if (!save->TutorialReplay()) {
        tutorial = tutReplay.get();
    } else if (!save->TutorialUpgrade()) {
        tutorial = tutUpgrade.get();
    }
    if (tutorial != nullptr) tutorial->Begin();
}

void PopupEndGame::_OnCompleted_NextLevel() {
    if (auto* save = Game::Save::PlayerSave::Instance()) save->SetTutorialNextlevel(true);
}

void PopupEndGame::_OnCompleted_Replay() {
    if (auto* save = Game::Save::PlayerSave::Instance()) save->SetTutorialReplay(true);
}

// The lock is set before the caller acts, so a second tap during the change of level is refused. A
// result of true also promises that the manager exists, which is why the handlers call it without
// a test of their own.
bool PopupEndGame::TakeLeave() {
    if (m_left || !IsShow()) return false;
    m_left = true;
    SoundWhenClick();
    return Game::Core::MGameManager::Instance() != nullptr;
}

void PopupEndGame::_OnClick_Next() {
    if (TakeLeave()) Game::Core::MGameManager::Instance()->NextLevel();
}

void PopupEndGame::_OnClick_Replay() {
    if (TakeLeave()) Game::Core::MGameManager::Instance()->Replay();
}

void PopupEndGame::_OnClick_Upgrade() {
    if (TakeLeave()) Game::Core::MGameManager::Instance()->UpgradeFighter();
}

void PopupEndGame::_OnClick_Home() {
    if (TakeLeave()) Game::Core::MGameManager::Instance()->OnBackHome();
}

}  // namespace Game::UI::Popup
