/*
 * Keeps what the player chose to play and turns it into popups and scene changes. ChooseGameMode
 * records the mode, difficulty and id, then opens the equipment popup or goes on to StartGame,
 * which loads the gameplay scene. NextLevel, Replay, UpgradeFighter and DailyChallenger note what
 * comes next and share OnBackHome, which clears the state of the finished run and loads the home
 * scene, sometimes after an ad. NextLevelSetup and ReplaySetup then go on from the mode, level and
 * boss still held here. Rewards and revival prices are worked out from those same fields.
 */
#include "game/core/MGameManager.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/AudioManager.h"
#include "game/collection/RVDebug.h"
#include "game/collection/SupportFunction.h"
#include "game/core/CurrencyCalculator.h"
#include "game/core/GameplayControl.h"
#include "game/data/BossData.h"
#include "game/data/TempLevelData.h"
#include "game/save/DailySave.h"
#include "game/save/PlayerSave.h"
#include "game/save/SaveLinks.h"
#include "game/services/QZ_Control.h"
#include "game/services/RemoteSetting.h"
#include "game/ui/popup/BasePopup.h"
#include "game/ui/popup/PopupManager.h"

namespace Game::Core {

using Game::Data::DifficultType;
using Game::Data::ItemType;
using Game::UI::Popup::PopupManager;
using Game::UI::Popup::PopupType;

namespace {

Game::Save::PlayerSave* SAVE() { return Game::Save::PlayerSave::Instance(); }
PopupManager* POPUP() { return PopupManager::Instance(); }
AudioManager* AUDIO() { return AudioManager::Instance(); }

void ShowPopup(PopupType type) {
    if (auto* popup = POPUP()) popup->Show(type);
}

void HidePopup(PopupType type) {
    if (auto* popup = POPUP()) popup->Hide(type);
}

// Scene changes go through the scene's loading screen; a scene without a popup manager (a tool,
// a scene under construction) changes at once rather than not at all.
void LoadScene(SceneType type) {
    if (auto* popup = POPUP()) {
        popup->LoadScene(type);
        return;
    }
    RVDebug::LogWarning("MGameManager: no popup manager; loading the scene directly");
    sky::SceneManager::Get().LoadScene(SupportFunction::GetSceneName(type));
}

// Without a save the answer is -1, the same as for a player who has passed nothing, so callers
// need no null check of their own.
int HighestLevelPassed() {
    const auto* save = SAVE();
    return save != nullptr ? save->HighestLevelPassed() : -1;
}

}  // namespace

void MGameManager::Awake() {
    Singleton::Awake();
    // Only the registered instance installs the hook. The hook captures nothing and looks the
    // manager up when it is asked, so it holds no pointer that could go stale and answers false
    // when there is no manager.
    if (Instance() != this) return;
    // The fighter data asks whether the run in progress is a daily challenge.
    Game::Save::SaveLinks::Get().isDailyChallengerRun = [] {
        const auto* manager = MGameManager::Instance();
        return manager != nullptr && manager->Mode() == GameMode::DailyChallenger;
    };
}

int MGameManager::CampaignLevelCount() {
    const auto* levels = Game::Data::TempLevelData::Load(Game::Data::TempLevelData::kCampaignPath);
    return levels != nullptr ? levels->Count() : 0;
}

int MGameManager::NextUnpassedLevel() {
    const int count = CampaignLevelCount();
    const int next = HighestLevelPassed() + 1;
    // This must come before the clamp: with a count of 0 the upper bound would be -1, below the
    // lower one, which std::clamp does not allow. With 30 levels, a highest of -1 gives 0, 11
    // gives 12, and 29 gives 30, clamped to 29.
    if (count <= 0) return 0;
    return std::clamp(next, 0, count - 1);
}

// Boss runs are looked up by bossID and all other modes by level, in both cases at the current
// difficulty. Without a save everything counts as new. The reward and revival prices below depend
// on this answer.
bool MGameManager::IsNewLevel() const {
    const auto* save = SAVE();
    if (save == nullptr) return true;
    if (mode == GameMode::Boss) return !save->Boss_CheckPassed(bossID, difficult);
    return !save->Level_CheckPassed(level, difficult);
}

int MGameManager::RewardCoin() const { return CurrencyCalculator::RewardCoin(level, difficult, IsNewLevel()); }

int MGameManager::RewardCoinBoss() const { return CurrencyCalculator::BounsCoinBoss(bossID, difficult, IsNewLevel()); }

int MGameManager::RevivalCoin() const {
    const auto* gameplay = GameplayControl::Instance();
    // With no GameplayControl alive the price is that of a run with no revivals yet.
    const int revivals = gameplay != nullptr ? gameplay->RevivalTime() : 0;
    return CurrencyCalculator::RevivalCoin(revivals, mode, level, bossID, difficult, IsNewLevel());
}

int MGameManager::RevivalGem() const {
    const auto* gameplay = GameplayControl::Instance();
    const int revivals = gameplay != nullptr ? gameplay->RevivalTime() : 0;
    return CurrencyCalculator::RevivalGem(revivals, mode);
}

// The mode and difficulty are stored before the switch, so they change even on a path that loads
// nothing. A negative id means "keep the level or boss already chosen".
void MGameManager::ChooseGameMode(GameMode newMode, DifficultType newDifficult, int id) {
    mode = newMode;
    difficult = newDifficult;
    switch (newMode) {
        case GameMode::Campaign:
            // This path ignores the id and skips the equipment popup. It is also taken when there
            // is no save, since the highest level is then -1.
            if (HighestLevelPassed() < 0) {
                // A new player goes straight into the first level.
                level = 0;
                StartGame();
                return;
            }
            if (id >= 0) level = id;
            if (auto* audio = AUDIO()) audio->SFX_StartLevel();
            ShowPopup(PopupType::LevelEquipment);
            return;
        case GameMode::Endless:
            if (auto* audio = AUDIO()) audio->SFX_StartLevel();
            StartGame();
            return;
        case GameMode::Boss:
            if (id >= 0) {
                bossID = id;
                // From boss 16 on, an unlock level of 30 or more sets level to exactly 30: an
                // unlock level of 45 still gives 30. Otherwise level keeps its earlier value,
                // which RevivalCoin passes on together with bossID.
                if (id >= 16) {
                    const auto* bosses = Game::Data::BossData::Asset.Value();
                    if (bosses != nullptr && bosses->GetBoss(id).LevelUnlock >= 30) level = 30;
                }
            }
            StartGame();
            return;
        // Nothing is loaded here, because TestFighter still has the fighter and outfit to set
        // before it calls StartGame itself.
        case GameMode::TestFighter:
            level = 0;
            if (auto* audio = AUDIO()) audio->SFX_StartLevel();
            return;
        case GameMode::DailyChallenger: {
            const auto* save = SAVE();
            const auto* daily = save != nullptr ? save->DAILY() : nullptr;
            // Only the X2 raid state starts the run; in another state, or without a save, the mode
            // is recorded but no scene loads.
            if (daily != nullptr && daily->RaidState() == Game::Data::BounsType::X2) StartGame();
            return;
        }
        case GameMode::TestWave:
            StartGame();
            return;
    }
}

// Mode, difficulty, level and boss are not touched here, so they must be set before the call.
void MGameManager::StartGame() {
    // The home screen's coin and gem bars go with the home scene.
    Game::Save::SaveLinks::Get().updateCurrencyTitles = nullptr;
    if (auto* audio = AUDIO()) audio->EnableSFXInGame();
    state = GameState::Setup;
    LoadScene(SceneType::Gameplay);
}

// The order matters: the mode is chosen first, which also puts level at 0, and the scene load
// comes last so that the fighter and outfit are in place by then. OnBackHome resets both.
void MGameManager::TestFighter(int idFighter, bool isSkin) {
    ChooseGameMode(GameMode::TestFighter, DifficultType::Normal, -1);
    isTestOutfit = isSkin;
    startFighterId = idFighter;
    StartGame();
}

void MGameManager::UseItem(ItemType type) {
    if (!usedItems) usedItems.emplace();
    // The search keeps each type in the list at most once, which is why RemoveItem can stop after
    // erasing a single match.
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

// A list never created and an empty one both answer false; the first test also guards the
// dereference.
bool MGameManager::CheckIfItemBeUsed(ItemType type) const {
    return usedItems && std::find(usedItems->begin(), usedItems->end(), type) != usedItems->end();
}

namespace {

// The position in this table is the fighter index that GetStartFighter returns, so the order must
// not change.
constexpr ItemType kFighterItems[] = {ItemType::Fighter1, ItemType::Fighter2, ItemType::Fighter3, ItemType::Fighter4,
                                      ItemType::Fighter5, ItemType::Fighter6, ItemType::Fighter7};

}  // namespace

int MGameManager::GetStartFighter() const {
    // The lowest index wins: with Fighter3 and Fighter5 both taken the result is 2. Index 0 needs
    // no test, since it is also the answer when no fighter was taken.
    for (int i = 1; i < 7; ++i) {
        if (CheckIfItemBeUsed(kFighterItems[i])) return i;
    }
    return 0;
}

// With no fighter taken this asks for Fighter1 to be removed, which does nothing. With Fighter3
// and Fighter5 taken, one call removes Fighter3 and leaves Fighter5.
void MGameManager::RemoveStartFighter() {
    // The fighter taken into the run is the one GetStartFighter names, so that one goes.
    RemoveItem(kFighterItems[GetStartFighter()]);
}

// As in the three methods below, backHome has to be set first, because OnBackHome reads it to
// decide about the ad.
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
    ClearUsed();
    // Tweens are stopped before the scene change, so none goes on animating objects of the scene
    // being left.
    sky::TweenManager::Get().KillAll();
    if (auto* audio = AUDIO()) {
        audio->Mute(true);
        audio->Stop();
    }
    if (auto* ad = VMSDK::QZ_Ad::Current()) ad->DestroyMREC();
    // The end-of-level rewarded ad spares the interstitial of this return only: the flag belongs
    // to the level just left.
    const bool watchedAd = isWatchAdsEndGame;
    isWatchAdsEndGame = false;
    // The remote setting spares the ad only on a plain return. With the setting off, a Replay
    // still shows the interstitial unless the end-of-level ad was watched.
    if (backHome == BackHomeType::None && !VMNetWork::RemoteSetting::ShowAdsBackHome()) {
        LoadHome();
    } else if (!watchedAd) {
        // Home loads from the callback, not right after this call. The callback looks the manager
        // up again instead of holding on to this one.
        VMSDK::QZ_Control::ShowInterAds([] {
            if (auto* manager = MGameManager::Instance()) manager->LoadHome();
        }, "");
    } else {
        LoadHome();
    }
}

void MGameManager::LoadHome() { LoadScene(SceneType::Home); }

void MGameManager::NextLevelSetup() {
    if (mode == GameMode::Boss) {
        ShowPopup(PopupType::Boss);
    } else if (mode == GameMode::Campaign) {
        const int count = CampaignLevelCount();
        // With 30 levels, level 28 moves on to 29, while 29 stays as it is and the campaign popup
        // opens.
        if (level + 1 < count) {
            ++level;
            AutoClickCampaign();
        } else {
            // After the last level there is no next one: the campaign map is the way on.
            RVDebug::Log("MGameManager: the last campaign level is done; no next level");
            ShowPopup(PopupType::Campaign);
        }
    }
    HidePopup(PopupType::Home);
}

void MGameManager::ReplaySetup() {
    if (mode == GameMode::Endless) {
        AutoClickEndless();
    } else if (mode == GameMode::Boss) {
        // The boss and difficulty are still held from the last run and OnBackHome has already put
        // the state back to Setup, so the scene can be loaded directly.
        LoadScene(SceneType::Gameplay);
    } else {
        AutoClickCampaign();
    }
}

void MGameManager::AutoClickCampaign() {
    auto* popups = POPUP();
    Game::UI::Popup::BasePopup* campaign = popups != nullptr ? popups->GetPopup(PopupType::Campaign) : nullptr;
    if (campaign != nullptr) {
        campaign->Show();
        // A true result means the popup has taken over; otherwise the code falls through and
        // starts the level itself.
        if (campaign->CallMethod("AutoClickPlay")) return;
    }
    // Until the campaign map and its equipment screen exist, the level starts at once in the
    // mode and difficulty it was played in.
    mode = GameMode::Campaign;
    StartGame();
}

void MGameManager::AutoClickEndless() {
    auto* popups = POPUP();
    Game::UI::Popup::BasePopup* campaign = popups != nullptr ? popups->GetPopup(PopupType::Campaign) : nullptr;
    // This covers both a missing popup manager and a missing campaign popup. Unlike
    // AutoClickCampaign, it falls back to the home popup and does not start a run.
    if (campaign == nullptr) {
        RVDebug::Log("MGameManager: no campaign map to reach the endless lobby from");
        ShowPopup(PopupType::Home);
        return;
    }
    campaign->Show();
    campaign->CallMethod("_OnClick_Endless");
}

}  // namespace Game::Core
