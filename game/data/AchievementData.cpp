/*
 * Looks up achievement entries by position or by kind through the shared lookup helpers, which
 * fall back to the first entry. Terms stand in a list of their own, and a kind missing there gives
 * an empty string.
 */
#include "game/data/AchievementData.h"

#include "game/data/DataLookup.h"

namespace Game::Data {

Tovrin::Collection::ResourceAsset<AchievementData> AchievementData::Asset(AchievementData::kPath);

const AchievementInfo& AchievementData::GetAchievement(int id) const {
    // The id is passed as a position in listInfo and is not compared with an entry's Id.
    return Lookup::AtOrFirst(listInfo, id, "AchievementData.GetAchievement");
}

const AchievementInfo& AchievementData::Get(AchievementType type) const {
    return Lookup::FindOrFirst(
        listInfo, [type](const AchievementInfo& a) { return a.Type == type; }, "AchievementData.Get");
}

std::string AchievementData::GetTerm(AchievementType type) const {
    const AchievementTerm* term =
        Lookup::FindFirst(listTerms, [type](const AchievementTerm& t) { return t.Type == type; });
    return term ? term->Term : std::string();
}

}  // namespace Game::Data
