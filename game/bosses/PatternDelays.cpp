/*
 * Takes snapshots of a shot list's waits, rescales them, and switches shot controllers on and off
 * for a boss. DelaysOf reads the waits, the caller keeps them, and ScaleFirstDelays writes
 * multiples of that snapshot back, so the snapshot has to be taken before the first scaling.
 */
#include "game/bosses/PatternDelays.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/bosses/PatternShots.h"

namespace Bosses {

std::vector<float> DelaysOf(const sky::ShotController* controller) {
    std::vector<float> delays;
    if (controller == nullptr) return delays;
    for (int i = 0; i < controller->entryCount(); ++i) delays.push_back(controller->afterDelay(i));
    return delays;
}

int ScaleFirstDelays(sky::ShotController* controller, const std::vector<float>& authored, int count, float factor,
                     const char* who) {
    if (controller == nullptr) return 0;
    if (!std::isfinite(factor) || factor <= 0.0f) {
        sky::Log::Warningf("%s: delay factor %g refused; the authored delays stand", who, static_cast<double>(factor));
        factor = 1.0f;
    }
    // The shorter list is the bound, so indexing stays inside both: 5 entries, 3 authored delays
    // and a count of 4 log a warning and set 3.
    const int entries = std::min(controller->entryCount(), static_cast<int>(authored.size()));
    if (count > entries) sky::Log::Warningf("%s: %d steps to quicken but the list holds %d", who, count, entries);
    const int n = std::clamp(count, 0, entries);
    for (int i = 0; i < n; ++i) controller->SetAfterDelay(i, authored[static_cast<size_t>(i)] * factor);
    return n;
}

void LaunchController(sky::ShotController* controller) {
    if (controller == nullptr) return;
    // BuildController leaves the object off, so it goes on first; target and sound follow before
    // the routine starts.
    controller->gameObject()->SetActive(true);
    AimAtFighter(controller);
    BindPatternSound(controller);
    controller->StartShotRoutine();
}

void HaltController(sky::ShotController* controller) {
    if (controller != nullptr) controller->gameObject()->SetActive(false);
}

}  // namespace Bosses
