#pragma once

#include <vector>

#include "engine/core/Json.h"

namespace Game::Data {

struct FighterScale {
    int Id = 0;
    float Scale = 1.0f;
};

SKY_RECORD(FighterScale, Id, Scale)

// The display scale of each fighter, by fighter index.
struct FighterScaleConfig {
    static constexpr const char* kPath = "Levels/FighterScaleConfig";
    static const FighterScaleConfig* Load();

    std::vector<FighterScale> data;

    // Entry id by position (not by Id); entry 0 for an index outside the table.
    const FighterScale& Get(int id) const;
};

SKY_RECORD(FighterScaleConfig, data)

}  // namespace Game::Data
