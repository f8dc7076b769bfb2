#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace sky {

// A tween whose value is a timeline of child tweens and callbacks. Its duration comes from the
// children; killing it kills them. Build it before the next tween pass:
//   Tweens::NewSequence().Append(fadeIn).AppendInterval(2).Append(fadeOut).AppendCallback(done);
// Sequences map time linearly unless given an ease of their own.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(Tween handle) : Tween(handle) {}

    // At the current end of the timeline.
    Sequence& Append(Tween child);
    // At the start of the previously added tween.
    Sequence& Join(Tween child);
    // At a given time from the sequence's start.
    Sequence& Insert(float at, Tween child);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

    float TimelineDuration() const;
};

}  // namespace sky
