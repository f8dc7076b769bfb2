#pragma once

#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace sky {

// Awaitable for routines: resumes in the routine pass after the tween completes or is killed; a
// stale handle resumes in the next step.
//   co_await WaitTween(Tweens::Move(transform(), target, 1.0f));
struct WaitTween : WaitUntil {
    explicit WaitTween(Tween tween) : WaitUntil([tween] { return !tween.IsActive(); }) {}
};

}  // namespace sky
