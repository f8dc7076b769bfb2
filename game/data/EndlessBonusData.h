#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/collection/ResourceAsset.h"
#include "game/data/ItemType.h"

namespace Game::Data {

enum class BonusType { Coin = 0, B = 1, P = 2, Shield = 3, Rocket = 4, DmgBoost = 5, MoreRevive = 6 };
inline constexpr int kBonusTypeCount = 7;
enum class BonusRarity { common = 0, epic = 1, legendary = 2 };

// The text with its numbered places "{0}", "{1}", ... filled by the arguments in order.
std::string FillNumbered(std::string text, const std::vector<std::string>& args);

// The booster a card of this kind keeps chosen; None for coins, damage and revivals.
ItemType BonusItem(BonusType type);

// One bonus card of the endless run.
struct EndlessBonus {
    std::string sprBonus;
    float sprScale = 1.0f;
    std::string bonusName;
    std::string description;
    BonusType bonusType = BonusType::Coin;
    BonusRarity bonusRarity = BonusRarity::common;
    int value = 0;
    // Grants left in one run: counts down when positive, leaves at the first grant when 0, never
    // counts down when negative.
    int limit = -1;
    // The run's own copy of a pool card: which card a grant counts against (not stored).
    int uid = 0;

    std::string TranslateName() const;
    std::string TranslateDescription() const;
};

SKY_RECORD(EndlessBonus, sprBonus, sprScale, bonusName, description, bonusType, bonusRarity, value, limit)

// The card pools of the endless bonus screen ("Data/EndlessBonusData").
struct EndlessBonusData {
    static constexpr const char* kPath = "Data/EndlessBonusData";
    static Tovrin::Collection::ResourceAsset<EndlessBonusData> Asset;

    std::vector<EndlessBonus> commonBonuses;
    std::vector<EndlessBonus> epicBonuses;
    std::vector<EndlessBonus> legendaryBonuses;

    // A uniformly random card of the pool; none from an empty pool.
    const EndlessBonus* GetRandomCommon() const;
    const EndlessBonus* GetRandomEpic() const;
    const EndlessBonus* GetRandomLegendary() const;
    std::vector<EndlessBonus>& Pool(BonusRarity rarity);
    const std::vector<EndlessBonus>& Pool(BonusRarity rarity) const;

    std::vector<std::string> Problems() const;
    static const EndlessBonusData* Checked();
};

SKY_RECORD(EndlessBonusData, commonBonuses, epicBonuses, legendaryBonuses)

}  // namespace Game::Data
