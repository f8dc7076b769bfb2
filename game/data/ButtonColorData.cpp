/*
 * Finds a sprite by comparing colours, so row order matters only between duplicates and for the
 * fallback to the first row.
 */
#include "game/data/ButtonColorData.h"

#include "game/data/DataLookup.h"

namespace Game::Data {

Tovrin::Collection::ResourceAsset<ButtonColorData> ButtonColorData::Asset(ButtonColorData::kPath);

const std::string& ButtonColorData::Get(ButtonColorType type) const {
    return Lookup::FindOrFirst(info, [type](const ButtonColor& b) { return b.Type == type; }, "ButtonColorData.Get")
        .Sprite;
}

}  // namespace Game::Data
