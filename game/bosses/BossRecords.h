#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

// The timing of a boss's three attacks at one difficulty: for attack n, speed n is a bullet speed,
// fire rate n the seconds between the shots of one volley, and delay min/max n the bounds of a
// random wait around the attack.
struct ThongtinBoss {
    float speed1 = 0.0f;
    float FireRate1 = 0.0f;
    float delaymin1 = 0.0f;
    float delaymax1 = 0.0f;
    float speed2 = 0.0f;
    float FireRate2 = 0.0f;
    float delaymin2 = 0.0f;
    float delaymax2 = 0.0f;
    float speed3 = 0.0f;
    float FireRate3 = 0.0f;
    float delaymin3 = 0.0f;
    float delaymax3 = 0.0f;
};

// The timing of one attack of a boss with more than three attacks.
struct Cum {
    float speed = 0.0f;
    float FireRate = 0.0f;
    float delaymin = 0.0f;
    float delaymax = 0.0f;
};

// The attacks of a many-attack boss at one difficulty or daily row.
struct ThongtinBossNhieudan {
    std::vector<Cum> cum;
};

// How a single boss flies in: the entry time in seconds and the height it holds.
struct WaveBoss {
    float timeRun = 4.0f;
    float y = 2.9f;
};

namespace Bosses {

// A row of a boss table by index. Indices come from difficulties, daily tiers and saved data, so
// one outside the table is answered with its nearest end (the last row above, the first below)
// and logged once per table; an empty table answers a default row.
template <class T>
const T& RowAt(const std::vector<T>& table, int index, const char* what, bool& logged) {
    static const T kEmpty{};
    if (index >= 0 && index < static_cast<int>(table.size())) return table[static_cast<size_t>(index)];
    if (!logged) {
        logged = true;
        sky::Log::Warningf("%s: no row %d in a table of %d; the nearest row stands in", what, index,
                           static_cast<int>(table.size()));
    }
    if (table.empty()) return kEmpty;
    return index < 0 ? table.front() : table.back();
}

}  // namespace Bosses
