#pragma once

#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "game/data/ItemType.h"
#include "game/data/ItemValue.h"

namespace Game::Data {

// One entry of a weighted drop table: what drops, how many, and its weight among the entries.
struct ItemRate {
    ItemType Type = ItemType::None;
    int Rate = 0;
    int Value = 0;

    ItemRate() = default;
    ItemRate(ItemType type, int value, int rate) : Type(type), Rate(rate), Value(value) {}
};

SKY_RECORD(ItemRate, Type, Rate, Value)

// A weighted drop table (the contents of a lucky box, the daily-challenge card draw).
struct DropRateData {
    std::vector<ItemRate> data;

    const std::vector<ItemRate>& Data() const { return data; }
    int Total() const;
    // {Type, Value} of entry id; the first entry for an index outside the table.
    ItemValue GetItem(int id) const;
    // Position of the first entry of that kind, -1 when none.
    int GetIndex(ItemType type) const;
    // The entry's share of the total weight in whole percent, rounded down; 0 when nothing weighs.
    int GetPercent(int id) const;

    // Draws on the gameplay stream unless a generator is given.
    ItemValue GetRandomItem() const;
    ItemValue GetRandomItem(sky::Rng& rng) const;
    // `count` independent draws, with repetition, in draw order.
    std::vector<ItemValue> GetRandomItems(int count) const;
    std::vector<ItemValue> GetRandomItems(int count, sky::Rng& rng) const;

    // A weighted index over `weights` for a uniform `u` in [0, 1]. An entry of weight 0 (or less)
    // is never chosen, even when `u` lands on the very end of the range; when nothing weighs
    // anything the answer is 0 and the caller logs.
    static int PickWeighted(const std::vector<int>& weights, float u);
};

SKY_RECORD(DropRateData, data)

}  // namespace Game::Data
