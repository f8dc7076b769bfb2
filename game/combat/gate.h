#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace sky {
class SkeletonComponent;
}

// A gate on the UI canvas that shows its hit animation for a moment when struck, then goes back to
// its idle animation.
class gate : public sky::Behaviour {
public:
    static constexpr float kBusySeconds = 2.0f;

    std::string binhthuong = "idle";
    std::string trung_dan = "hit";
    bool isBusy = false;

    // Shows the hit animation for 2 s (scaled time).
    void Busy();

    void Awake() override;
    void Start() override;

private:
    // Re-initialises the skeleton beside the gate with `animation` as its looping start.
    void Play(const std::string& animation);
    sky::Routine BusyFor();

    bool m_started = false;
};
