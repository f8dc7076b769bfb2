#pragma once

#include <vector>

#include "engine/core/Json.h"
#include "game/save/LevelWave.h"

namespace Game::Save {

// The wave candidates of one endless planet: five waves, then in the sixth entry the two boss
// candidates, one in `Level` and one in `Wave`.
struct EndlessGroup {
    int Id = 0;
    std::vector<LevelWave> Data;
};

SKY_RECORD(EndlessGroup, Id, Data)

}  // namespace Game::Save
