#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/collection/ResourceAsset.h"
#include "game/data/DifficultType.h"

namespace Game::Data {

// One boss of the catalogue: ids 0 to 15 are the big bosses, 16 to 29 the mini-bosses.
struct BossInfo {
    std::string Icon;
    int Id = 0;
    std::string Name;  // localisation term
    std::string Skeleton;
    int LevelUnlock = 0;
    int CoinRewardNormal = 0;
    int CoinRewardHard = 0;
    int CoinRewardHell = 0;
    int GemRewardNormal = 0;
    int GemRewardHard = 0;
    int GemRewardHell = 0;

    // The boss-mode reward at a difficulty; 0 for None.
    int CoinReward(DifficultType difficulty) const;
    int GemReward(DifficultType difficulty) const;
};

SKY_RECORD(BossInfo, Icon, Id, Name, Skeleton, LevelUnlock, CoinRewardNormal, CoinRewardHard, CoinRewardHell,
           GemRewardNormal, GemRewardHard, GemRewardHell)

struct BossData {
    static constexpr const char* kPath = "Data/BossData";
    static Tovrin::Collection::ResourceAsset<BossData> Asset;

    std::vector<BossInfo> listBoss;
    std::vector<BossInfo> listMiniBoss;

    // By boss id: the big bosses first, then the mini-bosses; the first big boss when neither has it.
    const BossInfo& GetBoss(int id) const;
    const BossInfo& GetBigBoss(int index) const;
    const BossInfo& GetMiniBoss(int index) const;
    int BossCount() const { return static_cast<int>(listBoss.size()); }
    int MiniBossCount() const { return static_cast<int>(listMiniBoss.size()); }
    // Every id, big bosses then mini-bosses, as floats for the raid-boss draw.
    std::vector<float> AllBossId() const;
    // The localised name of a boss.
    std::string GetBossName(int id) const;
    // The localised name of the boss of the run.
    std::string CurrentBossName(int runBossId) const { return GetBossName(runBossId); }
};

SKY_RECORD(BossData, listBoss, listMiniBoss)

}  // namespace Game::Data
