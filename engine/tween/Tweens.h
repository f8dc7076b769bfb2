#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace sky {

class GameObject;
class Transform;

// How a waypoint path is built and followed.
struct PathOptions {
    PathType type = PathType::Linear;
    int resolution = 10;  // samples per segment for Catmull-Rom
    bool closed = false;  // join the last point smoothly back to the first
};

// Creating tweens. Every function returns a handle whose setters chain; the tween starts in the
// next tween pass (after its delay), reading its start value then. Transform tweens target the
// transform's object, so they die quietly with it and KillTweensOf finds them.
class Tweens {
public:
    // Moves.
    static Tween Move(Transform* t, Vec3 to, float duration);
    static Tween LocalMove(Transform* t, Vec3 to, float duration);
    static Tween MoveX(Transform* t, float x, float duration);
    static Tween MoveY(Transform* t, float y, float duration);
    static Tween LocalMoveX(Transform* t, float x, float duration);
    static Tween LocalMoveY(Transform* t, float y, float duration);
    // A y-move that starts from a given value instead of the current one.
    static Tween MoveYFrom(Transform* t, float fromY, float toY, float duration);
    static Tween LocalMoveYFrom(Transform* t, float fromY, float toY, float duration);
    // Along a vector from wherever the object is when the tween starts.
    static Tween MoveBy(Transform* t, Vec3 delta, float duration);
    static Tween LocalMoveBy(Transform* t, Vec3 delta, float duration);
    static Tween Jump(Transform* t, Vec3 to, float height, int jumps, float duration);
    static Tween LocalJump(Transform* t, Vec3 to, float height, int jumps, float duration);

    // Rotations in Euler degrees. Rotate/LocalRotate take the shortest arc to the target;
    // LocalRotateBy turns by any angle, beyond 360 degrees too.
    static Tween Rotate(Transform* t, Vec3 euler, float duration);
    static Tween LocalRotate(Transform* t, Vec3 euler, float duration);
    static Tween LocalRotateBy(Transform* t, Vec3 deltaEuler, float duration);

    static Tween Scale(Transform* t, Vec3 to, float duration);
    static Tween Scale(Transform* t, float uniform, float duration);

    // Shakes around the value at start: `vibrato` kicks per second, `randomness` in degrees
    // (0..180), optional fade-out; drawn from the visual random stream. Position shakes move the
    // local position, rotation shakes the local Euler angles (degrees), scale shakes the scale.
    static Tween ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.0f,
                               bool fadeOut = true);
    static Tween ShakePosition(Transform* t, float duration, float strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform* t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.0f,
                               bool fadeOut = true);
    static Tween ShakeScale(Transform* t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.0f,
                            bool fadeOut = true);

    // Waypoint paths: the current position is put in front of the waypoints when the path starts;
    // the speed along the sampled arc length is constant over the duration.
    static Tween Path(Transform* t, std::vector<Vec3> waypoints, float duration, PathOptions options = {});
    static Tween LocalPath(Transform* t, std::vector<Vec3> waypoints, float duration, PathOptions options = {});

    // Generic getter/setter tweens (the base of colour, alpha, fill and anchored-position tweens).
    // Give them a target with SetTarget so they die with it.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween To(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
    static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
    static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

    // Value tweens bound to an owner component, the form for game code: the getter and setter get
    // the owner, and the tween dies quietly (no call, only OnKill) once the owner component or its
    // object is destroyed, or the owner's pooled object is recycled (ResetForReuse kills it), so
    // neither can ever run on a dead owner. KillTweensOf(owner) finds it.
    //   Tweens::To(this, [](Bar& b) { return b.m_fill; }, [](Bar& b, float v) { b.SetFill(v); }, 1.0f, 0.5f);
    // V is float, int, Vec2, Vec3 or Color, taken from `end`.
    template <class O, class V>
    static Tween To(O* owner, std::type_identity_t<std::function<V(O&)>> getter,
                    std::type_identity_t<std::function<void(O&, V)>> setter, V end, float duration);

    static Sequence NewSequence();

    // Every live tween with this id, also during its delay. Return how many were touched.
    static int Kill(const std::string& id);
    static int Pause(const std::string& id);
    static int Play(const std::string& id);
    static int Complete(const std::string& id);
    static int KillTweensOf(const GameObject* target, bool includeChildren = false);
    static int KillTweensOf(const Component* target, bool includeChildren = false);
    // How many live tweens (also in their delay) drive this object, or one of its children.
    static int CountTweensOf(const GameObject* target, bool includeChildren = false);
    // Stops every tween without completing it.
    static int KillAll();
    static int ActiveCount();

private:
    static void OwnerMissing();
};

template <class O, class V>
Tween Tweens::To(O* owner, std::type_identity_t<std::function<V(O&)>> getter,
                 std::type_identity_t<std::function<void(O&, V)>> setter, V end, float duration) {
    static_assert(std::is_base_of_v<Component, O>, "the owner of a value tween is a component");
    static_assert(std::is_same_v<V, float> || std::is_same_v<V, int> || std::is_same_v<V, Vec2> ||
                      std::is_same_v<V, Vec3> || std::is_same_v<V, Color>,
                  "value tweens drive float, int, Vec2, Vec3 or Color");
    if (owner == nullptr) {
        OwnerMissing();
        return Tween();
    }
    Ref<O> ref(owner);
    auto get = [ref, g = std::move(getter)]() -> V {
        O* o = ref.get();
        return (o != nullptr && g) ? g(*o) : V{};
    };
    auto set = [ref, s = std::move(setter)](V v) {
        if (O* o = ref.get(); o != nullptr && s) s(*o, v);
    };
    return To(std::function<V()>(std::move(get)), std::function<void(V)>(std::move(set)), end, duration)
        .SetTarget(static_cast<const Component*>(owner));
}

}  // namespace sky
