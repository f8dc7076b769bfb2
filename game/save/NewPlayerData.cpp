/*
 * Defines the shared asset handle through which the default player record is read.
 */
#include "game/save/NewPlayerData.h"

namespace Game::Save {

Tovrin::Collection::ResourceAsset<NewPlayerData> NewPlayerData::Asset(NewPlayerData::kPath);

}  // namespace Game::Save
