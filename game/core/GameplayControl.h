#pragma once

#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "game/audio/SFXAudio.h"
#include "game/collection/Singleton.h"
#include "game/core/IMethorInGame.h"

class FighterPoolControl;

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
    void ContinueEndless();
    void BackHome();
    void _ShowPopupEndGame();

    void Start() override;
    void Update() override;

private:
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

public:
    void SetCoinEndGame(int value);
};

}  // namespace Game::Core
