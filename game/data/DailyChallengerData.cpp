/*
 * Scales the authored reward of a daily-challenge step by the bonus tier, and draws card kinds
 * from the catalogue's drop table.
 */
#include "game/data/DailyChallengerData.h"

#include "game/data/DataLookup.h"

namespace Game::Data {

Tovrin::Collection::ResourceAsset<DailyChallengerData> DailyChallengerData::Asset(DailyChallengerData::kPath);

int DailyChallengerData::TierMultiplier(BounsType tier) {
    switch (tier) {
        case BounsType::X4: return 4;
        case BounsType::X2: return 2;
        case BounsType::Normal:
        case BounsType::None: break;
    }
    return 1;
}

// For an entry of 50 coins, 2 gems and 1 card, X4 gives 200, 8 and 4; the catalogue entry itself
// stays unchanged.
DC_Items DailyChallengerData::GetGifts(int id, BounsType tier) const {
    const DC_Items& entry = Lookup::AtOrFirst(data, id, "DailyChallengerData.GetGifts");
    const int k = TierMultiplier(tier);
    DC_Items gifts;
    gifts.Id = 0;
    gifts.Coin = entry.Coin * k;
    gifts.Gem = entry.Gem * k;
    gifts.Card = entry.Card * k;
    return gifts;
}

ItemType DailyChallengerData::GetRandomCard() const { return dropRate.GetRandomItem().Type; }

}  // namespace Game::Data
