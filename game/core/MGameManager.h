#pragma once

#include <optional>
#include <vector>

#include "game/collection/Singleton.h"
#include "game/core/BackHomeType.h"
#include "game/core/GameMode.h"
#include "game/core/GameState.h"
#include "game/data/DifficultType.h"
#include "game/data/ItemType.h"

namespace Game::Core {

// The run-wide game manager: which level is chosen or running, in which mode and difficulty,
// with which boss, start fighter and boosters, and what the player asked to do after the level.
// Kept across scene loads; nothing of it is stored.
class MGameManager : public Tovrin::Collection::Singleton<MGameManager> {
public:
    GameState State() const { return state; }
    void SetState(GameState value) { state = value; }
    GameMode Mode() const { return mode; }
    void SetMode(GameMode value) { mode = value; }
    Game::Data::DifficultType Difficult() const { return difficult; }
    void SetDifficult(Game::Data::DifficultType value) { difficult = value; }
    BackHomeType BackHome() const { return backHome; }
    void SetBackHome(BackHomeType value) { backHome = value; }
    int Level() const { return level; }
    void SetLevel(int value) { level = value; }
    int BossID() const { return bossID; }
    void SetBossID(int value) { bossID = value; }
    int StartFighterId() const { return startFighterId; }
    void SetStartFighterId(int value) { startFighterId = value; }
    bool IsEarnGem() const { return isEarnGem; }
    void SetIsEarnGem(bool value) { isEarnGem = value; }
    bool IsTestOutfit() const { return isTestOutfit; }
    void SetIsTestOutfit(bool value) { isTestOutfit = value; }
    bool IsBackHome() const { return isBackHome; }
    void SetIsBackHome(bool value) { isBackHome = value; }
    bool IsWatchAdsEndGame() const { return isWatchAdsEndGame; }
    void SetIsWatchAdsEndGame(bool value) { isWatchAdsEndGame = value; }

    bool IsNewLevel() const;
    int RewardCoin() const;
    int RewardCoinBoss() const;
    int RevivalCoin() const;
    int RevivalGem() const;

    void ChooseGameMode(GameMode mode, Game::Data::DifficultType difficult, int id);
    void StartGame();
    void TestFighter(int idFighter, bool isSkin);

    void UseItem(Game::Data::ItemType type);
    void RemoveItem(Game::Data::ItemType type);
    void ClearUsed();
    bool CheckIfItemBeUsed(Game::Data::ItemType type) const;
    int GetItemBeUsed(Game::Data::ItemType type) const { return CheckIfItemBeUsed(type) ? 1 : 0; }
    int GetStartFighter() const;
    void RemoveStartFighter();

    void NextLevel();
    void Replay();
    void UpgradeFighter();
    void DailyChallenger();
    void OnBackHome();

    void NextLevelSetup();
    void ReplaySetup();

    // The campaign levels that exist; a level index never runs past them.
    static int CampaignLevelCount();
    // The first campaign level not yet passed at Normal (the last level once all are passed).
    static int NextUnpassedLevel();

    void Awake() override;

private:
    void AutoClickCampaign();
    void AutoClickEndless();
    void LoadHome();

    GameState state = GameState::Setup;
    GameMode mode = GameMode::Campaign;
    Game::Data::DifficultType difficult = Game::Data::DifficultType::Normal;
    BackHomeType backHome = BackHomeType::None;
    int level = 0;
    int bossID = 0;
    int startFighterId = 0;
    bool isEarnGem = false;
    bool isTestOutfit = false;
    bool isBackHome = false;
    bool isWatchAdsEndGame = false;
    // Created on first use; never holds a value twice.
    std::optional<std::vector<Game::Data::ItemType>> usedItems;
};

}  // namespace Game::Core
