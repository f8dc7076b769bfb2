#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/collection/Singleton.h"
#include "game/core/GameMode.h"
#include "game/data/DifficultType.h"
#include "game/data/VipData.h"

namespace sky {
class Button;
class GameObject;
class LocalizedText;
class Text;
}  // namespace sky

namespace Game::Core {

class BulletShowControl;
class ShowVipEffectControl;
class TitleVictory;
class Warning;

// The heads-up display of the gameplay scene: score, coins, spare lives, bullet pips, the rocket
// and shield buttons, the level title, the victory title, VIP banners, the danger warning and the
// end-of-level mask.
class GameplayUIControl : public Tovrin::Collection::Singleton<GameplayUIControl> {
public:
    // The colour the picked-up coins are shown in.
    static constexpr const char* kCoinFormat = "<color=#F3EE76>{0}</color>";
    static constexpr const char* kTestFighterTerm = "test_fighter";
    // The start effect and the menu backdrop stay for the fighter's entry.
    static constexpr double kStartEffectSeconds = 4.0;

    // Set on the scene object.
    sky::Ref<sky::GameObject> playerUI;
    sky::Ref<BulletShowControl> bulletShow;
    sky::Ref<sky::Text> txtHeart;
    sky::Ref<sky::GameObject> btnRocket;
    sky::Ref<sky::GameObject> btnShield;
    sky::Ref<sky::GameObject> objStartEffect;
    sky::Ref<sky::GameObject> objMask;
    sky::Ref<Warning> warning;
    sky::Ref<TitleVictory> titleVictory;
    sky::Ref<ShowVipEffectControl> showVipEffect;
    sky::Ref<sky::GameObject> gridCamp;
    sky::Ref<sky::LocalizedText> locTitle;
    sky::Ref<sky::LocalizedText> paramLevel;
    sky::Ref<sky::LocalizedText> paramMode;
    sky::Ref<sky::LocalizedText> paramScore;
    sky::Ref<sky::LocalizedText> paramBouns;
    sky::Ref<sky::GameObject> gridBoss;
    sky::Ref<sky::LocalizedText> paramBossName;
    sky::Ref<sky::LocalizedText> paramBossMode;
    sky::Ref<sky::GameObject> gridEndless;
    sky::Ref<sky::LocalizedText> paramCurrent;
    sky::Ref<sky::LocalizedText> paramHighest;
    sky::Ref<sky::LocalizedText> paramCurrentWave;

    void DefaultUI();
    void StartGameSetup();
    void StopGameSetup();
    void ShowUI();
    void HideUI();
    void SetDetails(GameMode mode);
    void SetCampain();
    void SetBoss();
    void SetTestFighter();
    void SetDailyChallenger();
    void SetEndless();
    void UpdateEndlessGrid();

    void UpdateScore(int value);
    void UpdateCoin(int value);
    void UpdateLife(int value);
    void UpdateBullet(int current, int max, bool isSuper);
    void SetUseShield(bool isShow);
    void SetUseRocket(bool isShow);
    void SetMaskUI(bool isShow);

    void ShowVipEffect(Game::Data::VipBenefitType type);
    void ShowTitleVictory(bool isShow);
    void SetWarning(int id);

    // Buttons.
    void _OnClick_Rocket();
    void _OnClick_Shield();
    void _OnClick_Pause();

    // Whether a booster pressed now takes effect: the fighter is flying and the level is on.
    static bool CanUseBooster();

    // The localised name of a difficulty.
    static std::string DifficultyName(Game::Data::DifficultType difficult);

    // Same as SetMaskUI, SetUseRocket, SetUseShield and UpdateBullet.
    void SetMask(bool isOn) { SetMaskUI(isOn); }
    void ShowRocketButton(bool isShow) { SetUseRocket(isShow); }
    void ShowShieldButton(bool isShow) { SetUseShield(isShow); }
    void UpdateBulletPips(int level, int maxLevel, bool isPow) { UpdateBullet(level, maxLevel, isPow); }

protected:
    void Awake() override;
    void Update() override;

private:
    static void SetActive(const sky::Ref<sky::GameObject>& obj, bool active);
    static void SetValue(const sky::Ref<sky::LocalizedText>& text, const std::string& value);
    void RefreshBoosterButton(const sky::Ref<sky::GameObject>& button) const;
};

}  // namespace Game::Core
