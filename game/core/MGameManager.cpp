#include "game/core/MGameManager.h"

#include <algorithm>

#include "game/save/PlayerSave.h"

namespace Game::Core {

using Game::Data::ItemType;

bool MGameManager::IsNewLevel() const {
    const auto* save = Game::Save::PlayerSave::Instance();
    if (save == nullptr) return true;
    if (mode == GameMode::Boss) return !save->Boss_CheckPassed(bossID, difficult);
    return !save->Level_CheckPassed(level, difficult);
}

int MGameManager::RewardCoin() const { return 0; }
int MGameManager::RewardCoinBoss() const { return 0; }
int MGameManager::RevivalCoin() const { return 0; }
int MGameManager::RevivalGem() const { return 0; }

void MGameManager::ChooseGameMode(GameMode newMode, Game::Data::DifficultType newDifficult, int) {
    mode = newMode;
    difficult = newDifficult;
}

void MGameManager::StartGame() { state = GameState::Setup; }

void MGameManager::TestFighter(int idFighter, bool isSkin) {
    ChooseGameMode(GameMode::TestFighter, Game::Data::DifficultType::Normal, -1);
    isTestOutfit = isSkin;
    startFighterId = idFighter;
    StartGame();
}

void MGameManager::UseItem(ItemType type) {
    if (!usedItems) usedItems.emplace();
    if (std::find(usedItems->begin(), usedItems->end(), type) == usedItems->end()) usedItems->push_back(type);
}

void MGameManager::RemoveItem(ItemType type) {
    if (!usedItems) return;
    auto it = std::find(usedItems->begin(), usedItems->end(), type);
    if (it != usedItems->end()) usedItems->erase(it);
}

void MGameManager::ClearUsed() {
    if (usedItems) usedItems->clear();
}

bool MGameManager::CheckIfItemBeUsed(ItemType type) const {
    return usedItems && std::find(usedItems->begin(), usedItems->end(), type) != usedItems->end();
}

int MGameManager::GetStartFighter() const {
    constexpr ItemType kRising[] = {ItemType::Fighter2, ItemType::Fighter3, ItemType::Fighter4,
                                    ItemType::Fighter5, ItemType::Fighter6, ItemType::Fighter7};
    for (int i = 0; i < 6; ++i) {
        if (CheckIfItemBeUsed(kRising[i])) return i + 1;
    }
    return 0;
}

void MGameManager::RemoveStartFighter() {
    constexpr ItemType kFalling[] = {ItemType::Fighter7, ItemType::Fighter6, ItemType::Fighter5,
                                     ItemType::Fighter4, ItemType::Fighter3, ItemType::Fighter2};
    for (ItemType type : kFalling) {
        if (CheckIfItemBeUsed(type)) {
            RemoveItem(type);
            return;
        }
    }
    RemoveItem(ItemType::Fighter1);
}

void MGameManager::NextLevel() {
    backHome = BackHomeType::NextLevel;
    OnBackHome();
}
void MGameManager::Replay() {
    backHome = BackHomeType::Replay;
    OnBackHome();
}
void MGameManager::UpgradeFighter() {
    backHome = BackHomeType::UpgradeFighter;
    OnBackHome();
}
void MGameManager::DailyChallenger() {
    backHome = BackHomeType::DailyChallenger;
    OnBackHome();
}

void MGameManager::OnBackHome() {
    ClearUsed();
    isBackHome = true;
    state = GameState::Setup;
    startFighterId = 0;
    isEarnGem = false;
    isTestOutfit = false;
}

void MGameManager::NextLevelSetup() {}
void MGameManager::ReplaySetup() {}
void MGameManager::AutoClickCampaign() {}
void MGameManager::AutoClickEndless() {}

}  // namespace Game::Core
