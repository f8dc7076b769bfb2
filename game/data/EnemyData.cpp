/*
 * Defines the shared asset of the enemy table and searches that table by enemy kind rather than by
 * position.
 */
#include "game/data/EnemyData.h"

#include "game/data/DataLookup.h"

namespace Game::Data {

Tovrin::Collection::ResourceAsset<EnemyData> EnemyData::Asset(EnemyData::kPath);

const EnemyInfo& EnemyData::GetEnemy(NameCreep type) const {
    return Lookup::FindOrFirst(data, [type](const EnemyInfo& e) { return e.Type == type; }, "EnemyData.GetEnemy");
}

}  // namespace Game::Data
