#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/collection/ResourceAsset.h"
#include "game/save/EndlessGroup.h"
#include "game/save/LevelWave.h"

namespace Game::Data {

// The endless planets ("Data/EndlessData"), indexed by planet 0 to 14 of a lap.
struct EndlessData {
    static constexpr const char* kPath = "Data/EndlessData";
    static constexpr int kPlanetCount = 15;
    static constexpr int kWavesPerPlanet = 6;
    static constexpr int kBossIdCount = 30;
    static Tovrin::Collection::ResourceAsset<EndlessData> Asset;

    std::vector<Game::Save::EndlessGroup> data;

    // The planet's six waves: its five waves shuffled, then one of its two boss candidates with
    // wave 0. Empty (logged) for a planet the catalogue cannot serve.
    std::vector<Game::Save::LevelWave> GetWaves(int groupId) const;

    // Every inconsistency of the catalogue, logged when the asset loads.
    std::vector<std::string> Problems() const;
    // The asset, with its check registered before the first load.
    static const EndlessData* Checked();
};

SKY_RECORD(EndlessData, data)

}  // namespace Game::Data
