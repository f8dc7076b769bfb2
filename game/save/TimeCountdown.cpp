/*
 * Runs a countdown from a stored end date: creating it writes the end, a check decides whether
 * that end is still ahead, and each frame polls it until it passes. Starting, enabling and
 * expiring all lead to one state update, which shows or hides the text and raises the matching
 * event. Disabling only stops the polling.
 */
#include "game/save/TimeCountdown.h"

#include "game/save/APrefs.h"
#include "game/save/TimeSystem.h"
#include "game/save/TimeUtilities.h"

namespace Tovrin::Collection {

bool TimeCountdown::IsExist() const { return APrefs::HasKey(THIS_KEY()); }

void TimeCountdown::Setting(std::string _key, TimeType _type, float _time) {
    key = std::move(_key);
    type = _type;
    time = _time;
}

void TimeCountdown::Create() {
    if (key.empty()) return;
    const double seconds = TimeUtilities::ConvertTimeType(time, type, TimeType::Second);
    APrefs::SetDateTime(THIS_KEY(), TimeSystem::Now().AddSeconds(seconds), true);
    Check();
}

void TimeCountdown::Check() {
    const bool exists = IsExist();
    if (exists && IsTimeOver()) {
        // Delete has already updated the state; carrying on would raise onEnd twice.
        Delete();
        return;
    }
    isCounting = exists;
    UpdateState();
}

void TimeCountdown::Delete() {
    if (IsExist()) APrefs::DeleteKey(THIS_KEY());
    isCounting = false;
    UpdateState();
}

void TimeCountdown::OnEnable() { Check(); }

void TimeCountdown::Update() {
    if (!isCounting) return;
    if (IsTimeOver()) Delete();
    // Once Delete has removed the end, TimeLeft falls back to zero, so the last text is zero
    // rather than a negative remainder.
    if (sky::Text* text = txtCountdown.get()) text->SetText(TimeUtilities::CovertToDHMS(TimeLeft()));
}

// The stored end stays: the countdown runs on and is found again at the next enable.
void TimeCountdown::OnDisable() { isCounting = false; }

sky::TimeSpan TimeCountdown::TimeLeft() const {
    const sky::DateTime now = TimeSystem::Now();
    return APrefs::GetDateTime(THIS_KEY(), now) - now;
}

void TimeCountdown::UpdateState() {
    if (sky::Text* text = txtCountdown.get()) text->gameObject()->SetActive(isCounting);
    if (isCounting) {
        onStart.Invoke();
    } else {
        onEnd.Invoke();
    }
}

}  // namespace Tovrin::Collection
