#pragma once

#include "engine/core/Json.h"
#include "game/collection/ResourceAsset.h"
#include "game/save/PlayerDataSave.h"

namespace Game::Save {

// The designer-authored record a new player starts from ("Data/NewPlayerData"). It is only ever
// copied: the live record is a JSON copy of it, so the asset itself never changes.
struct NewPlayerData {
    static constexpr const char* kPath = "Data/NewPlayerData";
    static Tovrin::Collection::ResourceAsset<NewPlayerData> Asset;

    PlayerDataSave newData;
};

SKY_RECORD(NewPlayerData, newData)

}  // namespace Game::Save
