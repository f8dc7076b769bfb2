#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Routine.h"

// Keeps the frame rate steady: on its first frame it switches vertical sync off and sets the
// target rate on the run's frame pacer, then, at the end of every frame, lets the pacer wait for
// the next slot of a fixed grid (deadlines from a base, never accumulated). After a stall (a
// hidden window, a stopped process) the pacer re-bases on the clock instead of running uncapped
// until the old schedule caught up.
class OptimizeGame : public sky::Behaviour {
public:
    // The rate asked of the engine, and the rate the pacer keeps; the lower of the two wins.
    int MaxRate = 60;
    float TargetFrameRate = 60.0f;
    // Real time at which the current frame slot ends (the pacer's clock).
    double currentFrameTime = 0.0;

    // The pacer of the run. A frame loop that owns one hands it over with `loopWaits` set (it then
    // waits between steps itself and this component only configures it); a pacer handed over
    // without that flag (tests) is waited on by this component. With none handed over, an
    // interactive run gets a pacer on the steady clock, and a headless run never waits.
    static void UsePacer(sky::FramePacer* pacer, bool loopWaits);
    // Null in a headless run that was given no pacer.
    static sky::FramePacer* Pacer();
    // The rate set on the pacer: the lower of MaxRate and TargetFrameRate (rounded), both of which
    // must be positive.
    int PacedRate() const;

    void Start() override;

private:
    sky::Routine WaitForNextFrame();
};
