#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/collection/MenuItem.h"

namespace Tovrin::Collection {

// Shows and hides a screen or dialog through its animated items. Each Run starts a routine that
// prepares every item for the direction, waits the given delay, then steps every unfinished item
// once per frame, at the end of the frame, until all have arrived or a later Run reversed the
// direction. Nothing reports the end; callers that must wait keep their own timers.
//
// The items belong under this object: a deactivated popup stops its animation, and an item
// elsewhere would be left half-way. Such an item is reported once.
class MenuAnimation : public sky::Behaviour {
public:
    // Authored initial direction.
    bool isShow = false;
    // Animate in real time, so the popup also shows while the game is paused (time scale 0).
    bool unscaleTime = false;
    // Empty entries are skipped.
    std::vector<sky::Ref<MenuItem>> Items;

    bool IsShow() const { return isShow; }

    void Run(bool isShow, float delay);
    // Flips the direction and runs it without delay (for a bound button).
    void AutoRun();
    // Every item straight to its target of the direction, without animation.
    void SetState(bool isShow);

    // Logs each item that is not under this object (once per item); returns how many are not.
    int CheckItems();

private:
    sky::Routine IE_Run(bool direction, float delay);
    float FrameTime() const;
    std::vector<MenuItem*> LiveItems() const;

    std::vector<sky::Ref<MenuItem>> m_reported;
};

}  // namespace Tovrin::Collection
