#pragma once

#include <vector>

#include "engine/core/Json.h"
#include "game/data/DifficultType.h"

namespace Game::Core {

// Multipliers the basic-wave set-up applies to the wave's values of the same role.
struct Basic_DifficultConfig {
    float soluonggai = 0.0f;
    float waveNum = 0.0f;
    float bulletSpeed = 0.0f;
    float giancach = 0.0f;
    float waitForFly = 0.0f;
    float timespace = 0.0f;
    float health = 0.0f;
    float score = 0.0f;
    float veloboom_min = 0.0f;
    float voloboom_max = 0.0f;
    float delay = 0.0f;
    float fireRate = 0.0f;
    float speed = 0.0f;
};

SKY_RECORD(Basic_DifficultConfig, soluonggai, waveNum, bulletSpeed, giancach, waitForFly, timespace, health, score,
           veloboom_min, voloboom_max, delay, fireRate, speed)

// Multipliers of the meteorite-wave set-up.
struct Meteorite_DifficultConfig {
    float health = 0.0f;
    float timeOnturn = 0.0f;
    float fireRate = 0.0f;
    float kmin = 0.0f;
    float kmax = 0.0f;
    float speedy = 0.0f;
    float veloboom_min = 0.0f;
    float veloboom_max = 0.0f;
    float veloboom_speed = 0.0f;
};

SKY_RECORD(Meteorite_DifficultConfig, health, timeOnturn, fireRate, kmin, kmax, speedy, veloboom_min, veloboom_max,
           veloboom_speed)

struct LevelDifficultConfig {
    Game::Data::DifficultType Type = Game::Data::DifficultType::Normal;
    Basic_DifficultConfig Basic;
    Meteorite_DifficultConfig Meteorite;
};

SKY_RECORD(LevelDifficultConfig, Type, Basic, Meteorite)

// The multipliers of Normal, Hard and Hell, indexed by difficulty.
struct DifficultConfig {
    static constexpr const char* kPath = "Levels/DifficultConfig";
    static constexpr int kDifficulties = 3;
    static const DifficultConfig* Load();

    std::vector<LevelDifficultConfig> data = std::vector<LevelDifficultConfig>(kDifficulties);

    // A copy of entry id, so a wave set-up can never change the table; Normal's entry for an index
    // outside the table.
    LevelDifficultConfig GetConfig(int id) const;
    LevelDifficultConfig GetConfig(Game::Data::DifficultType type) const { return GetConfig(static_cast<int>(type)); }
};

SKY_RECORD(DifficultConfig, data)

}  // namespace Game::Core
