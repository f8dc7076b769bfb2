#include "game/core/GameplayControl.h"

namespace Game::Core {

void GameplayControl::SetScore(int value) { score = value; }
void GameplayControl::SetCoin(int value) { coin = value; }
int GameplayControl::BulletLevel() const { return 10; }
bool GameplayControl::IsTransform() const { return false; }
bool GameplayControl::IsSkin() const { return false; }

void GameplayControl::DefaultSetup() {}
void GameplayControl::NewGame() {}
void GameplayControl::SetupNewGame() {}
void GameplayControl::SpawnStartFighter() {}

void GameplayControl::PlayerDead() {}
void GameplayControl::CheckRevival() {}
void GameplayControl::Revival() { ++revivalTime; }
void GameplayControl::AddMoreRevival(int value) { maxRevival += value; }
void GameplayControl::UpdateLife(int addValue) { life += addValue; }
void GameplayControl::ReSpawnFighter() {}
void GameplayControl::BulletDeduction() {}

void GameplayControl::AddBullet(int addValue) {
    bullet += addValue;
    if (bullet < 1) bullet = 1;
}
void GameplayControl::SetupFighter(int id) { fighterId = id; }
void GameplayControl::ChangeFighter(int id) { fighterId = id; }
void GameplayControl::Pow() {}
void GameplayControl::SetPowState() { isPow = true; }
void GameplayControl::EndPow() { isPow = false; }
void GameplayControl::Turn_Off_Fire() { isPow = false; }
void GameplayControl::SetupBooster(bool) {}
void GameplayControl::AddVIPBullet() {}

void GameplayControl::UpdateLifeUI() {}
void GameplayControl::UpdateBulletUI() {}
void GameplayControl::UpdateFighterState() {}
void GameplayControl::UpdateDefaultUI() {}

void GameplayControl::PlayExploreLargeSound() {}
void GameplayControl::PlayExploreSmallSound() {}
void GameplayControl::PlayMeteorBreakSound() {}
void GameplayControl::PlayBossBreakSound() {}
void GameplayControl::PlayOtherBreakSound() {}
void GameplayControl::PlayEnemyDeadSound() {}
bool GameplayControl::IsPlayingExploreLargeSound() const { return false; }
bool GameplayControl::IsPlayingExploreSmallSound() const { return false; }

void GameplayControl::AddNewMethor(IMethorInGame* methor) { listMethor.push_back(methor); }

void GameplayControl::Victory() {}
void GameplayControl::Defeat() {}
void GameplayControl::ContinueEndless() {}
void GameplayControl::BackHome() {}
void GameplayControl::_ShowPopupEndGame() {}

void GameplayControl::SetCoinEndGame(int value) { coinEndGame = value; }

void GameplayControl::Start() {}
void GameplayControl::Update() {}

}  // namespace Game::Core
