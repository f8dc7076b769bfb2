#pragma once

#include "engine/core/Json.h"

namespace Game::Save {

// One wave of an endless planet: a campaign level index and a wave of it. The planet's last entry
// names a boss id in `Level`, with `Wave` 0.
struct LevelWave {
    int Level = 0;
    int Wave = 0;

    LevelWave() = default;
    LevelWave(int level, int wave) : Level(level), Wave(wave) {}
    bool operator==(const LevelWave&) const = default;
};

SKY_RECORD(LevelWave, Level, Wave)

}  // namespace Game::Save
