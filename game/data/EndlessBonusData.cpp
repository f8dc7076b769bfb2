/*
 * Serves the bonus cards of the endless run: uniform draws from one pool per rarity, card texts
 * with their value filled in, and a consistency check that Checked registers before it touches the
 * asset. Draws return pointers into the pools, so they hold only while those vectors stay
 * unchanged.
 */
#include "game/data/EndlessBonusData.h"

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/loc/Localization.h"
#include "game/collection/RVDebug.h"

namespace Game::Data {

Tovrin::Collection::ResourceAsset<EndlessBonusData> EndlessBonusData::Asset(EndlessBonusData::kPath);

ItemType BonusItem(BonusType type) {
    switch (type) {
        case BonusType::B: return ItemType::B;
        case BonusType::P: return ItemType::P;
        case BonusType::Shield: return ItemType::Shield;
        case BonusType::Rocket: return ItemType::Rocket;
        default: return ItemType::None;
    }
}

std::string FillNumbered(std::string text, const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string place = "{" + std::to_string(i) + "}";
        // The search resumes after the inserted text, so an argument containing its own place
        // cannot loop forever. Later arguments do scan that text: "{0}" filled with "{1}" and "x"
        // ends as "x".
        for (size_t at = text.find(place); at != std::string::npos; at = text.find(place, at + args[i].size())) {
            text.replace(at, place.size(), args[i]);
        }
    }
    return text;
}

namespace {

// A term without a translation comes back as it is, unfilled. With `twice`, the value fills both
// {0} and {1}: for 20, "{0} and {1}" becomes "20 and 20".
std::string Translated(const std::string& term, int value, bool twice) {
    const std::string text = sky::Localization::Get().Translate(term);
    if (text.empty()) return term;
    const std::string v = std::to_string(value);
    return twice ? FillNumbered(text, {v, v}) : FillNumbered(text, {v});
}

const EndlessBonus* RandomOf(const std::vector<EndlessBonus>& pool) {
    if (pool.empty()) return nullptr;
    // The bound passed is the size itself, so this index relies on Range excluding its upper end.
    return &pool[static_cast<size_t>(sky::Random::Range(0, static_cast<int>(pool.size())))];
}

}  // namespace

std::string EndlessBonus::TranslateName() const { return Translated(bonusName, value, false); }
std::string EndlessBonus::TranslateDescription() const { return Translated(description, value, true); }

const EndlessBonus* EndlessBonusData::GetRandomCommon() const { return RandomOf(commonBonuses); }
const EndlessBonus* EndlessBonusData::GetRandomEpic() const { return RandomOf(epicBonuses); }
const EndlessBonus* EndlessBonusData::GetRandomLegendary() const { return RandomOf(legendaryBonuses); }

std::vector<EndlessBonus>& EndlessBonusData::Pool(BonusRarity rarity) {
    switch (rarity) {
        case BonusRarity::epic: return epicBonuses;
        case BonusRarity::legendary: return legendaryBonuses;
        default: return commonBonuses;
    }
}
const std::vector<EndlessBonus>& EndlessBonusData::Pool(BonusRarity rarity) const {
    // The cast lets both overloads share one switch. It changes nothing in a const catalogue,
    // since the other overload only selects a vector.
    return const_cast<EndlessBonusData*>(this)->Pool(rarity);
}

std::vector<std::string> EndlessBonusData::Problems() const {
    std::vector<std::string> problems;
    bool endlessCommon = false;
    for (const EndlessBonus& card : commonBonuses) endlessCommon = endlessCommon || card.limit < 0;
    // The common pool never runs dry within a run only while one of its cards has no limit.
    if (!endlessCommon) problems.emplace_back("the common pool has no card without a limit");
    for (BonusRarity rarity : {BonusRarity::common, BonusRarity::epic, BonusRarity::legendary}) {
        for (const EndlessBonus& card : Pool(rarity)) {
            // Draws go by pool and do not read bonusRarity, so a misfiled card would still come
            // up; the mismatch shows here.
            if (card.bonusRarity != rarity) problems.push_back("card " + card.bonusName + " sits in another rarity's pool");
        }
    }
    return problems;
}

const EndlessBonusData* EndlessBonusData::Checked() {
    static const bool registered = [] {
        sky::Resources::SetValidator<EndlessBonusData>([](const EndlessBonusData& d) { return d.Problems(); });
        return true;
    }();
    (void)registered;
    return Asset.Value();
}

}  // namespace Game::Data
