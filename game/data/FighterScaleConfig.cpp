/*
 * Loads the fighter scale table and reads an entry by its position, leaving the Id field out of
 * the lookup.
 */
#include "game/data/FighterScaleConfig.h"

#include "engine/core/Resources.h"
#include "game/data/DataLookup.h"

namespace Game::Data {

const FighterScaleConfig* FighterScaleConfig::Load() { return sky::Resources::Load<FighterScaleConfig>(kPath); }

const FighterScale& FighterScaleConfig::Get(int id) const {
    return Lookup::AtOrFirst(data, id, "FighterScaleConfig.Get");
}

}  // namespace Game::Data
