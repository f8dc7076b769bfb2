/*
 * Loads the campaign look table and looks up one wave in it, returning null when the level or the
 * wave falls outside the lists.
 */
#include "game/data/EnemyCampaignAnimationData.h"

#include "engine/core/Resources.h"

namespace Game::Data {

const EnemyCampaignAnimationData* EnemyCampaignAnimationData::Load() {
    return sky::Resources::Load<EnemyCampaignAnimationData>(kPath);
}

const XEPCHUAN* EnemyCampaignAnimationData::GetWaveLooks(int level, int wave) const {
    if (level < 0 || level >= static_cast<int>(dataLevel.size())) return nullptr;
    const std::vector<XEPCHUAN>& waves = dataLevel[static_cast<size_t>(level)].listWave;
    // Levels count from 0 but waves from 1: wave 1 reads entry 0, and wave 0 gives null.
    if (wave < 1 || wave > static_cast<int>(waves.size())) return nullptr;
    return &waves[static_cast<size_t>(wave - 1)];
}

}  // namespace Game::Data
