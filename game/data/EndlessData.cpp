/*
 * Builds the wave list of an endless planet from its catalogue entry. The first five candidates
 * are ordinary waves; the sixth holds two boss ids in its Level and Wave fields. Problems checks
 * that layout when the asset loads, and Checked registers it ahead of the load. GetWaves keeps its
 * own size guards because it indexes the table directly.
 */
#include "game/data/EndlessData.h"

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "game/collection/ListExtensions.h"
#include "game/collection/RVDebug.h"

namespace Game::Data {

using Game::Save::LevelWave;

Tovrin::Collection::ResourceAsset<EndlessData> EndlessData::Asset(EndlessData::kPath);

const EndlessData* EndlessData::Checked() {
    static const bool registered = [] {
        sky::Resources::SetValidator<EndlessData>([](const EndlessData& d) { return d.Problems(); });
        return true;
    }();
    (void)registered;
    return Asset.Value();
}

std::vector<LevelWave> EndlessData::GetWaves(int groupId) const {
    if (groupId < 0 || groupId >= static_cast<int>(data.size())) {
        RVDebug::LogError(sky::Log::Format("EndlessData: no planet %d", groupId));
        return {};
    }
    const std::vector<LevelWave>& candidates = data[static_cast<size_t>(groupId)].Data;
    if (candidates.size() < static_cast<size_t>(kWavesPerPlanet)) {
        RVDebug::LogError(sky::Log::Format("EndlessData: planet %d has %zu entries, needs %d", groupId,
                                           candidates.size(), kWavesPerPlanet));
        return {};
    }
    // The shuffle works on a copy, so the shared catalogue keeps its order. Entries after the
    // sixth are ignored.
    std::vector<LevelWave> waves(candidates.begin(), candidates.begin() + (kWavesPerPlanet - 1));
    Tovrin::Collection::ListExtensions::Shuffle(waves);
    const LevelWave& bosses = candidates[kWavesPerPlanet - 1];
    // An even choice between the two ids: a sixth entry of {7, 12} ends the list with boss 7 or
    // boss 12.
    const bool first = sky::Random::Range(0, 2) == 0;
    waves.emplace_back(first ? bosses.Level : bosses.Wave, 0);
    return waves;
}

std::vector<std::string> EndlessData::Problems() const {
    std::vector<std::string> problems;
    // A wrong planet count does not stop the check, so one pass can report the faults of the
    // individual planets too.
    if (data.size() != static_cast<size_t>(kPlanetCount)) {
        problems.push_back(sky::Log::Format("%zu planets instead of %d", data.size(), kPlanetCount));
    }
    for (size_t p = 0; p < data.size(); ++p) {
        const std::vector<LevelWave>& entries = data[p].Data;
        if (entries.size() < static_cast<size_t>(kWavesPerPlanet)) {
            problems.push_back(sky::Log::Format("planet %zu has %zu entries, needs %d", p, entries.size(),
                                                kWavesPerPlanet));
            // The fixed indices below need six entries, so a shorter planet is reported and then
            // skipped.
            continue;
        }
        for (int i = 0; i < kWavesPerPlanet - 1; ++i) {
            const LevelWave& w = entries[static_cast<size_t>(i)];
            if (w.Level < 0 || w.Wave < 0) {
                problems.push_back(sky::Log::Format("planet %zu wave %d names level %d wave %d", p, i, w.Level, w.Wave));
            }
        }
        const LevelWave& bosses = entries[kWavesPerPlanet - 1];
        // Both ids must lie in 0 to 29. The same id twice passes, and simply makes that boss
        // certain.
        for (int id : {bosses.Level, bosses.Wave}) {
            if (id < 0 || id >= kBossIdCount) problems.push_back(sky::Log::Format("planet %zu names boss %d", p, id));
        }
    }
    return problems;
}

}  // namespace Game::Data
