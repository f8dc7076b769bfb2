/*
 * Loads the difficulty multiplier table and hands out its entries by value, with a size check
 * registered on the first load.
 */
#include "game/data/DifficultConfig.h"

#include "engine/core/Resources.h"
#include "game/data/DataLookup.h"

namespace Game::Core {

const DifficultConfig* DifficultConfig::Load() {
    // A static initialiser runs once, ahead of the first Load below, so that load is checked too.
    // A table of two entries reports "2 difficulty entries instead of 3".
    static const bool kValidatorSet = [] {
        sky::Resources::SetValidator<DifficultConfig>([](const DifficultConfig& table) {
            std::vector<std::string> problems;
            if (table.data.size() != static_cast<size_t>(kDifficulties)) {
                problems.push_back(sky::Log::Format("%d difficulty entries instead of %d",
                                                    static_cast<int>(table.data.size()), kDifficulties));
            }
            return problems;
        });
        return true;
    }();
    (void)kValidatorSet;
    return sky::Resources::Load<DifficultConfig>(kPath);
}

LevelDifficultConfig DifficultConfig::GetConfig(int id) const {
    return Game::Data::Lookup::AtOrFirst(data, id, "DifficultConfig.GetConfig");
}

}  // namespace Game::Core
