#pragma once

#include <vector>

#include "engine/bullet/ShotEntry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace sky {

// Fires an ordered list of shots, each entry waiting its after-delay (scaled seconds, counted from
// the start of its own shot) before the next, once through or looping, in list order or in a fresh
// random order each round (gameplay stream). After every entry's shot began, its sound plays and the
// per-shot listeners run. The routine stops with the component or its object.
class ShotController : public Behaviour {
public:
    static constexpr const char* kRoutineName = "ShotRoutine";

    void AddEntry(Shot* shot, float afterDelay);
    void ClearEntries() { m_entries.clear(); }
    const std::vector<ShotEntry>& entries() const { return m_entries; }
    int entryCount() const { return static_cast<int>(m_entries.size()); }
    // Out-of-range indexes log and read 0 / change nothing.
    Shot* shotAt(int index) const;
    float afterDelay(int index) const;
    bool SetAfterDelay(int index, float seconds);  // negative or non-finite is refused
    bool SetEntrySound(int index, AudioSource* sound);

    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool randomOrder() const { return m_randomOrder; }
    void SetRandomOrder(bool random) { m_randomOrder = random; }
    // Starts the list by itself on the component's first frame.
    bool startOnAwake() const { return m_startOnAwake; }
    void SetStartOnAwake(bool start) { m_startOnAwake = start; }

    // Played each time an entry fires (entries with their own sound play that instead).
    AudioSource* shotSound() const { return m_shotSound.get(); }
    void SetShotSound(AudioSource* source) { m_shotSound = source; }

    // Listeners called once per entry, right after its shot began. Bind them to their owner.
    EventList<>& onShot() { return m_onShot; }

    // Fires the first entry inside the call, then the rest on their delays. A running list starts
    // over. False (logged) with an empty list or on an inactive object.
    bool StartShotRoutine();
    // Ends the list and every shot of it still emitting; bullets in flight fly on.
    void StopShotRoutine();
    bool IsShooting() const { return m_routine.IsRunning(); }
    // Entries fired since the last start.
    int shotsFired() const { return m_shotsFired; }

    void Start() override;
    void OnDisable() override;

private:
    Routine ShotRoutine();
    void FireEntry(size_t index);
    void StopShots();

    std::vector<ShotEntry> m_entries;
    std::vector<size_t> m_order;
    bool m_loop = true;
    bool m_randomOrder = false;
    bool m_startOnAwake = false;
    Ref<AudioSource> m_shotSound;
    EventList<> m_onShot;
    RoutineHandle m_routine;
    int m_shotsFired = 0;
};

}  // namespace sky
