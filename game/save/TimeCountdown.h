#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/TimeSpan.h"
#include "engine/ui/Text.h"
#include "game/save/TimeType.h"

namespace Tovrin::Collection {

// Shows and runs one persisted wall-clock countdown (a sale's remaining time, a wheel cooldown).
// Its end lives under "Countdown_" + key as a stored date, so it runs on in wall-clock time
// whether or not any screen shows it, across restarts too; the key exists exactly while a started
// countdown has not yet been found over.
class TimeCountdown : public sky::Behaviour {
public:
    static constexpr const char* kKeyPrefix = "Countdown_";

    // Authored on the screen.
    std::string key;
    TimeType type = TimeType::Second;
    float time = 0.0f;
    // Where the remaining time is shown; its object is shown exactly while counting. Optional.
    sky::Ref<sky::Text> txtCountdown;
    // Raised at every check: onStart when the countdown is found running, onEnd otherwise.
    sky::EventList<> onStart;
    sky::EventList<> onEnd;
    bool isCounting = false;

    const std::string& Key() const { return key; }
    void SetKey(std::string value) { key = std::move(value); }
    TimeType Type() const { return type; }
    void SetType(TimeType value) { type = value; }
    float Time() const { return time; }
    void SetTime(float value) { time = value; }
    std::string THIS_KEY() const { return kKeyPrefix + key; }
    bool IsExist() const;

    void Setting(std::string _key, TimeType _type, float _time);
    // Starts the countdown now (nothing with an empty key). The end is flushed at once, so a
    // started sale or cooldown survives the game being killed.
    void Create();
    void Check();
    // Forgets the countdown: the key goes, counting stops, the text hides and onEnd is raised.
    void Delete();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    // Stored end minus now; a missing end reads as now, so zero.
    sky::TimeSpan TimeLeft() const;
    bool IsTimeOver() const { return TimeLeft() <= sky::TimeSpan::Zero(); }
    void UpdateState();
};

}  // namespace Tovrin::Collection
