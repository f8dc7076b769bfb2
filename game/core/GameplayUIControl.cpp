#include "game/core/GameplayUIControl.h"

namespace Game::Core {

void GameplayUIControl::DefaultUI() {}
void GameplayUIControl::StartGameSetup() {}
void GameplayUIControl::ShowUI() {}
void GameplayUIControl::HideUI() {}
void GameplayUIControl::UpdateScore(int) {}
void GameplayUIControl::UpdateCoin(int) {}
void GameplayUIControl::UpdateLife(int) {}
void GameplayUIControl::SetWarning(int) {}
void GameplayUIControl::ShowVipEffect(Game::Data::VipBenefitType) {}
void GameplayUIControl::ShowTitleVictory(bool) {}
void GameplayUIControl::UpdateEndlessGrid() {}
void GameplayUIControl::SetMask(bool) {}
void GameplayUIControl::ShowRocketButton(bool) {}
void GameplayUIControl::ShowShieldButton(bool) {}
void GameplayUIControl::UpdateBulletPips(int, int, bool) {}

}  // namespace Game::Core
