#pragma once

#include <vector>

#include "engine/core/Log.h"
#include "game/core/MGameManager.h"

// The tuning rows of the mini-bosses: six by difficulty (Normal, Hard, Hell, then the same three
// from the thirtieth level on) and ten for the daily challenge, rebuilt from their first and last.
namespace Bosses {

inline float DailyStep(float first, float last, int i) { return first + (last - first) / 9.0f * static_cast<float>(i); }
// Counts move in whole steps of a tenth of the span, so the last row lands a step short of its end.
inline int DailyCount(int first, int last, int i) { return first + i * ((last - first) / 10); }

// Puts the daily rows in force in the daily challenge; `rows` is kept in `cache` for the stop.
// A daily table without a row for `tier` leaves the authored rows in force (and says so).
template <class Row>
void ChooseRows(std::vector<Row>& rows, std::vector<Row>& cache, const std::vector<Row>& daily, bool active, int tier,
                const char* who) {
    cache = rows;
    const auto* manager = Game::Core::MGameManager::Instance();
    if (manager == nullptr || manager->Mode() != Game::Core::GameMode::DailyChallenger || !active) return;
    if (tier < 0 || tier >= static_cast<int>(daily.size())) {
        sky::Log::Warningf("%s: no daily row %d in a table of %d; the authored rows stay", who, tier,
                           static_cast<int>(daily.size()));
        return;
    }
    rows = daily;
}

}  // namespace Bosses
