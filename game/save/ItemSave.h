#pragma once

#include "engine/core/Json.h"
#include "game/data/ItemType.h"

namespace Game::Save {

// One inventory entry: how many of an item kind the player holds.
struct ItemSave {
    Game::Data::ItemType Type = Game::Data::ItemType::None;
    int Amount = 0;

    ItemSave() = default;
    ItemSave(Game::Data::ItemType type, int amount) : Type(type), Amount(amount) {}
};

SKY_RECORD(ItemSave, Type, Amount)

}  // namespace Game::Save
