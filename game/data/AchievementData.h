#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/collection/ResourceAsset.h"
#include "game/data/AchievementType.h"
#include "game/data/GoToType.h"
#include "game/data/ItemType.h"

namespace Game::Data {

// One milestone of an achievement: the progress to reach and its reward.
struct AchievementTarget {
    int Target = 0;
    ItemType Type = ItemType::None;
    int Value = 0;
};

SKY_RECORD(AchievementTarget, Target, Type, Value)

struct AchievementInfo {
    int Id = 0;
    AchievementType Type = AchievementType::KillEnemy;
    GoToType GoTo = GoToType::None;
    bool IsCountTime = false;
    bool IsEnable = false;
    std::vector<AchievementTarget> Targets;
};

SKY_RECORD(AchievementInfo, Id, Type, GoTo, IsCountTime, IsEnable, Targets)

struct AchievementTerm {
    AchievementType Type = AchievementType::KillEnemy;
    std::string Term;
};

SKY_RECORD(AchievementTerm, Type, Term)

struct AchievementData {
    static constexpr const char* kPath = "Data/AchievementData";
    static Tovrin::Collection::ResourceAsset<AchievementData> Asset;

    std::vector<AchievementInfo> listInfo;
    std::vector<AchievementTerm> listTerms;

    const AchievementInfo& GetAchievement(int id) const;
    int Count() const { return static_cast<int>(listInfo.size()); }
    // By kind, else the first entry.
    const AchievementInfo& Get(AchievementType type) const;
    // The localisation term of a kind, empty when it has none.
    std::string GetTerm(AchievementType type) const;
    std::string GetI2Term(AchievementType type) const { return GetTerm(type); }
};

SKY_RECORD(AchievementData, listInfo, listTerms)

}  // namespace Game::Data
