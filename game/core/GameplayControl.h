#pragma once

#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/audio/SFXAudio.h"
#include "game/collection/Singleton.h"
#include "game/core/IMethorInGame.h"

class FighterPoolControl;
namespace Game::UI::Popup {
class BasePopup;
enum class PopupType;
}  // namespace Game::UI::Popup

namespace Game::Core {

// The controller of one level: lives, bullet level, revivals, power mode, score, collected coins,
// play time, victory and defeat, and the registry of everything started in the level. Lives in
// the gameplay scene and ends with it.
class GameplayControl : public Tovrin::Collection::Singleton<GameplayControl> {
public:
    // Set on the scene object.
    sky::Ref<FighterPoolControl> fighterPool;
    Game::Audio::SFXAudio addBulletSound;
    Game::Audio::SFXAudio winSound;
    Game::Audio::SFXAudio loseSound;
    Game::Audio::SFXAudio exploreLargeSound;
    Game::Audio::SFXAudio exploreSmallSound;
    Game::Audio::SFXAudio meteorBreakSound;
    Game::Audio::SFXAudio bossBreakSound;
    Game::Audio::SFXAudio otherBreakSound;
    std::array<Game::Audio::SFXAudio, 3> enemyDeadSounds;

    int Score() const { return score; }
    void SetScore(int value);
    int Coin() const { return coin; }
    void SetCoin(int value);
    int FighterId() const { return fighterId; }
    bool IsPow() const { return isPow; }
    float TimePlayed() const { return timePlayed; }
    int CoinEndGame() const { return coinEndGame; }
    int Bullet() const { return bullet; }
    int RevivalTime() const { return revivalTime; }
    int BulletLevel() const;
    bool IsTransform() const;
    bool IsSkin() const;

    // Level flow.
    void DefaultSetup();
    void NewGame();
    void SetupNewGame();
    void SpawnStartFighter();

    // Fighter, lives and revivals.
    void PlayerDead();
    void CheckRevival();
    void Revival();
    void AddMoreRevival(int value);
    void UpdateLife(int addValue);
    void ReSpawnFighter();
    void BulletDeduction();

    // Weapon and fighter.
    void AddBullet(int addValue);
    void SetupFighter(int id);
    void ChangeFighter(int id);
    void Pow();
    void SetPowState();
    void EndPow();
    void Turn_Off_Fire();
    void SetupBooster(bool isAddLifeAndBullet);
    void AddVIPBullet();

    // HUD refreshes.
    void UpdateLifeUI();
    void UpdateBulletUI();
    void UpdateFighterState();
    void UpdateDefaultUI();

    // Sounds for the enemy bodies.
    void PlayExploreLargeSound();
    void PlayExploreSmallSound();
    void PlayMeteorBreakSound();
    void PlayBossBreakSound();
    void PlayOtherBreakSound();
    void PlayEnemyDeadSound();
    bool IsPlayingExploreLargeSound() const;
    bool IsPlayingExploreSmallSound() const;

    // Registry of what was started in this level: only collected, never walked.
    void AddNewMethor(IMethorInGame* methor);

    // End of the level.
    void Victory();
    void Defeat();
    void VictoryState();
    void DefeatState();
    void _CheckShowPopup();
    void _ShowPopupEndGame();
    void ContinueEndless();
    void BackHome();
    void ShowPopupEndlessBonus();
    void SetCoinEndGame(int value) { coinEndGame = value; }

    // The mode setups.
    void CampaignSetup();
    void EndlessSetup();
    void BossSetup();
    void TestFightSetup();
    void DailySetup();

    int Life() const { return life; }
    int MaxRevival() const { return maxRevival; }
    // Whether the level being won was new at its difficulty, read before the victory marks it.
    bool WasNewLevel() const { return m_wasNewLevel; }
    // An end-of-level routine (the pause before the popups) is running.
    bool IsEndOfLevelRunning() const;
    // The registry's size (only collected).
    size_t MethorCount() const { return listMethor.size(); }

    // The in-level sounds, loaded from the game's sound folder.
    void LoadDefaultSounds();

    void Start() override;
    void Update() override;

private:
    sky::Routine IE_SpawnFighterAtStart();
    sky::Routine IE_ReSpawnFighter();
    sky::Routine IE_WaitForShowPopup();
    sky::Routine IE_WaitForShowPopupBoss();
    sky::Routine IE_EndDailyChallenger();
    sky::Routine WaitBonusRewardThenChain(bool dailyEnd);
    FighterPoolControl* Pool();
    bool CanEndLevel() const;
    void SetPlayingFromSetup();
    void WireChainPopups();
    // Asks an end-of-level offer to decide whether to show; true when it shows.
    bool OfferShows(Game::UI::Popup::PopupType type);
    void EndlessSweepPayOut();

    std::vector<IMethorInGame*> listMethor;
    int fighterId = 0;
    int life = 0;
    int bullet = 1;
    int revivalTime = 0;
    int maxRevival = 0;
    int score = 0;
    int coin = 0;
    int coinEndGame = 0;
    float timePlayed = 0.0f;
    bool isPow = false;

    bool m_wasNewLevel = false;
    bool m_vipBulletApplied = false;
    bool m_endlessStarted = false;
    bool m_awaitingRevival = false;
    bool m_endGameShown = false;
    std::vector<Game::UI::Popup::BasePopup*> m_wiredOffers;
    sky::RoutineHandle m_entry;
    sky::RoutineHandle m_respawn;
    sky::RoutineHandle m_endRoutine;
};

}  // namespace Game::Core
