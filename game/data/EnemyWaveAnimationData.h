#pragma once

#include <vector>

#include "engine/core/Json.h"
#include "game/data/Point_Instantiate.h"

namespace Game::Data {

// The default look list of one formation id.
struct XEP {
    std::vector<Point_Instantiate> CachXepEnemy;
};

SKY_RECORD(XEP, CachXepEnemy)

// Default enemy looks by formation id (entry 0 belongs to no formation).
struct EnemyWaveAnimationData {
    static constexpr const char* kPath = "Levels/EnemyWaveAnimationData";
    static const EnemyWaveAnimationData* Load();

    std::vector<XEP> data;

    const std::vector<XEP>& Data() const { return data; }
    // The looks of a formation id; entry 0 for an id outside the table.
    const XEP& Get(int formationId) const;
};

SKY_RECORD(EnemyWaveAnimationData, data)

}  // namespace Game::Data
