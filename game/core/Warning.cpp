/*
 * Runs a timed warning for a formation as two parallel routines per slot: one blinks images and
 * plays the siren, the other pulses objects. Nguyhiem turns the id into a slot, which then indexes
 * nguyhiemObj, MyClasses, m_pulses and m_running alike. Each routine lowers the slot's mark in
 * m_running when it finishes, and IsRunning reads that mark to refuse a second start.
 * SetActiveFalseAll and OnDisable cut a warning short, so they clear the marks and pulses
 * themselves.
 */
#include "game/core/Warning.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"

namespace Game::Core {

namespace {

// Frame times summed in double land a hair under the exact multiples of 1/60 s.
constexpr double kTimeSlack = 1e-9;

// The slot is part of the name, so one slot's routine can be stopped without touching another's:
// slot 2 gives "NGUYHIEM2" from the first base and "NGUYHIEM22" from the second.
std::string RoutineName(const char* base, int slot) { return std::string(base) + std::to_string(slot); }

}  // namespace

int Warning::SlotOf(int id) {
    for (size_t i = 0; i < kWarnedFormations.size(); ++i) {
        if (kWarnedFormations[i] == id) return static_cast<int>(i);
    }
    return -1;
}

void Warning::SetActiveFalseAll() {
    for (size_t slot = 0; slot < nguyhiemObj.size() || slot < MyClasses.size(); ++slot) {
        const int s = static_cast<int>(slot);
        StopRoutine(RoutineName("NGUYHIEM", s));
        StopRoutine(RoutineName("NGUYHIEM2", s));
        StopPulse(s);
        // A stopped routine does not reach its own decrement, so the mark is cleared here;
        // otherwise IsRunning would block this slot's next warning.
        if (slot < m_running.size()) m_running[slot] = 0;
    }
    for (const auto& ref : nguyhiemObj) {
        if (sky::GameObject* obj = ref.get()) obj->SetActive(false);
    }
    sohieu = 0;
}

void Warning::OnDisable() {
    for (size_t slot = 0; slot < m_pulses.size(); ++slot) StopPulse(static_cast<int>(slot));
    for (int& running : m_running) running = 0;
}

void Warning::SetSoHieuWave(int id) {
    sohieu = id;
    if (id != 0) Nguyhiem(id);
}

bool Warning::IsRunning(int slot) const {
    // The range test also covers the time before the first warning, when m_running is still empty.
    return slot >= 0 && slot < static_cast<int>(m_running.size()) && m_running[static_cast<size_t>(slot)] > 0;
}

void Warning::Nguyhiem(int id) {
    const int slot = SlotOf(id);
    if (slot < 0) return;
    if (slot >= static_cast<int>(nguyhiemObj.size()) || nguyhiemObj[static_cast<size_t>(slot)].get() == nullptr) return;
    // A warning asked for again while it runs keeps running once: a second siren and a second
    // set of pulses over the same signs would leave them pulsing after the first one ends.
    if (IsRunning(slot)) return;
    if (m_running.size() < nguyhiemObj.size()) m_running.resize(nguyhiemObj.size(), 0);
    // One for each routine started below, so the slot counts as running until both have ended.
    m_running[static_cast<size_t>(slot)] = 2;
    StartRoutine(RoutineName("NGUYHIEM", slot), NGUYHIEM(slot));
    StartRoutine(RoutineName("NGUYHIEM2", slot), NGUYHIEM2(slot));
}

sky::Routine Warning::NGUYHIEM(int slot) {
    if (sky::GameObject* obj = nguyhiemObj[static_cast<size_t>(slot)].get()) obj->SetActive(true);
    if (auto* audio = AudioManager::Instance(); audio != nullptr && sfxAudio.Clip) audio->PlaySFX(sfxAudio);
    // Ten blinks, on for 0.2 s and off for 0.2 s, timed from the start so twenty short waits do
    // not add up to more than the 4 s the signs pulse.
    const double start = sky::Time::time();
    SetImages(slot, true);
    for (;;) {
        co_await sky::NextFrame();
        const double elapsed = sky::Time::time() - start + kTimeSlack;
        if (elapsed >= kBlinks * 2 * kBlinkSeconds) break;
        // Each 0.4 s cycle is lit in its first half: at 0.5 s the remainder is 0.1 and the images
        // are on, at 0.7 s it is 0.3 and they are off.
        SetImages(slot, std::fmod(elapsed, 2.0 * kBlinkSeconds) < kBlinkSeconds);
    }
    SetImages(slot, false);
    if (sky::GameObject* obj = nguyhiemObj[static_cast<size_t>(slot)].get()) obj->SetActive(false);
    sohieu = 0;
    --m_running[static_cast<size_t>(slot)];
}

sky::Routine Warning::NGUYHIEM2(int slot) {
    // Use this reference only before the wait: PulseOf may resize m_pulses for another slot
    // meanwhile and leave it dangling.
    std::vector<sky::Tween>& pulses = PulseOf(slot);
    if (slot < static_cast<int>(MyClasses.size())) {
        for (const auto& ref : MyClasses[static_cast<size_t>(slot)].ListObject) {
            sky::GameObject* obj = ref.get();
            if (obj == nullptr) continue;
            obj->SetActive(true);
            obj->transform()->SetLocalScale(sky::Vec3::One());
            // Loops without end, so the tween stops only when StopPulse kills it; the handle must
            // be kept for that.
            pulses.push_back(sky::Tweens::Scale(obj->transform(), kPulseScale, kPulseSeconds)
                                 .SetLoops(-1, sky::LoopType::Yoyo));
        }
    }
    co_await sky::WaitSeconds(kShowSeconds);
    StopPulse(slot);
    if (slot < static_cast<int>(MyClasses.size())) {
        for (const auto& ref : MyClasses[static_cast<size_t>(slot)].ListObject) {
            if (sky::GameObject* obj = ref.get()) obj->SetActive(false);
        }
    }
    sohieu = 0;
    --m_running[static_cast<size_t>(slot)];
}

void Warning::SetImages(int slot, bool enabled) {
    if (slot >= static_cast<int>(MyClasses.size())) return;
    for (const auto& ref : MyClasses[static_cast<size_t>(slot)].myListImage) {
        if (sky::Image* image = ref.get()) image->SetEnabled(enabled);
    }
}

// Grows the list on demand, so a slot that has not pulsed yet yields an empty set.
std::vector<sky::Tween>& Warning::PulseOf(int slot) {
    if (m_pulses.size() <= static_cast<size_t>(slot)) m_pulses.resize(static_cast<size_t>(slot) + 1);
    return m_pulses[static_cast<size_t>(slot)];
}

void Warning::StopPulse(int slot) {
    std::vector<sky::Tween>& pulses = PulseOf(slot);
    // Killed before the scale is restored, or a live tween would overwrite it on its next step.
    for (const sky::Tween& tween : pulses) tween.Kill();
    pulses.clear();
    if (slot >= static_cast<int>(MyClasses.size())) return;
    for (const auto& ref : MyClasses[static_cast<size_t>(slot)].ListObject) {
        if (sky::GameObject* obj = ref.get()) obj->transform()->SetLocalScale(sky::Vec3::One());
    }
}

}  // namespace Game::Core
