/*
 * Answers what a fighter costs, whether it can be bought or upgraded, and how strong it is, by
 * joining the fixed catalogue with the player's save. The helpers at the top read the save and
 * fall back to neutral values while there is none, so the rules below them need no save of their
 * own. The save counts upgrades from 0, and that count also serves as the index of the next
 * upgrade step. Fighter ids are cast straight to FighterType for the save, so catalogue order has
 * to match the enumerator values.
 */
#include "game/data/FighterData.h"

#include "game/collection/RVDebug.h"
#include "game/save/DailySave.h"
#include "game/save/PlayerSave.h"
#include "game/save/SaveLinks.h"

namespace Game::Data {

using Game::Save::PlayerSave;

Tovrin::Collection::ResourceAsset<FighterData> FighterData::Asset(FighterData::kPath);

namespace {

// Null means that no save exists yet, which callers read as no upgrades. Otherwise the pointer
// refers to a record the caller does not own.
const Game::Save::FighterSave* SavedFighter(FighterType type) {
    PlayerSave* save = PlayerSave::Instance();
    if (save == nullptr) {
        RVDebug::LogWarning("FighterData: no player save yet, reading a fighter without upgrades");
        return nullptr;
    }
    return &save->Fighter_Get(type);
}

// Today's raid tier, or Normal while no daily record exists.
BounsType RaidState() {
    PlayerSave* save = PlayerSave::Instance();
    Game::Save::DailySave* daily = save != nullptr ? save->DAILY() : nullptr;
    return daily != nullptr ? daily->RaidState() : BounsType::Normal;
}

// One above the highest level passed, so having passed level 7 gives 8. Without a save the result
// is 0, which fails any positive requirement.
int HighestProgressLevel() {
    PlayerSave* save = PlayerSave::Instance();
    return save != nullptr ? save->HighestLevelPassed() + 1 : 0;
}

// Without a save nothing can be paid, not even a price of 0.
bool CanPay(CurrencyType currency, int price) {
    PlayerSave* save = PlayerSave::Instance();
    return save != nullptr && save->Currency_CheckEnough(currency, price);
}

}  // namespace

bool FighterInfo::IsCanBuy() const {
    const Game::Save::FighterSave* saved = SavedFighter(Type);
    // A missing save skips this ownership test, but CanPay then refuses anyway.
    if (saved != nullptr && saved->IsUnlocked) return false;
    return CanPay(Currency, Price);
}

// Each power upgrade already taken raises the requirement by 2: with a base of 5 and 3 upgrades it
// is 5 + 2 * 3 = 11.
int FighterInfo::PowerLevelRequire() const {
    const Game::Save::FighterSave* saved = SavedFighter(Type);
    return baseLevelRequirePowerUp + 2 * (saved != nullptr ? saved->PowerLV : 0);
}

// Bullets climb faster than power, by 3 per upgrade: a base of 5 and 3 upgrades give 14.
int FighterInfo::BulletLevelRequire() const {
    const Game::Save::FighterSave* saved = SavedFighter(Type);
    return baseLevelRequireBulletUp + 3 * (saved != nullptr ? saved->BulletLV : 0);
}

bool FighterInfo::IsEnoughToUpgradePower() const { return HighestProgressLevel() >= PowerLevelRequire(); }

bool FighterInfo::IsEnoughToUpgradeBullet() const { return HighestProgressLevel() >= BulletLevelRequire(); }

bool FighterInfo::CheckCanUpgradePower() const {
    const Game::Save::FighterSave* saved = SavedFighter(Type);
    if (saved == nullptr || saved->PowerLV < 0) return false;
    // The saved level indexes the next step, so with 20 steps level 19 buys the last one and level
    // 20 means fully upgraded. This test has to come before the indexing below.
    if (saved->PowerLV >= static_cast<int>(PowerUpInfo.size())) return false;
    if (!IsEnoughToUpgradePower()) return false;
    const FighterUpgradeInfo& step = PowerUpInfo[static_cast<size_t>(saved->PowerLV)];
    return CanPay(step.Currency, step.Price);
}

// Follows the same order as the power check: saved level in range, campaign progress, then price
// of the next step.
bool FighterInfo::CheckCanUpgradeBullet() const {
    const Game::Save::FighterSave* saved = SavedFighter(Type);
    if (saved == nullptr || saved->BulletLV < 0) return false;
    if (saved->BulletLV >= static_cast<int>(BulletUpInfo.size())) return false;
    if (!IsEnoughToUpgradeBullet()) return false;
    const FighterUpgradeInfo& step = BulletUpInfo[static_cast<size_t>(saved->BulletLV)];
    return CanPay(step.Currency, step.Price);
}

// Null comes back only for an empty catalogue; a bad id gets the first fighter, so callers still
// have to test for null.
const FighterInfo* FighterData::GetFighterById(int id) const {
    if (listInfo.empty()) {
        RVDebug::LogError("FighterData: the fighter catalogue is empty");
        return nullptr;
    }
    if (id < 0 || id >= Count()) {
        RVDebug::LogWarning(sky::Log::Format("FighterData: no fighter %d, using the first", id));
        return &listInfo.front();
    }
    return &listInfo[static_cast<size_t>(id)];
}

// Searches by the Type field, not by position, and returns null instead of a fallback when no
// entry matches.
const FighterInfo* FighterData::GetFighterByType(FighterType type) const {
    for (const FighterInfo& info : listInfo) {
        if (info.Type == type) return &info;
    }
    return nullptr;
}

// Three saved upgrades show as level 13, since the count starts from kBaseLevel.
int FighterData::CurrentPower(int id) const {
    const Game::Save::FighterSave* saved = SavedFighter(static_cast<FighterType>(id));
    return (saved != nullptr ? saved->PowerLV : 0) + kBaseLevel;
}

int FighterData::CurrentBullet(int id) const {
    const Game::Save::FighterSave* saved = SavedFighter(static_cast<FighterType>(id));
    return (saved != nullptr ? saved->BulletLV : 0) + kBaseLevel;
}

// The number of upgrade steps sets the ceiling: 20 steps give a maximum of 30. An id outside the
// catalogue reports the first fighter's maximum.
int FighterData::MaxPower(int id) const {
    const FighterInfo* info = GetFighterById(id);
    return (info != nullptr ? static_cast<int>(info->PowerUpInfo.size()) : 0) + kBaseLevel;
}

int FighterData::MaxBullet(int id) const {
    const FighterInfo* info = GetFighterById(id);
    return (info != nullptr ? static_cast<int>(info->BulletUpInfo.size()) : 0) + kBaseLevel;
}

// The coefficient is the level itself, so 3 upgrades give 13.0. The comparison relies on the
// numeric order of BounsType, and X2 itself does not lend full power.
float FighterData::PowerCoeff(int id) const {
    // The top daily-challenge tiers lend every fighter its full power.
    const bool fullPower = Game::Save::SaveLinks::IsDailyChallengerRun() &&
                           static_cast<int>(RaidState()) > static_cast<int>(BounsType::X2);
    return static_cast<float>(fullPower ? MaxPower(id) : CurrentPower(id));
}

// A damage multiplier: an owned outfit with an increase of 0.2 gives 1.2, and 1.0 leaves damage
// unchanged.
float FighterData::SkinCoeff(int id) const {
    const FighterInfo* info = GetFighterById(id);
    const Game::Save::FighterSave* saved = SavedFighter(static_cast<FighterType>(id));
    if (info == nullptr || saved == nullptr || !saved->HasOutfit) return 1.0f;
    return 1.0f + info->OutfitDmgIncrease;
}

float FighterData::TransformerCoeff(int id) const {
    const FighterInfo* info = GetFighterById(id);
    const Game::Save::FighterSave* saved = SavedFighter(static_cast<FighterType>(id));
    if (info == nullptr || saved == nullptr) return 1.0f;
    // The last daily-challenge tier lends the transformer to every fighter for the rest of the day.
    if (!saved->HasTransform && RaidState() != BounsType::None) return 1.0f;
    // With a base increase of 0.5, 0.1 per level and transformer level 3, the result is 1.0 + 0.5
    // + 0.3 = 1.8. A lent transformer also uses the fighter's saved level.
    return 1.0f + info->TransformDmgIncrease + info->TransformDmgIncreasePerLV * static_cast<float>(saved->TransformLV);
}

// Stops at the first fighter that qualifies; an empty catalogue gives false.
bool FighterData::IsAnyFighterCanUpgrade() const {
    for (int id = 0; id < Count(); ++id) {
        if (IsThisFighterCanUpgrade(id)) return true;
    }
    return false;
}

// An affordable purchase counts here as well as a power or bullet upgrade.
bool FighterData::IsThisFighterCanUpgrade(int id) const {
    const FighterInfo* info = GetFighterById(id);
    if (info == nullptr) return false;
    return info->IsCanBuy() || info->CheckCanUpgradeBullet() || info->CheckCanUpgradePower();
}

}  // namespace Game::Data
