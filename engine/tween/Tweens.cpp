/*
 * Creates the tweens behind the public calls and forwards the bulk controls to the manager. A
 * factory helper takes a record from TweenManager::Create, looks it up with Find, fills in end
 * values and options, and returns the handle; no object is moved here. Transform tweens pass
 * through New, which refuses a null transform, while value tweens pass through Generic, which
 * works on plain float arrays of one to four components. The typed overloads of To wrap their
 * getters and setters to fit that form.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace sky {

namespace {

// Returns the record for the caller to fill and hands the handle back through `out`. On a null
// transform the result is nullptr and `out` is an empty handle, so helpers must test the pointer
// before writing options.
TweenRecord* New(TweenKind kind, Transform* t, float duration, bool local, Tween& out) {
    if (t == nullptr) {
        Log::Warning("tween on a null transform ignored");
        out = Tween();
        return nullptr;
    }
    TweenManager& m = TweenManager::Get();
    out = m.Create(kind, duration);
    TweenRecord* r = m.Find(out);
    r->transform = t;
    r->target = t->gameObject();
    // Keeps a tween that was given a target distinct from one that never had any, even after the
    // target reference has gone empty.
    r->hasTarget = true;
    r->local = local;
    return r;
}

void SetTo(TweenRecord* r, Vec3 v) {
    r->to[0] = v.x;
    r->to[1] = v.y;
    r->to[2] = v.z;
}

// Shared by moves, rotations and scales, because each has a three-value end; the kind decides what
// those values mean.
Tween MoveKind(TweenKind kind, Transform* t, Vec3 to, float duration, bool local) {
    Tween h;
    if (TweenRecord* r = New(kind, t, duration, local, h)) SetTo(r, to);
    return h;
}

// The single end value goes into slot 0 for the y axis as well. The kind selects the coordinate,
// not the slot.
Tween Axis(TweenKind kind, Transform* t, float value, float duration, bool local) {
    Tween h;
    if (TweenRecord* r = New(kind, t, duration, local, h)) r->to[0] = value;
    return h;
}

Tween JumpKind(Transform* t, Vec3 to, float height, int jumps, float duration, bool local) {
    Tween h;
    if (TweenRecord* r = New(TweenKind::Jump, t, duration, local, h)) {
        SetTo(r, to);
        r->jumpHeight = height;
        // A request for zero or fewer hops becomes one, so the hop count is at least 1.
        r->jumps = jumps < 1 ? 1 : jumps;
    }
    return h;
}

Tween ShakeKind(TweenKind kind, Transform* t, float duration, Vec3 strength, int vibrato, float randomness,
                bool fadeOut) {
    Tween h;
    // Position and rotation shakes are marked local; a scale shake leaves the flag off.
    if (TweenRecord* r = New(kind, t, duration, kind != TweenKind::ShakeScale, h)) {
        r->shakeStrength = strength;
        // At least one kick per second is kept; strength and randomness are stored as given.
        r->vibrato = vibrato < 1 ? 1 : vibrato;
        r->randomness = randomness;
        r->fadeOut = fadeOut;
    }
    return h;
}

Tween PathKind(Transform* t, std::vector<Vec3> waypoints, float duration, PathOptions options, bool local) {
    Tween h;
    if (TweenRecord* r = New(TweenKind::Path, t, duration, local, h)) {
        // Only the caller's waypoints are stored here. The start position is not among them,
        // because it is unknown until the tween starts.
        r->waypoints = std::move(waypoints);
        r->pathType = options.type;
        r->pathResolution = options.resolution < 1 ? 1 : options.resolution;
        r->pathClosed = options.closed;
    }
    return h;
}

// Sets no target, so a tween made here is not tied to any object's lifetime until SetTarget is
// called on the handle. `components` must be 1 to 4, the size of the record's value arrays.
Tween Generic(int components, bool roundToInt, std::function<void(float*)> get, std::function<void(const float*)> set,
              const float* end, float duration) {
    TweenManager& m = TweenManager::Get();
    Tween h = m.Create(TweenKind::Value, duration);
    TweenRecord* r = m.Find(h);
    r->components = components;
    r->roundToInt = roundToInt;
    r->getter = std::move(get);
    r->setter = std::move(set);
    // The end values are copied before returning, which lets callers pass the address of a local
    // or a parameter.
    for (int i = 0; i < components; ++i) r->to[i] = end[i];
    return h;
}

}  // namespace

Tween Tweens::Move(Transform* t, Vec3 to, float d) { return MoveKind(TweenKind::Move, t, to, d, false); }
Tween Tweens::LocalMove(Transform* t, Vec3 to, float d) { return MoveKind(TweenKind::Move, t, to, d, true); }
Tween Tweens::MoveX(Transform* t, float x, float d) { return Axis(TweenKind::MoveX, t, x, d, false); }
Tween Tweens::MoveY(Transform* t, float y, float d) { return Axis(TweenKind::MoveY, t, y, d, false); }
Tween Tweens::LocalMoveX(Transform* t, float x, float d) { return Axis(TweenKind::MoveX, t, x, d, true); }
Tween Tweens::LocalMoveY(Transform* t, float y, float d) { return Axis(TweenKind::MoveY, t, y, d, true); }
Tween Tweens::MoveYFrom(Transform* t, float fromY, float toY, float d) { return MoveY(t, toY, d).SetFrom(fromY); }
Tween Tweens::LocalMoveYFrom(Transform* t, float fromY, float toY, float d) {
    return LocalMoveY(t, toY, d).SetFrom(fromY);
}
// The delta is stored in the end-value slots, and SetRelative makes it count as an offset from the
// start value. Without that flag the object would move to the point `delta` itself.
Tween Tweens::MoveBy(Transform* t, Vec3 delta, float d) { return Move(t, delta, d).SetRelative(); }
Tween Tweens::LocalMoveBy(Transform* t, Vec3 delta, float d) { return LocalMove(t, delta, d).SetRelative(); }
Tween Tweens::Jump(Transform* t, Vec3 to, float height, int jumps, float d) {
    return JumpKind(t, to, height, jumps, d, false);
}
Tween Tweens::LocalJump(Transform* t, Vec3 to, float height, int jumps, float d) {
    return JumpKind(t, to, height, jumps, d, true);
}

Tween Tweens::Rotate(Transform* t, Vec3 euler, float d) { return MoveKind(TweenKind::Rotate, t, euler, d, false); }
Tween Tweens::LocalRotate(Transform* t, Vec3 euler, float d) { return MoveKind(TweenKind::Rotate, t, euler, d, true); }
// The relative flag also turns off the shortest-arc rule, so a delta of 720 degrees makes two full
// turns instead of none.
Tween Tweens::LocalRotateBy(Transform* t, Vec3 delta, float d) {
    return MoveKind(TweenKind::Rotate, t, delta, d, true).SetRelative();
}

Tween Tweens::Scale(Transform* t, Vec3 to, float d) { return MoveKind(TweenKind::Scale, t, to, d, true); }
Tween Tweens::Scale(Transform* t, float uniform, float d) { return Scale(t, Vec3(uniform, uniform, uniform), d); }

Tween Tweens::ShakePosition(Transform* t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeKind(TweenKind::ShakePosition, t, d, strength, vibrato, randomness, fadeOut);
}
// A single strength shakes x and y only: 3 becomes (3, 3, 0), leaving depth untouched.
Tween Tweens::ShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakePosition(t, d, Vec3(strength, strength, 0.0f), vibrato, randomness, fadeOut);
}
Tween Tweens::ShakeRotation(Transform* t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeKind(TweenKind::ShakeRotation, t, d, strength, vibrato, randomness, fadeOut);
}
Tween Tweens::ShakeScale(Transform* t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeKind(TweenKind::ShakeScale, t, d, strength, vibrato, randomness, fadeOut);
}

Tween Tweens::Path(Transform* t, std::vector<Vec3> waypoints, float d, PathOptions options) {
    return PathKind(t, std::move(waypoints), d, options, false);
}
Tween Tweens::LocalPath(Transform* t, std::vector<Vec3> waypoints, float d, PathOptions options) {
    return PathKind(t, std::move(waypoints), d, options, true);
}

// An empty getter reads as 0 and an empty setter drops the write, so either may be left out. The
// other overloads of To follow the same rule with their own default value.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float d) {
    return Generic(
        1, false, [g = std::move(getter)](float* v) { v[0] = g ? g() : 0.0f; },
        [s = std::move(setter)](const float* v) {
            if (s) s(v[0]);
        },
        &end, d);
}

// The integer travels as a float, which holds whole numbers exactly up to 16777216; beyond that,
// neighbouring values can merge.
Tween Tweens::To(std::function<int()> getter, std::function<void(int)> setter, int end, float d) {
    float e = static_cast<float>(end);
    return Generic(
        1, true, [g = std::move(getter)](float* v) { v[0] = g ? static_cast<float>(g()) : 0.0f; },
        [s = std::move(setter)](const float* v) {
            // The cast cuts toward zero, so 2.9 would arrive as 2. That is why this overload asks
            // for rounding through roundToInt.
            if (s) s(static_cast<int>(v[0]));
        },
        &e, d);
}

Tween Tweens::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float d) {
    float e[2] = {end.x, end.y};
    return Generic(
        2, false,
        [g = std::move(getter)](float* v) {
            Vec2 c = g ? g() : Vec2();
            v[0] = c.x;
            v[1] = c.y;
        },
        [s = std::move(setter)](const float* v) {
            if (s) s(Vec2(v[0], v[1]));
        },
        e, d);
}

Tween Tweens::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float d) {
    float e[3] = {end.x, end.y, end.z};
    return Generic(
        3, false,
        [g = std::move(getter)](float* v) {
            Vec3 c = g ? g() : Vec3();
            v[0] = c.x;
            v[1] = c.y;
            v[2] = c.z;
        },
        [s = std::move(setter)](const float* v) {
            if (s) s(Vec3(v[0], v[1], v[2]));
        },
        e, d);
}

// Alpha is driven along with the colour channels, so `end` must carry the wanted alpha even when
// only the tint should change.
Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float d) {
    float e[4] = {end.r, end.g, end.b, end.a};
    return Generic(
        4, false,
        [g = std::move(getter)](float* v) {
            Color c = g ? g() : Color();
            v[0] = c.r;
            v[1] = c.g;
            v[2] = c.b;
            v[3] = c.a;
        },
        [s = std::move(setter)](const float* v) {
            if (s) s(Color(v[0], v[1], v[2], v[3]));
        },
        e, d);
}

// Kept out of the header so that the owner template there can warn without pulling in the log
// header.
void Tweens::OwnerMissing() { Log::Warning("value tween with a null owner ignored"); }

// A sequence starts with no items and a duration of zero; its timeline is filled afterwards
// through the returned handle.
Sequence Tweens::NewSequence() { return Sequence(TweenManager::Get().Create(TweenKind::Sequence, 0.0f)); }

int Tweens::Kill(const std::string& id) { return TweenManager::Get().Kill(id); }
int Tweens::Pause(const std::string& id) { return TweenManager::Get().Pause(id); }
int Tweens::Play(const std::string& id) { return TweenManager::Get().Play(id); }
int Tweens::Complete(const std::string& id) { return TweenManager::Get().Complete(id); }
int Tweens::KillTweensOf(const GameObject* target, bool includeChildren) {
    return TweenManager::Get().KillTweensOf(target, includeChildren);
}
int Tweens::CountTweensOf(const GameObject* target, bool includeChildren) {
    return TweenManager::Get().CountTweensOf(target, includeChildren);
}
// Widens the request from the component to its whole game object, so tweens targeting that object
// through its transform or another component are killed too. A null component touches nothing and
// returns 0.
int Tweens::KillTweensOf(const Component* target, bool includeChildren) {
    return target == nullptr ? 0 : KillTweensOf(target->gameObject(), includeChildren);
}
int Tweens::KillAll() { return TweenManager::Get().KillAll(); }
int Tweens::ActiveCount() { return TweenManager::Get().ActiveCount(); }

}  // namespace sky
