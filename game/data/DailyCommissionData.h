#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/collection/ResourceAsset.h"
#include "game/data/GoToType.h"
#include "game/data/ItemType.h"
#include "game/data/ItemValue.h"

namespace Game::Data {

enum class DailyCommissionType {
    PlayIn30Mins = 0,
    PlayIn60Mins = 1,
    PlayIn90Mins = 2,
    BeatBossNormal = 3,
    BeatBossHard = 4,
    BeatBossHell = 5,
    BeatBossEndless = 6,
    UseBooster = 7,
    UpgradeFighter = 8,
    PlayEndless = 9,
    SpinLuckyWheel = 10,
    BeatBossInBossMode = 11,
    WinCampaign = 12,
    KillEnemy = 13,
    OpenBox = 14,
    WatchVideoCoin = 15,
    WatchVideoGem = 16,
};

// A milestone of the day: claim this many commissions to earn its reward.
struct DailyCommissionTask {
    int Target = 0;
    std::vector<ItemValue> Items;
};

SKY_RECORD(DailyCommissionTask, Target, Items)

struct DailyCommissionInfo {
    int Id = 0;
    DailyCommissionType Type = DailyCommissionType::PlayIn30Mins;
    GoToType GoTo = GoToType::None;
    bool Enable = true;
    int Target = 0;
    Game::Data::ItemType ItemType = Game::Data::ItemType::Coin;
    int Value = 0;
};

SKY_RECORD(DailyCommissionInfo, Id, Type, GoTo, Enable, Target, ItemType, Value)

struct DailyCommissionTerm {
    DailyCommissionType Type = DailyCommissionType::PlayIn30Mins;
    std::string Term;
};

SKY_RECORD(DailyCommissionTerm, Type, Term)

// A candidate of a daily draw pool. The draw is uniform: the rate is for the designers only.
struct DailyProbability {
    DailyCommissionType Type = DailyCommissionType::PlayIn30Mins;
    int Rate = 0;
};

SKY_RECORD(DailyProbability, Type, Rate)

// The commission catalogue ("Data/DailyCommissionData") and the daily draw of eight commissions.
struct DailyCommissionData {
    static constexpr const char* kPath = "Data/DailyCommissionData";
    static constexpr int kDrawFromLastPool = 5;
    static Tovrin::Collection::ResourceAsset<DailyCommissionData> Asset;

    std::vector<DailyCommissionTask> targets;
    std::vector<DailyCommissionInfo> listInfo;
    std::vector<DailyCommissionTerm> listTerms;
    std::vector<DailyProbability> randomQuest1;
    std::vector<DailyProbability> randomQuest2;
    std::vector<DailyProbability> randomQuest3;
    std::vector<DailyProbability> randomQuest4;

    int Count() const { return static_cast<int>(listInfo.size()); }
    int TargetCount() const { return static_cast<int>(targets.size()); }
    const DailyCommissionTask* GetTask(int id) const;
    int GetTaskRequire(int id) const;
    // The entry of that kind; the first entry when none matches.
    const DailyCommissionInfo* Get(DailyCommissionType type) const;
    std::string GetTerm(DailyCommissionType type) const;
    DailyCommissionType GetType(int id) const;
    // One kind from each of the first three pools, then five more from the last, shuffled; a kind
    // is never drawn twice in one day.
    std::vector<int> GetRandomDaily() const;

    // Every inconsistency of the catalogue (duplicate ids or kinds, repeated pool candidates, pools
    // too small for the draw), checked when the asset loads.
    std::vector<std::string> Problems() const;
    // The asset, with its check registered before the first load.
    static const DailyCommissionData* Checked();
};

SKY_RECORD(DailyCommissionData, targets, listInfo, listTerms, randomQuest1, randomQuest2, randomQuest3, randomQuest4)

}  // namespace Game::Data
