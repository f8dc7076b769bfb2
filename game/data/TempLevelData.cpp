/*
 * Loads level tables and gathers the problems of their levels, with Problems registered as the
 * validator for this resource type.
 */
#include "game/data/TempLevelData.h"

#include "engine/core/Resources.h"
#include "game/data/DataLookup.h"

namespace Game::Data {

namespace {

// Returns a value only so that a static can be initialised by calling it.
bool RegisterValidator() {
    sky::Resources::SetValidator<TempLevelData>([](const TempLevelData& table) { return table.Problems(); });
    return true;
}

// Also set at start-up, so a table loaded through a plain resource handle is checked too.
[[maybe_unused]] const bool kValidatorAtStartup = RegisterValidator();

}  // namespace

const TempLevelData* TempLevelData::Load(std::string_view path) {
    // Runs on the first call and before the load, so the check is in place even if another file's
    // static initialiser loads a table before kValidatorAtStartup is set.
    static const bool kValidatorSet = RegisterValidator();
    (void)kValidatorSet;
    return sky::Resources::Load<TempLevelData>(path);
}

const InfoLevel& TempLevelData::Get(int index) const { return Lookup::AtOrFirst(Data, index, "TempLevelData.Get"); }

std::vector<std::string> TempLevelData::Problems() const {
    std::vector<std::string> problems;
    for (const InfoLevel& level : Data) {
        std::vector<std::string> own = level.Problems();
        problems.insert(problems.end(), own.begin(), own.end());
    }
    return problems;
}

}  // namespace Game::Data
