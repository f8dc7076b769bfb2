#pragma once

#include <vector>

namespace Game::Data {

// The health of endless enemies, meteorites and bosses by overall wave number and lap.
struct EndlessHP {
    // The base health of each boss id in the first lap.
    std::vector<int> bossHP;

    // The table of the game.
    static const EndlessHP& Default();

    int GetBasicHP(int wave) const;
    int GetMeteoriteHP(int wave) const;
    // lap x the boss's base health; an id outside the table is logged and takes the nearest entry.
    int GetBossHP(int id, int lap) const;
};

}  // namespace Game::Data
