#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace sky {

class Component;
class GameObject;
struct TweenRecord;

// One loop is one leg. Restart legs begin again from the captured start value; Yoyo legs
// alternate direction, each leg eased on its own.
enum class LoopType { Restart, Yoyo };

// A handle to a tween owned by the TweenManager: {record index, generation}. Every operation on a
// stale or finished handle is a no-op, so holders never need to check before calling. The setters
// return the handle for chaining:
//   Tweens::Move(t, target, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetId("BossMove");
class Tween {
public:
    Tween() = default;
    Tween(uint32_t index, uint32_t generation) : m_index(index), m_generation(generation) {}

    uint32_t index() const { return m_index; }
    uint32_t generation() const { return m_generation; }
    bool IsNull() const { return m_generation == 0; }

    // Options. Set them right after creation; the tween reads them when it starts.
    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    // count: legs to play (1 = once), -1 = forever.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    Tween SetId(std::string id) const;
    // The object whose destruction kills the tween quietly (no write, only OnKill) and that
    // KillTweensOf finds. Transform tweens target their object already; generic To() tweens get it
    // here. A component target also kills the tween when only that component is destroyed.
    Tween SetTarget(const GameObject* target) const;
    Tween SetTarget(const Component* target) const;
    // Unscaled tweens run on real frame time and go on while the time scale is 0.
    Tween SetUnscaled(bool unscaled = true) const;
    // The duration given at creation is a speed (units, or degrees, per second) instead.
    Tween SetSpeedBased(bool speedBased = true) const;
    // The end value given at creation is an offset from the start value.
    Tween SetRelative(bool relative = true) const;
    // An explicit start value instead of the one read when the tween starts.
    Tween SetFrom(float value) const;
    Tween SetFrom(Vec2 value) const;
    Tween SetFrom(Vec3 value) const;
    Tween SetFrom(Color value) const;

    // Callbacks are queued during the tween pass and run after it, in creation order.
    Tween OnStart(std::function<void()> fn) const;
    Tween OnUpdate(std::function<void()> fn) const;
    Tween OnStepComplete(std::function<void()> fn) const;
    Tween OnComplete(std::function<void()> fn) const;
    Tween OnKill(std::function<void()> fn) const;

    // Control. Complete jumps to the end value and fires OnComplete; on a tween whose target is
    // gone it kills instead (nothing is written, only OnKill fires). A tween inside a sequence
    // moves with the sequence: Complete, Pause and Play on it are refused and logged.
    void Kill() const;
    void Complete() const;
    void Pause() const;
    void Play() const;

    // Queries (false / 0 for stale handles).
    bool IsActive() const;   // alive: waiting, playing or paused
    bool IsPlaying() const;  // alive and not paused
    bool IsStarted() const;  // delay over, start value read
    float Duration() const;  // one leg, in seconds (known for speed-based tweens once started)
    float Delay() const;
    float Elapsed() const;   // seconds played since the delay ended
    int CompletedLoops() const;
    const std::string& Id() const;

    bool operator==(const Tween& o) const { return m_index == o.m_index && m_generation == o.m_generation; }
    bool operator!=(const Tween& o) const { return !(*this == o); }

protected:
    TweenRecord* Record() const;

private:
    Tween SetFromValues(const float* values, int count) const;

    uint32_t m_index = 0;
    uint32_t m_generation = 0;
};

}  // namespace sky
