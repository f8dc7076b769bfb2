#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "game/data/InfoLevel.h"

namespace Game::Data {

// The levels of one mode, indexed by the mode's level index (campaign: 0-based level; boss mode:
// boss id; test flight: entry 0).
struct TempLevelData {
    // The authored level tables.
    static constexpr const char* kCampaignPath = "Levels/CampaignLevels";
    static constexpr const char* kBossPath = "Levels/BossLevels";
    static constexpr const char* kTestFighterPath = "Levels/TestFighterLevels";

    // Loads (once) and checks every level's wave order; a broken level is logged by its id and the
    // table is still handed out. Null when the asset is missing or malformed.
    static const TempLevelData* Load(std::string_view path);

    std::vector<InfoLevel> Data;

    int Count() const { return static_cast<int>(Data.size()); }
    const InfoLevel& Get(int index) const;
    // Every level's problems, in level order.
    std::vector<std::string> Problems() const;
};

SKY_RECORD(TempLevelData, Data)

}  // namespace Game::Data
