#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "game/collection/Singleton.h"
#include "game/data/CurrencyType.h"
#include "game/data/DifficultType.h"
#include "game/data/FighterType.h"
#include "game/data/ItemValue.h"
#include "game/save/NewPlayerData.h"
#include "game/save/PlayerDataSave.h"

namespace Game::Data {
struct EndlessRewardData;
}

namespace Game::Save {

class DailySave;
class EndlessSave;

// Owns the player's whole stored progress. Every change rewrites the record under
// "PlayerSaveData" and flushes before it returns, once per operation (a reward of many items is
// one flush: open a SaveFunction::Batch to group several calls the same way); nobody else writes
// the record.
class PlayerSave : public Tovrin::Collection::Singleton<PlayerSave> {
public:
    static constexpr const char* SAVE_KEY = "PlayerSaveData";
    // The coins the remove-ads offer grants when taken.
    static constexpr int BonusCoinRemoveAds = 6000;
    static constexpr int kBossCount = 30;
    static constexpr int kDailyGiftDays = 28;

    // Set by the scene: the default record and the sibling saves.
    const NewPlayerData* newData = nullptr;
    sky::Ref<DailySave> dailySave;
    sky::Ref<EndlessSave> endlessSave;
    // The endless reward table, held for the endless screens and the sweep pay-out.
    const Game::Data::EndlessRewardData* endlessRewardData = nullptr;

    DailySave* DAILY() const;
    EndlessSave* ENDLESS() const;

    // The live record. Code that changes a field directly calls Save() afterwards.
    PlayerDataSave& data() { return m_data; }
    const PlayerDataSave& data() const { return m_data; }
    void Save();
    // Starts over from the default record.
    void ResetSave();

    // Currency.
    int Coin() const { return m_data.Coin; }
    int Gem() const { return m_data.Gem; }
    bool Currency_CheckEnough(Game::Data::CurrencyType type, int value) const;
    void Currency_Earn(Game::Data::CurrencyType type, int value, const std::string& where);
    void Currency_Spend(Game::Data::CurrencyType type, int value, const std::function<void()>& onCan,
                        const std::function<void()>& onCant, const std::string& where);

    // VIP.
    int Vip() const { return m_data.Vip; }
    int VipPoint() const { return m_data.VipPoint; }
    void Vip_EarnPoint(int value);
    void Vip_Upgrade();
    void Vip_SetValue(int value);

    // Campaign levels (0-based index) and bosses (boss id).
    const DifficultStateSave* Level_Get(int id) const;
    const DifficultStateSave* Boss_Get(int id) const;
    int Level_State(int id) const;
    bool Level_CheckPassed(int id, Game::Data::DifficultType type) const;
    bool Boss_CheckPassed(int id, Game::Data::DifficultType type) const;
    Game::Data::DifficultType Level_HighestPassed(int id) const;
    Game::Data::DifficultType Boss_HighestPassed(int id) const;
    void Level_SetState(int id, Game::Data::DifficultType type, bool isHacking);
    void Boss_SetState(int id, Game::Data::DifficultType type);
    // The last level of the unbroken run of passed levels from level 0; -1 when level 0 is not passed.
    int HighestLevelPassed() const;
    int TotalStar() const;

    // Fighters.
    const FighterSave& Fighter_Get(Game::Data::FighterType type) const;
    bool Fighter_IsUnlockAll() const;
    void Fighter_Upgrade(Game::Data::FighterType type, int addPower, int addBullet, int addTransform);
    void Fighter_UpdateAds(Game::Data::FighterType type, int powerAds, int bulletAds);
    void Fighter_Unlock(Game::Data::FighterType type, bool unlock);
    void Fighter_UnlockOutfit(Game::Data::FighterType type, bool unlock);
    void Fighter_UnlockTransform(Game::Data::FighterType type, bool unlock);
    void Fighter_UseOutfit(Game::Data::FighterType type);

    // Inventory and lucky boxes.
    const ItemSave* Item_Get(Game::Data::ItemType type) const;
    int Item_Amount(Game::Data::ItemType type) const;
    void Item_Use(Game::Data::ItemType type, int value, const std::function<void()>& onCan,
                  const std::function<void()>& onCant);
    bool LuckyBox_HasAny() const;
    int LuckyBox_Ads(Game::Data::ItemType type) const;
    void LuckyBox_SetAds(Game::Data::ItemType type, int addValue);
    void LuckyBox_SetAmount(Game::Data::ItemType type, int addValue);

    // Rewards, granted as given (a VIP bonus is the caller's business).
    void EarnGift(Game::Data::ItemType type, int value);
    void EarnGift(const Game::Data::ItemValue& item, bool isShow);
    void EarnGifts(const std::vector<Game::Data::ItemValue>& items, bool isShow);

    // Achievements.
    const AchievementSave* Achievement_Get(Game::Data::AchievementType type) const;
    int Achievement_Progess(Game::Data::AchievementType type) const;
    void Achievement_UpdateProgess(Game::Data::AchievementType type, int addValue);
    void Achievement_SetProgess(Game::Data::AchievementType type, int value);
    void Achievement_UpdateNode(Game::Data::AchievementType type, int addValue);

    // Flags and counters; every setter saves.
    bool RemoveAds() const { return m_data.RemoveAds; }
    void SetRemoveAds(bool value);
    bool X2Coin() const { return m_data.X2Coin; }
    void SetX2Coin(bool value);
    bool StartOffer() const { return m_data.BuyStarter; }
    void SetStartOffer(bool value);
    bool GreatOffer() const { return m_data.BuyGreat; }
    void SetGreatOffer(bool value);
    bool SuperOffer() const { return m_data.BuySuper; }
    void SetSuperOffer(bool value);
    bool Donate() const { return m_data.BuyDonate; }
    void SetDonate(bool value);
    bool Goodhearted() const { return m_data.BuyGoodhearted; }
    void SetGoodhearted(bool value);
    bool Kindness() const { return m_data.BuyKindness; }
    void SetKindness(bool value);
    bool TutorialStartGame() const { return m_data.TutorialMoveFighter; }
    void SetTutorialStartGame(bool value);
    bool TutorialPlay() const { return m_data.TutorialPlay; }
    void SetTutorialPlay(bool value);
    bool TutorialUpgrade() const { return m_data.TutorialUpgrade; }
    void SetTutorialUpgrade(bool value);
    bool TutorialReplay() const { return m_data.TutorialReplay; }
    void SetTutorialReplay(bool value);
    bool TutorialNextlevel() const { return m_data.TutorialNextlevel; }
    void SetTutorialNextlevel(bool value);
    bool TutorialRevival() const { return m_data.TutorialRevival; }
    void SetTutorialRevival(bool value);
    int TotalAdsWatch() const { return m_data.TotalAdsWatch; }
    void SetTotalAdsWatch(int value);
    int CardCount() const { return m_data.OpenTransformPackCount; }
    void SetCardCount(int value);
    int DailyCount() const { return m_data.DailyCount; }
    // The daily-gift cycle wraps to day 0 after its last day.
    void SetDailyCount(int value);
    bool GiftState(int id) const;
    void SetClaimedGift(int id);
    void ResetGifts();

    // Dates: a day never set (or unreadable) reads as yesterday.
    sky::DateTime MonthlyPassDateBuy() const;
    void SetMonthlyPassDateBuy(const sky::DateTime& value);
    sky::DateTime MonthlyPassDateClaim() const;
    void SetMonthlyPassDateClaim(const sky::DateTime& value);
    sky::DateTime PlayEndlessDate() const;
    void SetPlayEndlessDate(const sky::DateTime& value);
    bool HasMonthlyPass() const;
    bool IsClaimedMonthlyPass() const;
    // The start of the fighter-sale timer; now when never set.
    sky::DateTime SaleFighterTime() const;
    void SetSaleFighterTime(const sky::DateTime& value);

    // True for the registered player save; the saves on its object are the only ones that write.
    bool IsRegisteredSave() const;
    static bool IsSaveObject(const sky::GameObject* obj);

protected:
    void Awake() override;

private:
    void CheckData();
    void CheckNewBossData();
    void Create();
    const PlayerDataSave& DefaultRecord();
    FighterSave* FighterSlot(Game::Data::FighterType type);
    DifficultStateSave* LevelSlot(int id);
    DifficultStateSave* BossSlot(int id);
    ItemSave* ItemSlot(Game::Data::ItemType type, bool createMissing);
    AchievementSave* AchievementSlot(Game::Data::AchievementType type);

    PlayerDataSave m_data;
    PlayerDataSave m_fallbackDefault;
};

}  // namespace Game::Save
