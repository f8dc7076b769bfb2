/*
 * Chooses a music track by slot from the table's rows. The random pick points into `data` itself,
 * so it lasts only while the table is left unchanged.
 */
#include "game/audio/MusicData.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/DataLookup.h"

namespace Game::Data {

const MusicInfo& MusicData::Get(Game::Audio::MusicType type) const {
    return Lookup::FindOrFirst(data, [type](const MusicInfo& m) { return m.Type == type; }, "MusicData.Get");
}

const MusicInfo& MusicData::GetRandom(Game::Audio::MusicType type) const {
    std::vector<const MusicInfo*> tracks;
    for (const MusicInfo& m : data) {
        if (m.Type == type) tracks.push_back(&m);
    }
    if (tracks.empty()) {
        sky::Log::Warningf("MusicData.GetRandom: no track for slot %d", static_cast<int>(type));
        return Get(type);
    }
    // The track count is passed as the upper bound, so Range must leave it out: three tracks give
    // indices 0 to 2.
    return *tracks[static_cast<size_t>(sky::Random::Range(0, static_cast<int>(tracks.size())))];
}

}  // namespace Game::Data
