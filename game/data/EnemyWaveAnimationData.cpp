/*
 * Loads the default look table and reads it by formation id, using the id directly as the
 * position, with no shift.
 */
#include "game/data/EnemyWaveAnimationData.h"

#include "engine/core/Resources.h"
#include "game/data/DataLookup.h"

namespace Game::Data {

const EnemyWaveAnimationData* EnemyWaveAnimationData::Load() {
    return sky::Resources::Load<EnemyWaveAnimationData>(kPath);
}

const XEP& EnemyWaveAnimationData::Get(int formationId) const {
    return Lookup::AtOrFirst(data, formationId, "EnemyWaveAnimationData.Get");
}

}  // namespace Game::Data
