/*
 * Maps a pattern kind to a fixed string through one switch, with no state. The strings are
 * literals, so callers may keep the pointer and must not free it.
 */
#include "engine/bullet/BulletPattern.h"

namespace sky {

const char* BulletPatternName(BulletPattern pattern) {
    // There is no default label, so a compiler that checks enum switches can point out a new kind
    // without a name.
    switch (pattern) {
        case BulletPattern::NWay: return "NWay";
        case BulletPattern::NWayLockOn: return "NWayLockOn";
        case BulletPattern::Linear: return "Linear";
        case BulletPattern::LinearLockOn: return "LinearLockOn";
        case BulletPattern::Random: return "Random";
        case BulletPattern::RandomLockOn: return "RandomLockOn";
        case BulletPattern::Spiral: return "Spiral";
        case BulletPattern::MultiSpiral: return "MultiSpiral";
        case BulletPattern::RandomMultiSpiral: return "RandomMultiSpiral";
        case BulletPattern::Circle: return "Circle";
        case BulletPattern::HoleCircle: return "HoleCircle";
        case BulletPattern::HoleCircleLockOn: return "HoleCircleLockOn";
        case BulletPattern::Homing: return "Homing";
        case BulletPattern::SineWaveNWay: return "SineWaveNWay";
        case BulletPattern::WavingNWay: return "WavingNWay";
        case BulletPattern::WavingNWayLockOn: return "WavingNWayLockOn";
    }
    // Reached by a value outside the enumerators, so a log still gets printable text.
    return "Unknown";
}

}  // namespace sky
