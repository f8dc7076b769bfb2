#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/EndlessBonusData.h"
#include "game/ui/popup/BasePopup.h"
#include "game/ui/popup/PopupEndless.h"

namespace sky {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace sky

namespace Game::UI::Popup {

// One bonus card of the bonus screen.
class ItemEndlessBonus : public sky::Behaviour {
public:
    sky::Ref<sky::Image> imgBonus;
    sky::Ref<sky::GameObject> imgAd;
    sky::Ref<sky::Image> imgBg;
    sky::Ref<sky::GameObject> imgDone;
    sky::Ref<sky::GameObject> imgLight;
    sky::Ref<sky::Text> txtName;
    sky::Ref<sky::Text> txtDescription;
    sky::Ref<sky::Text> txtValue;
    sky::Ref<sky::Button> btnGet;
    Game::Data::EndlessBonus endlessBonus;
    std::function<void(const Game::Data::EndlessBonus&, bool)> addBonus;
    bool isFree = true;
    sky::Color colorCommon{0.72f, 0.93f, 1.0f, 1.0f};
    sky::Color colorEpic{0.86f, 0.70f, 1.0f, 1.0f};
    sky::Color colorLegendary{1.0f, 0.91f, 0.60f, 1.0f};
    std::string sprCommon = "Sprites/UI/endless/card_common";
    std::string sprEpic = "Sprites/UI/endless/card_epic";
    std::string sprLegendary = "Sprites/UI/endless/card_legendary";

    void Config(const Game::Data::EndlessBonus& bonus, std::function<void(const Game::Data::EndlessBonus&, bool)> callback);
    void OnClickGet();
    void OnCompleteGet(bool isSuccess);
    void ChangeLightUp(bool on);
    void FreeState();
    void AdState();
    bool IsDone() const;
    bool IsLit() const;
};

// The bonus cards between planets: three cards with one free card rolled (one more for an ad),
// or, at the start of a sweep, three cards for every planet skipped, all granted.
class PopupEndlessBonus : public BasePopup {
public:
    // Makes one card under a layout's parent (the scene's card template).
    std::function<ItemEndlessBonus*(sky::Transform* parent, int index)> prefItemBonus;
    std::vector<sky::Ref<ItemEndlessBonus>> items;
    std::vector<Game::Data::EndlessBonus> bonuses;
    std::vector<sky::Ref<ItemEndlessBonus>> chooseItems;
    int commonChance = 60;
    int epicChance = 30;
    int legendaryChance = 10;
    std::map<Game::Data::BonusType, int> bonusCounts;
    bool hasCurrentDatas = false;
    Game::Data::EndlessBonusData currentDatas;
    sky::Ref<sky::Transform> parentNonSweep;
    sky::Ref<sky::Transform> parentSweep;
    sky::Ref<sky::GameObject> objNonSweep;
    sky::Ref<sky::GameObject> objSweep;
    sky::Ref<sky::GameObject> objBtns;
    sky::Ref<sky::Text> txtMore;
    sky::Ref<sky::Text> txtReady;
    sky::Ref<sky::Text> txtTittle;
    sky::Ref<sky::Button> btnGetMore;
    sky::Ref<sky::Button> btnFight;
    bool isSweepMode = false;
    bool isShowInter = true;

    static PopupEndlessBonus* Instance();

    void Update() override;
    void _OnClick_Close() override;
    void OnClickGetMore();
    void OnClickFightSweep();
    void OnClickRerollSweep();
    // Keeps each booster won for one more wave set-up, or drops it when its tally is spent.
    void UseBonus();
    // The card drawn for the next slot with the lowered weights of the cards already drawn.
    const Game::Data::EndlessBonus* DrawCard(const std::vector<Game::Data::EndlessBonus>& drawn);
    // The index of the free card among the cards on show, by the weights of their rarities.
    int RollIndex() const;
    bool IsRolling() const { return m_rolling; }
    // Pays one granted card into the run's tallies.
    void AddBonus(const Game::Data::EndlessBonus& bonus);
    // Counts the granted cards against their limits; an emptied pool's weight drops to 0.
    void CountBonuses();

protected:
    void UpdateState() override;

private:
    void FirstFrame();
    void SpawnCards(sky::Transform* parent, int count);
    void ConfigCards();
    void StartRoll();
    sky::Routine IE_Roll(int chosen);
    void OnHide(bool continueRun);
    int Weight(Game::Data::BonusRarity rarity) const;

    bool m_firstFrameDone = false;
    bool m_spawnedNormal = false;
    bool m_spawnedSweep = false;
    bool m_rolling = false;
    bool m_closing = false;
    int m_nextUid = 1;
    sky::RoutineHandle m_roll;
};

// The panel after each passed wave: the wave's coins and a first-time planet's reward.
class PopupEndlessRwWaveEnd : public BasePopup {
public:
    static constexpr double kShowSeconds = 2.0;
    sky::Ref<sky::Text> txtCoins;
    sky::Ref<sky::Text> txtGems;
    std::vector<ImgTfPieceData> imgTfPieces;

    void Show() override;

private:
    sky::Routine IE_CloseLater();
    sky::RoutineHandle m_close;
};

// The run's end: best and reached positions and everything the run paid.
class PopupEndlessReward : public BasePopup {
public:
    sky::Ref<sky::Text> txtCoinsPlanet;
    sky::Ref<sky::Text> txtGemsPlanet;
    sky::Ref<sky::Text> txtCoinsWave;
    sky::Ref<sky::Text> txtHighestWave;
    sky::Ref<sky::Text> txtCurrentWave;
    std::vector<ImgTfPieceData> imgTfPieces;
    sky::Ref<sky::GameObject> objPassPlanetRw;
    sky::Ref<sky::GameObject> imgNewRecord;
    std::string stageTerm = "endless_stage";

    void _OnClick_Home();

protected:
    void UpdateState() override;
};

}  // namespace Game::UI::Popup
