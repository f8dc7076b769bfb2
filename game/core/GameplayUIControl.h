#pragma once

#include "game/collection/Singleton.h"
#include "game/data/VipData.h"

namespace Game::Core {

// The heads-up display of the gameplay scene: score, coins, spare lives, bullet pips, the rocket
// and shield buttons, the level title, the victory title, VIP banners, the danger warning and the
// end-of-level mask.
class GameplayUIControl : public Tovrin::Collection::Singleton<GameplayUIControl> {
public:
    void DefaultUI();
    void StartGameSetup();
    void ShowUI();
    void HideUI();
    void UpdateScore(int value);
    void UpdateCoin(int value);
    void UpdateLife(int value);
    void SetWarning(int id);
    void ShowVipEffect(Game::Data::VipBenefitType type);
    void ShowTitleVictory(bool isShow);
    void UpdateEndlessGrid();
    // The end-of-level mask.
    void SetMask(bool isOn);
    // The rocket and shield booster buttons.
    void ShowRocketButton(bool isShow);
    void ShowShieldButton(bool isShow);
    void UpdateBulletPips(int level, int maxLevel, bool isPow);
};

}  // namespace Game::Core
