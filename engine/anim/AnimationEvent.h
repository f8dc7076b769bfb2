#pragma once

#include <string>

namespace sky {

// An event key that playback passed ("eAttackL", "idle"), with its payload.
struct AnimationEvent {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    float time = 0.0f;  // the key's time in its animation
    int track = 0;
    std::string animation;
};

// An entry finished a cycle: once for a one-shot, at every lap for a loop.
struct AnimationCompletion {
    int track = 0;
    std::string animation;
    int loopCount = 0;  // laps completed so far
};

}  // namespace sky
