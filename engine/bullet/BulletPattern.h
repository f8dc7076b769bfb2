#pragma once

namespace sky {

// The shapes a shot can fire. Lock-on kinds aim at the shot's target (straight down without one).
enum class BulletPattern {
    NWay,               // lines of `wayCount` bullets fanned `angleStep` apart about `centerAngle`
    NWayLockOn,         // the same, centred on the target
    Linear,             // single bullets one after another along `centerAngle`
    LinearLockOn,       // the same, along the aim at the target
    Random,             // bullets at random angles within `angleRange` about `centerAngle`, random speeds
    RandomLockOn,       // the same, centred on the target
    Spiral,             // one bullet per step, each turned `shiftAngle` further
    MultiSpiral,        // `spiralWayCount` arms spaced evenly, turned `shiftAngle` per step
    RandomMultiSpiral,  // the same with random speeds
    Circle,             // `bulletCount` bullets spaced 360 / n, starting at `startAngle`
    HoleCircle,         // a circle without the bullets inside the hole about `holeCenterAngle`
    HoleCircleLockOn,   // the hole centred on the target
    Homing,             // bullets that turn toward the target at `homingTurnSpeed`
    SineWaveNWay,       // N-way lines whose bullets swing their heading back and forth in flight
    WavingNWay,         // N-way lines whose centre swings from line to line
    WavingNWayLockOn,   // the same, swinging about the aim at the target
};

// The kind's name ("NWay", "Homing") for logs and debug panels.
const char* BulletPatternName(BulletPattern pattern);

}  // namespace sky
