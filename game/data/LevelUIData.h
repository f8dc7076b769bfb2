#pragma once

#include <vector>

#include "engine/core/Json.h"
#include "game/collection/ResourceAsset.h"

namespace Game::Data {

// What the campaign map shows of one level, and the stars that open its harder difficulties.
struct LevelInfo {
    int Id = 0;
    int TotalWave = 0;
    int HardStarRequire = 0;
    int HellStarRequire = 0;
};

SKY_RECORD(LevelInfo, Id, TotalWave, HardStarRequire, HellStarRequire)

struct LevelUIData {
    static constexpr const char* kPath = "Data/LevelUIData";
    static Tovrin::Collection::ResourceAsset<LevelUIData> Asset;

    std::vector<LevelInfo> listInfo;

    // By campaign level index.
    const LevelInfo& Get(int id) const;
    int Count() const { return static_cast<int>(listInfo.size()); }
    // Designer aid: orders the list by Id, rising.
    void SortById();
};

SKY_RECORD(LevelUIData, listInfo)

}  // namespace Game::Data
