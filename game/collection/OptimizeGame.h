#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Routine.h"

// Keeps the frame rate steady. On its first frame it switches vertical sync off and sets the
// target rate the run loop presents at; the run loop's pacer then ends every frame on a fixed grid
// (deadlines from a base, never accumulated) and re-bases after a stall (a hidden window, a
// stopped process) instead of running uncapped until the old schedule caught up.
//
// A frame loop that does not pace itself (tools, tests) can hand this component a pacer instead:
// the component then sets it to the same rate and waits on it at the end of every frame.
class OptimizeGame : public sky::Behaviour {
public:
    // The rate asked of the engine, and the rate the pacer keeps; the lower of the two wins.
    int MaxRate = 60;
    float TargetFrameRate = 60.0f;
    // Real time at which the current frame slot ends, on the handed pacer's clock.
    double currentFrameTime = 0.0;

    // The pacer to wait on, for the running engine; null goes back to leaving the waits to the
    // run loop.
    static void UsePacer(sky::FramePacer* pacer);
    static sky::FramePacer* Pacer();
    // The lower of MaxRate and TargetFrameRate (rounded); a rate that is not positive is logged
    // and ignored.
    int PacedRate() const;

    void Start() override;

private:
    sky::Routine WaitForNextFrame();
};
