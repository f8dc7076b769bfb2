#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace sky {

class Component;
class GameObject;
class Transform;

enum class TweenKind : uint8_t {
    Move,           // position (world or local)
    MoveX,          // one coordinate of the position
    MoveY,
    Jump,           // move plus hops
    Rotate,         // Euler angles; shortest arc unless `relative`
    Scale,          // local scale
    ShakePosition,  // offsets around the start value, visual random stream
    ShakeRotation,
    ShakeScale,
    Value,          // getter/setter of 1 to 4 floats
    Path,           // waypoints
    Sequence,       // children on a timeline
};

// One entry on a sequence timeline: a child tween or a callback.
struct SequenceItem {
    Tween tween;
    double start = 0.0;
    std::function<void()> callback;
    bool childDone = false;
};

// A pooled tween. The manager owns every record; handles name them by index and generation.
struct TweenRecord {
    uint32_t generation = 1;
    bool inUse = false;
    TweenKind kind = TweenKind::Move;

    // Options.
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool local = false;
    bool relative = false;
    bool explicitFrom = false;
    bool speedBased = false;
    bool unscaled = false;
    std::string id;
    Ref<GameObject> target;
    bool hasTarget = false;
    // Set when the target is a component: the tween dies with the component too.
    Ref<Component> targetComponent;
    bool hasComponentTarget = false;
    Ref<Transform> transform;

    // State.
    uint64_t creation = 0;
    bool paused = false;
    bool started = false;
    bool finished = false;     // completed or killed; released after its last callbacks
    bool killed = false;
    uint32_t index = 0;
    uint32_t sequenceOwner = 0;  // index + 1 of the sequence holding it, 0 when free-standing
    double delayElapsed = 0.0;
    double elapsed = 0.0;
    long long legsDone = 0;

    // Values: up to 4 floats, read at start unless explicitFrom.
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
    int components = 3;
    bool roundToInt = false;
    std::function<void(float*)> getter;
    std::function<void(const float*)> setter;

    // Jump.
    float jumpHeight = 0.0f;
    int jumps = 1;

    // Shake.
    Vec3 shakeStrength;
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;
    std::vector<Vec3> shakeOffsets;

    // Path.
    std::vector<Vec3> waypoints;
    std::vector<Vec3> pathPoints;
    TweenPath path;
    PathType pathType = PathType::Linear;
    int pathResolution = 10;
    bool pathClosed = false;

    // Sequence.
    std::vector<SequenceItem> items;
    double sequenceCursor = 0.0;
    double sequenceLastStart = 0.0;
    double sequenceLastLocal = -1.0;
    long long sequenceLap = -1;

    // Callbacks.
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;
};

}  // namespace sky
