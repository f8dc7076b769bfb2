/*
 * Turns calls on a small value handle into reads and writes of a record owned by the TweenManager
 * service. Setters and queries go through Record(), which looks the handle up afresh each time, so
 * a handle never holds a pointer that could outlive its record. The setters only store options,
 * which the manager uses when the tween starts or advances. Kill, Complete, Pause and Play go to
 * the manager instead, because they may have to queue callbacks, release records or respect an
 * enclosing sequence.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace sky {

namespace {
TweenManager* Manager() {
    Engine* e = Engine::Current();
    return e == nullptr ? nullptr : e->FindService<TweenManager>();
}
// Id() returns a reference, so a stale handle needs a string that outlives the call.
const std::string kNoId;
}  // namespace

// A finished record stays in the manager until its queued callbacks have run. Treating it as gone
// here makes setters do nothing and queries return 0 or false from that moment, even inside the
// tween's own OnKill.
TweenRecord* Tween::Record() const {
    TweenManager* m = Manager();
    if (m == nullptr) return nullptr;
    TweenRecord* r = m->Find(*this);
    return (r == nullptr || r->finished) ? nullptr : r;
}

Tween Tween::SetEase(Ease ease) const {
    if (TweenRecord* r = Record()) r->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    TweenRecord* r = Record();
    if (r == nullptr) return *this;
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Warningf("Tween::SetDelay(%f) ignored", static_cast<double>(seconds));
        return *this;
    }
    if (r->started) {
        Log::Warning("Tween::SetDelay on a tween that already started is ignored");
        return *this;
    }
    r->delay = seconds;
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    if (TweenRecord* r = Record()) {
        // -3 becomes -1, 0 becomes 1 and 5 stays 5. Evaluate treats a negative count as endless.
        r->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        r->loopType = type;
    }
    return *this;
}

Tween Tween::SetId(std::string id) const {
    if (TweenRecord* r = Record()) r->id = std::move(id);
    return *this;
}

Tween Tween::SetTarget(const GameObject* target) const {
    if (TweenRecord* r = Record()) {
        r->target = target;
        // The flag remembers that a target was given, so a target that later reads as null means
        // destroyed, not never set.
        r->hasTarget = target != nullptr;
        r->targetComponent = nullptr;
        r->hasComponentTarget = false;
    }
    return *this;
}

Tween Tween::SetTarget(const Component* target) const {
    // Must come first: the object overload clears the component fields that are filled in below. A
    // null component therefore clears both targets.
    SetTarget(target == nullptr ? static_cast<const GameObject*>(nullptr) : target->gameObject());
    if (TweenRecord* r = Record(); r != nullptr && target != nullptr) {
        r->targetComponent = target;
        r->hasComponentTarget = true;
    }
    return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
    if (TweenRecord* r = Record()) r->unscaled = unscaled;
    return *this;
}

Tween Tween::SetSpeedBased(bool speedBased) const {
    if (TweenRecord* r = Record()) r->speedBased = speedBased;
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    if (TweenRecord* r = Record()) r->relative = relative;
    return *this;
}

Tween Tween::SetFromValues(const float* values, int count) const {
    // Refused once started, because StartTween has by then derived the end value, path or duration
    // from the start value. A single float fills from[0], which is also where MoveX and MoveY keep
    // their one coordinate.
    if (TweenRecord* r = Record(); r != nullptr && !r->started) {
        for (int i = 0; i < count; ++i) r->from[i] = values[i];
        r->explicitFrom = true;
    }
    return *this;
}

Tween Tween::SetFrom(float value) const { return SetFromValues(&value, 1); }

Tween Tween::SetFrom(Vec2 value) const {
    const float v[2] = {value.x, value.y};
    return SetFromValues(v, 2);
}

Tween Tween::SetFrom(Vec3 value) const {
    const float v[3] = {value.x, value.y, value.z};
    return SetFromValues(v, 3);
}

Tween Tween::SetFrom(Color value) const {
    const float v[4] = {value.r, value.g, value.b, value.a};
    return SetFromValues(v, 4);
}

Tween Tween::OnStart(std::function<void()> fn) const {
    if (TweenRecord* r = Record()) r->onStart = std::move(fn);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> fn) const {
    if (TweenRecord* r = Record()) r->onUpdate = std::move(fn);
    return *this;
}

Tween Tween::OnStepComplete(std::function<void()> fn) const {
    if (TweenRecord* r = Record()) r->onStepComplete = std::move(fn);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) const {
    if (TweenRecord* r = Record()) r->onComplete = std::move(fn);
    return *this;
}

Tween Tween::OnKill(std::function<void()> fn) const {
    if (TweenRecord* r = Record()) r->onKill = std::move(fn);
    return *this;
}

// Outside a pass OnKill runs before this returns. During a pass or inside another tween callback
// it is queued and runs later in the flush.
void Tween::Kill() const {
    if (TweenManager* m = Manager()) m->Kill(*this);
}

void Tween::Complete() const {
    if (TweenManager* m = Manager()) m->Complete(*this);
}

void Tween::Pause() const {
    if (TweenManager* m = Manager()) m->Pause(*this);
}

void Tween::Play() const {
    if (TweenManager* m = Manager()) m->Play(*this);
}

bool Tween::IsActive() const { return Record() != nullptr; }

bool Tween::IsPlaying() const {
    TweenRecord* r = Record();
    return r != nullptr && !r->paused;
}

bool Tween::IsStarted() const {
    TweenRecord* r = Record();
    return r != nullptr && r->started;
}

float Tween::Duration() const {
    TweenRecord* r = Record();
    return r == nullptr ? 0.0f : r->duration;
}

float Tween::Delay() const {
    TweenRecord* r = Record();
    return r == nullptr ? 0.0f : r->delay;
}

float Tween::Elapsed() const {
    TweenRecord* r = Record();
    return r == nullptr ? 0.0f : static_cast<float>(r->elapsed);
}

int Tween::CompletedLoops() const {
    TweenRecord* r = Record();
    return r == nullptr ? 0 : static_cast<int>(r->legsDone);
}

const std::string& Tween::Id() const {
    TweenRecord* r = Record();
    return r == nullptr ? kNoId : r->id;
}

}  // namespace sky
