/*
 * Turns a table of weights into random drops. A draw collects the weights, scales a uniform number
 * to their sum and walks the list until the number falls within an entry's span; that index then
 * becomes an item. Negative weights count as 0 in both the sum and the walk, so the two agree.
 */
#include "game/data/DropRateData.h"

#include "game/data/DataLookup.h"

namespace Game::Data {

int DropRateData::Total() const {
    int total = 0;
    for (const ItemRate& entry : data) total += entry.Rate > 0 ? entry.Rate : 0;
    return total;
}

ItemValue DropRateData::GetItem(int id) const {
    const ItemRate& entry = Lookup::AtOrFirst(data, id, "DropRateData.GetItem");
    return ItemValue(entry.Type, entry.Value);
}

int DropRateData::GetIndex(ItemType type) const {
    for (size_t i = 0; i < data.size(); ++i) {
        if (data[i].Type == type) return static_cast<int>(i);
    }
    return -1;
}

// Because each share is rounded down, they need not add up to 100: weights 1 and 2 give 33 and 66.
int DropRateData::GetPercent(int id) const {
    const int total = Total();
    if (total == 0) return 0;
    const ItemRate& entry = Lookup::AtOrFirst(data, id, "DropRateData.GetPercent");
    if (entry.Rate <= 0) return 0;
    // Weights times 100 can outgrow an int on a large table; the share itself never does.
    return static_cast<int>(static_cast<int64_t>(entry.Rate) * 100 / total);
}

int DropRateData::PickWeighted(const std::vector<int>& weights, float u) {
    int64_t total = 0;
    int lastPositive = -1;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] > 0) {
            total += weights[i];
            lastPositive = static_cast<int>(i);
        }
    }
    if (lastPositive < 0) return 0;
    // With weights {2, 0, 3} and u = 0.5, r starts at 2.5. Entry 0 does not cover it and leaves
    // 0.5, entry 1 is skipped, and entry 2 is returned.
    double r = static_cast<double>(total) * static_cast<double>(u);
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        if (r < weights[i]) return static_cast<int>(i);
        r -= weights[i];
    }
    // u == 1 walks off the end: the last entry that weighs anything takes it.
    return lastPositive;
}

ItemValue DropRateData::GetRandomItem() const { return GetRandomItem(sky::Random::Gameplay()); }

ItemValue DropRateData::GetRandomItem(sky::Rng& rng) const {
    if (data.empty()) {
        sky::Log::Warning("DropRateData: draw from an empty table");
        return ItemValue();
    }
    std::vector<int> weights;
    weights.reserve(data.size());
    for (const ItemRate& entry : data) weights.push_back(entry.Rate);
    // PickWeighted would also answer 0 here, but silently. Returning early leaves the generator
    // unadvanced as well.
    if (Total() == 0) {
        sky::Log::Warning("DropRateData: every weight is 0, drawing the first entry");
        return GetItem(0);
    }
    return GetItem(PickWeighted(weights, rng.Value()));
}

std::vector<ItemValue> DropRateData::GetRandomItems(int count) const {
    return GetRandomItems(count, sky::Random::Gameplay());
}

std::vector<ItemValue> DropRateData::GetRandomItems(int count, sky::Rng& rng) const {
    std::vector<ItemValue> items;
    if (count <= 0) return items;
    items.reserve(static_cast<size_t>(count));
    // An empty table still yields `count` default items, with one warning for each.
    for (int i = 0; i < count; ++i) items.push_back(GetRandomItem(rng));
    return items;
}

}  // namespace Game::Data
