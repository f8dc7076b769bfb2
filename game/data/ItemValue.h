#pragma once

#include <vector>

#include "engine/core/Json.h"
#include "game/data/ItemType.h"

namespace Game::Data {

// One reward or price: a kind and an amount.
struct ItemValue {
    ItemType Type = ItemType::None;
    int Value = 0;

    ItemValue() = default;
    ItemValue(ItemType type, int value) : Type(type), Value(value) {}

    bool operator==(const ItemValue&) const = default;
};

SKY_RECORD(ItemValue, Type, Value)

}  // namespace Game::Data
