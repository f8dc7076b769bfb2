/*
 * Finds a level's waves by ID across its three lists and checks that those IDs form one complete
 * sequence. GetWave tolerates a bad level by falling back and logging, while Problems reports what
 * is wrong without changing anything.
 */
#include "game/data/InfoLevel.h"

#include "engine/core/Log.h"

namespace Game::Data {

float InfoLevel::BaseOfWave::PresentChance(int kind) const {
    if (kind < 0 || kind >= static_cast<int>(mypresent.size())) return 0.0f;
    return mypresent[static_cast<size_t>(kind)];
}

InfoLevel::WaveRef InfoLevel::GetWave(int i) const {
    WaveRef ref;
    for (const Basic& w : basic) {
        if (w.ID == i) {
            ref.type = WaveType::Basic;
            // The base pointer and the typed pointer share one record inside this level, so both
            // are valid only while the level and its lists stay unchanged.
            ref.wave = ref.basicWave = &w;
            return ref;
        }
    }
    for (const Meteorite& w : meteorite) {
        if (w.ID == i) {
            ref.type = WaveType::Meteorite;
            ref.wave = ref.meteoriteWave = &w;
            return ref;
        }
    }
    for (const BOSS& w : Boss) {
        if (w.ID == i) {
            ref.type = WaveType::Boss;
            ref.wave = ref.bossWave = &w;
            return ref;
        }
    }
    ref.type = WaveType::Basic;
    // With no basic wave to use, the reference goes back with all its pointers null, even if other
    // lists have waves.
    if (basic.empty()) {
        sky::Log::Warningf("InfoLevel %d: no wave %d and no basic wave to fall back on", LevelId, i);
        return ref;
    }
    sky::Log::Warningf("InfoLevel %d: no wave %d, using the first basic wave", LevelId, i);
    ref.wave = ref.basicWave = &basic.front();
    return ref;
}

std::vector<std::string> InfoLevel::Problems() const {
    std::vector<std::string> problems;
    const int n = GetCountWave();
    std::vector<int> uses(static_cast<size_t>(n), 0);
    auto count = [&](int id, const char* list) {
        // An ID outside the range is reported and not counted, which also keeps the index below
        // valid.
        if (id < 0 || id >= n) {
            problems.push_back(sky::Log::Format("level %d: %s wave id %d is outside 0..%d", LevelId, list, id, n - 1));
            return;
        }
        ++uses[static_cast<size_t>(id)];
    };
    for (const Basic& w : basic) count(w.ID, "basic");
    for (const Meteorite& w : meteorite) count(w.ID, "meteorite");
    for (const BOSS& w : Boss) count(w.ID, "boss");
    // With three waves numbered 0, 1 and 1, this reports that ID 1 is used 2 times and that no
    // wave has ID 2.
    for (int id = 0; id < n; ++id) {
        const int used = uses[static_cast<size_t>(id)];
        if (used == 0) problems.push_back(sky::Log::Format("level %d: no wave has id %d", LevelId, id));
        if (used > 1) problems.push_back(sky::Log::Format("level %d: wave id %d is used %d times", LevelId, id, used));
    }
    return problems;
}

}  // namespace Game::Data
