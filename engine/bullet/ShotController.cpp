/*
 * Runs a list of shots as a coroutine. StartShotRoutine ends any earlier run and starts
 * ShotRoutine, which builds an order for each round, passes each index to FireEntry and then waits
 * that entry's delay. FireEntry starts the shot, plays a sound and calls the listeners, who may
 * change the list or stop the run from inside that call. For that reason the routine keeps indexes
 * rather than references and checks them against the list before use.
 */
#include "engine/bullet/ShotController.h"

#include <cmath>
#include <numeric>

#include "engine/audio/AudioSource.h"
#include "engine/bullet/Shot.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace sky {

// A bad delay is replaced by 0 and the entry is still added, whereas SetAfterDelay refuses the
// value and keeps the old one.
void ShotController::AddEntry(Shot* shot, float afterDelay) {
    if (!std::isfinite(afterDelay) || afterDelay < 0.0f) {
        Log::Warning(Log::Format("bullets: after-delay %g refused; the entry waits 0 s", static_cast<double>(afterDelay)),
                     gameObject());
        afterDelay = 0.0f;
    }
    ShotEntry entry;
    entry.shot = shot;
    entry.afterDelay = afterDelay;
    m_entries.push_back(entry);
}

// Null has two meanings: a bad index, which is logged, or an entry whose shot is unset or gone,
// which is not.
Shot* ShotController::shotAt(int index) const {
    if (index < 0 || index >= entryCount()) {
        Log::Warning(Log::Format("bullets: no shot entry %d (the list holds %d)", index, entryCount()), gameObject());
        return nullptr;
    }
    return m_entries[static_cast<size_t>(index)].shot.get();
}

float ShotController::afterDelay(int index) const {
    if (index < 0 || index >= entryCount()) {
        Log::Warning(Log::Format("bullets: no shot entry %d (the list holds %d)", index, entryCount()), gameObject());
        return 0.0f;
    }
    return m_entries[static_cast<size_t>(index)].afterDelay;
}

bool ShotController::SetAfterDelay(int index, float seconds) {
    if (index < 0 || index >= entryCount()) {
        Log::Warning(Log::Format("bullets: no shot entry %d (the list holds %d)", index, entryCount()), gameObject());
        return false;
    }
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Warning(Log::Format("bullets: after-delay %g refused for entry %d", static_cast<double>(seconds), index), gameObject());
        return false;
    }
    m_entries[static_cast<size_t>(index)].afterDelay = seconds;
    return true;
}

bool ShotController::SetEntrySound(int index, AudioSource* sound) {
    if (index < 0 || index >= entryCount()) {
        Log::Warning(Log::Format("bullets: no shot entry %d (the list holds %d)", index, entryCount()), gameObject());
        return false;
    }
    m_entries[static_cast<size_t>(index)].sound = sound;
    return true;
}

bool ShotController::StartShotRoutine() {
    const char* name = gameObject() != nullptr ? gameObject()->Name().c_str() : "?";
    if (m_entries.empty()) {
        Log::Warning(Log::Format("bullets: shot controller '%s' has no entries; not started", name), gameObject());
        return false;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning(Log::Format("bullets: shot controller '%s' is not active; not started", name), gameObject());
        return false;
    }
    // Comes after the checks, so a refused start leaves a running list alone. The counter is reset
    // before the routine starts because the first entry already fires inside StartRoutine.
    StopShotRoutine();
    m_shotsFired = 0;
    m_routine = StartRoutine(kRoutineName, ShotRoutine());
    return true;
}

void ShotController::StopShotRoutine() {
    // By name, so a listener of the very first shot (still inside StartShotRoutine, before the
    // handle is known) stops the run too.
    StopRoutine(kRoutineName);
    m_routine = {};
    StopShots();
}

// Ends every emission of the listed shots, including those begun by calling Fire on a shot
// directly.
void ShotController::StopShots() {
    for (const ShotEntry& entry : m_entries) {
        if (Shot* shot = entry.shot.get()) shot->StopEmitting();
    }
}

void ShotController::Start() {
    if (m_startOnAwake) StartShotRoutine();
}

// The shots may sit on other objects that stay enabled, so they have to be told to stop here.
void ShotController::OnDisable() {
    m_routine = {};
    StopShots();
}

Routine ShotController::ShotRoutine() {
    do {
        // The order is rebuilt each round, so entries added meanwhile wait for the next one. Each
        // round is shuffled on its own, and the entry that ended one round may open the next.
        m_order.resize(m_entries.size());
        std::iota(m_order.begin(), m_order.end(), size_t{0});
        if (m_randomOrder) Random::Gameplay().Shuffle(m_order);
        // A listener may edit the list while it runs; every index is checked again after a wait.
        for (size_t k = 0; k < m_order.size(); ++k) {
            size_t index = m_order[k];
            if (index >= m_entries.size()) continue;
            FireEntry(index);
            // Read after firing, so a delay changed by a listener counts at once, and a list
            // cleared by one gives 0 instead of a read past the end.
            float delay = index < m_entries.size() ? m_entries[index].afterDelay : 0.0f;
            co_await WaitSeconds(delay);
        }
    } while (m_loop && !m_entries.empty());
}

// The shot's result is not looked at: the count, the sound and the listeners follow even when the
// shot is missing or declines to fire. The count goes up first, so a listener reading shotsFired
// sees this entry included.
void ShotController::FireEntry(size_t index) {
    ShotEntry entry = m_entries[index];
    if (Shot* shot = entry.shot.get()) {
        shot->Fire();
    } else {
        Log::Warning(Log::Format("bullets: shot entry %zu has no shot", index), gameObject());
    }
    ++m_shotsFired;
    AudioSource* sound = entry.sound.get();
    if (sound == nullptr) sound = m_shotSound.get();
    if (sound != nullptr) sound->Play();
    // Stays last, since a listener may clear the list or stop the run, and nothing after it
    // depends on either.
    m_onShot.Invoke();
}

}  // namespace sky
