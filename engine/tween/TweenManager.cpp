/*
 * Owns the tween records and moves them forward once per engine step. Update calls Advance on
 * tweens outside a sequence; Advance starts them when their delay is over, and Evaluate turns
 * elapsed time into a leg and a phase that Apply writes to the target. A sequence is applied by
 * driving its children through RunChildTo. Callbacks are queued along the way and run by
 * FlushCallbacks, and finished records are released only afterwards, so a callback can still find
 * its record. Release changes a record's generation, which makes old handles stale.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace sky {

namespace {
// Frame times accumulate in double; a leg that ends on a frame boundary must end on that frame.
constexpr double kTimeEpsilon = 1e-6;
// A frame that skips more legs than this (a huge time step on a tiny looping tween) reports only
// this many step completions.
constexpr long long kMaxStepCallbacksPerPass = 64;
// Far more kicks than a screen can show; the offsets are drawn up front, so a runaway vibrato
// must not size that table.
constexpr int kMaxShakeKicks = 4096;

// These groups decide which transform property ReadCurrent reads and Write sets. A new transform
// kind must join one of them, or Write leaves the transform untouched.
bool IsPositionKind(TweenKind k) {
    return k == TweenKind::Move || k == TweenKind::MoveX || k == TweenKind::MoveY || k == TweenKind::Jump ||
           k == TweenKind::ShakePosition || k == TweenKind::Path;
}
bool IsRotationKind(TweenKind k) { return k == TweenKind::Rotate || k == TweenKind::ShakeRotation; }
bool IsScaleKind(TweenKind k) { return k == TweenKind::Scale || k == TweenKind::ShakeScale; }
bool IsShakeKind(TweenKind k) {
    return k == TweenKind::ShakePosition || k == TweenKind::ShakeRotation || k == TweenKind::ShakeScale;
}

// Checks only the channels the tween uses. StartTween calls it before a relative end is added to
// the start, so an offset is tested as well as an absolute end.
bool FiniteEnds(const TweenRecord& r) {
    for (int i = 0; i < r.components && i < 4; ++i) {
        if (!std::isfinite(r.from[i]) || !std::isfinite(r.to[i])) return false;
    }
    return true;
}

// A tween whose target object (or target component) has been destroyed must not touch it again:
// it is killed without writing, and only OnKill fires.
bool TargetGone(const TweenRecord& r) {
    return (r.hasTarget && r.target.get() == nullptr) || (r.hasComponentTarget && r.targetComponent.get() == nullptr);
}

Vec3 ToVec3(const float* v) { return {v[0], v[1], v[2]}; }
void FromVec3(Vec3 p, float* v) {
    v[0] = p.x;
    v[1] = p.y;
    v[2] = p.z;
}
}  // namespace

TweenManager::TweenManager() {
    Engine& engine = Engine::Get();
    // The hooks look the manager up on each call instead of capturing this, so a call made when no
    // manager is registered does nothing.
    m_systemId = engine.AddSystem(EnginePhase::Tweens, [] {
        if (TweenManager* m = Engine::Get().FindService<TweenManager>()) m->Update();
    });
    // Pooled objects never die, so a recycled body must lose the tweens of its previous use.
    m_resetHookId = engine.AddResetHook([](GameObject& obj) {
        if (TweenManager* m = Engine::Get().FindService<TweenManager>()) m->OnReset(obj);
    });
}

TweenManager::~TweenManager() {
    // The engine may already be gone at this point, and then there is nothing to unregister from.
    if (Engine* e = Engine::Current()) {
        e->RemoveSystem(m_systemId);
        e->RemoveHook(m_resetHookId);
    }
}

// Takes a slot from the free list if there is one, otherwise grows the table. A reused slot keeps
// the generation that Release gave it, so handles to its previous tween do not match the new one.
Tween TweenManager::Create(TweenKind kind, float duration) {
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_records.size());
        m_records.emplace_back();
    }
    TweenRecord& r = m_records[index];
    r.inUse = true;
    r.kind = kind;
    r.index = index;
    r.creation = m_nextCreation++;
    // An eased sequence would bend the time of its children on top of their own easing, hence the
    // linear default.
    r.ease = kind == TweenKind::Sequence ? Ease::Linear : kDefaultEase;
    if (!std::isfinite(duration) || duration < 0.0f) {
        Log::Warningf("tween created with duration %f; using 0", static_cast<double>(duration));
        duration = 0.0f;
    }
    r.duration = duration;
    m_active.push_back({index, r.generation});
    return Tween(index, r.generation);
}

// The one lookup behind handles, the active list and queued callbacks. It gives null for an index
// out of range, a free slot or an older generation, but still returns finished records; callers
// that need a live tween must test finished too.
TweenRecord* TweenManager::At(uint32_t index, uint32_t generation) {
    if (index >= m_records.size()) return nullptr;
    TweenRecord& r = m_records[index];
    return (r.inUse && r.generation == generation) ? &r : nullptr;
}

TweenRecord* TweenManager::Find(Tween handle) { return At(handle.index(), handle.generation()); }

const TweenRecord* TweenManager::Find(Tween handle) const {
    return const_cast<TweenManager*>(this)->At(handle.index(), handle.generation());
}

bool TweenManager::IsActive(Tween handle) const {
    const TweenRecord* r = Find(handle);
    return r != nullptr && !r->finished;
}

// ---- control ----------------------------------------------------------------------------------

void TweenManager::FlushIfIdle() {
    if (InPass()) return;
    FlushCallbacks();
    ReleaseFinished();
}

void TweenManager::Kill(Tween handle) {
    TweenRecord* r = Find(handle);
    if (r == nullptr || r->finished) return;
    KillRecord(*r);
    FlushIfIdle();
}

void TweenManager::Complete(Tween handle) {
    TweenRecord* r = Find(handle);
    if (r == nullptr || r->finished) return;
    if (r->sequenceOwner != 0) {
        Log::Warning("Tween::Complete on a tween inside a sequence; complete the sequence instead");
        return;
    }
    CompleteRecord(*r);
    FlushIfIdle();
}

namespace {
// A tween inside a sequence plays on the sequence's timeline, so it cannot be paused on its own.
bool RefuseInSequence(const TweenRecord& r, const char* what) {
    if (r.sequenceOwner == 0) return false;
    Log::Warning(std::string("Tween ") + what + " on a tween inside a sequence ignored; " + what + " the sequence instead");
    return true;
}
}  // namespace

void TweenManager::Pause(Tween handle) {
    TweenRecord* r = Find(handle);
    if (r == nullptr || r->finished || RefuseInSequence(*r, "Pause")) return;
    r->paused = true;
}

void TweenManager::Play(Tween handle) {
    TweenRecord* r = Find(handle);
    if (r == nullptr || r->finished || RefuseInSequence(*r, "Play")) return;
    r->paused = false;
}

// Shared loop of the bulk operations. It returns how many tweens were acted on; children already
// finished because their sequence was killed earlier in the loop are skipped and not counted.
// Callbacks are flushed only after the loop, so they cannot disturb it.
int TweenManager::ForEachLive(const std::function<bool(const TweenRecord&)>& match,
                              const std::function<void(TweenRecord&)>& act) {
    int n = 0;
    // By index: acting may grow the list (never during a kill, but cheaply safe).
    for (size_t i = 0; i < m_active.size(); ++i) {
        TweenRecord* r = At(m_active[i].index, m_active[i].generation);
        if (r == nullptr || r->finished || !match(*r)) continue;
        act(*r);
        ++n;
    }
    FlushIfIdle();
    return n;
}

int TweenManager::Kill(const std::string& id) {
    return ForEachLive([&](const TweenRecord& r) { return r.id == id; }, [this](TweenRecord& r) { KillRecord(r); });
}

// Tweens inside a sequence are refused (logged) and not counted: they move with their sequence.
int TweenManager::Pause(const std::string& id) {
    return ForEachLive([&](const TweenRecord& r) { return r.id == id && !RefuseInSequence(r, "Pause"); },
                       [](TweenRecord& r) { r.paused = true; });
}

int TweenManager::Play(const std::string& id) {
    return ForEachLive([&](const TweenRecord& r) { return r.id == id && !RefuseInSequence(r, "Play"); },
                       [](TweenRecord& r) { r.paused = false; });
}

int TweenManager::Complete(const std::string& id) {
    // Sequence children are passed over without a log entry here, unlike in Pause and Play by id.
    return ForEachLive([&](const TweenRecord& r) { return r.id == id && r.sequenceOwner == 0; },
                       [this](TweenRecord& r) { CompleteRecord(r); });
}

bool TweenManager::Targets(const TweenRecord& r, const GameObject* target, bool includeChildren) {
    GameObject* g = r.hasTarget ? r.target.get() : nullptr;
    if (g == nullptr) return false;  // no target, or one already gone: it dies quietly by itself
    return g == target || (includeChildren && g->transform()->IsChildOf(target->transform()));
}

int TweenManager::KillTweensOf(const GameObject* target, bool includeChildren) {
    if (target == nullptr) return 0;
    return ForEachLive([&](const TweenRecord& r) { return Targets(r, target, includeChildren); },
                       [this](TweenRecord& r) { KillRecord(r); });
}

int TweenManager::CountTweensOf(const GameObject* target, bool includeChildren) {
    // A null target must stop here, since Targets dereferences it when children are included.
    if (target == nullptr) return 0;
    return ForEachLive([&](const TweenRecord& r) { return Targets(r, target, includeChildren); }, [](TweenRecord&) {});
}

int TweenManager::KillAll() {
    return ForEachLive([](const TweenRecord&) { return true; }, [this](TweenRecord& r) { KillRecord(r); });
}

// Counts records, not list entries, so children inside sequences are included along with paused
// and waiting tweens.
int TweenManager::ActiveCount() const {
    int n = 0;
    for (const TweenRecord& r : m_records) n += (r.inUse && !r.finished) ? 1 : 0;
    return n;
}

void TweenManager::OnReset(GameObject& obj) { KillTweensOf(&obj, true); }

// ---- sequences ----------------------------------------------------------------------------------

float TweenManager::SequenceDuration(const TweenRecord& seq) const { return static_cast<float>(seq.sequenceCursor); }

// Hands the child over to the sequence's timeline. The child's delay, duration and loop count are
// read now to find the sequence's length, so set them before inserting; a nested sequence should
// likewise be filled before it is added to another.
void TweenManager::SequenceInsert(Tween sequence, double at, Tween child) {
    TweenRecord* seq = Find(sequence);
    TweenRecord* c = Find(child);
    if (seq == nullptr || seq->kind != TweenKind::Sequence || seq->finished) {
        Log::Warning("Sequence: insert into a stale or finished sequence ignored");
        return;
    }
    if (c == nullptr || c->finished || c == seq) {
        Log::Warning("Sequence: insert of a stale tween ignored");
        return;
    }
    if (seq->started || c->started || c->sequenceOwner != 0) {
        Log::Warning("Sequence: a tween can join only one sequence, before either has started");
        return;
    }
    if (!std::isfinite(at) || at < 0.0) at = 0.0;
    if (c->loops < 0) {
        Log::Warning("Sequence: an endless tween cannot be sequenced; it plays once");
        c->loops = 1;
    }
    if (c->speedBased) {
        Log::Warning("Sequence: a speed-based tween cannot be sequenced; its value is used as a duration");
        c->speedBased = false;
    }
    // Stored as index plus one, because 0 means the tween belongs to no sequence.
    c->sequenceOwner = seq->index + 1;
    // Pause and Play are refused on a child, so a pause set before the insert could not be lifted
    // afterwards.
    c->paused = false;
    SequenceItem item;
    item.tween = child;
    item.start = at;
    seq->items.push_back(std::move(item));
    seq->sequenceLastStart = at;
    // Inserted at 1 with a delay of 0.5, a duration of 2 and 3 loops, the child ends at 1 + 0.5 +
    // 2 * 3 = 7.5. The cursor only moves forward, so a short child placed early does not shorten
    // the sequence.
    double end = at + c->delay + static_cast<double>(c->duration) * std::max(1, c->loops);
    seq->sequenceCursor = std::max(seq->sequenceCursor, end);
    seq->duration = static_cast<float>(seq->sequenceCursor);
}

// Leaves the cursor and the last start alone. A tween appended after a callback starts where it
// would have started without it, and a later Join still lines up with the last tween.
void TweenManager::SequenceInsertCallback(Tween sequence, double at, std::function<void()> fn) {
    TweenRecord* seq = Find(sequence);
    if (seq == nullptr || seq->kind != TweenKind::Sequence || seq->finished || seq->started) {
        Log::Warning("Sequence: callback added to a stale, finished or running sequence ignored");
        return;
    }
    if (!std::isfinite(at) || at < 0.0) at = 0.0;
    SequenceItem item;
    item.start = at;
    item.callback = std::move(fn);
    seq->items.push_back(std::move(item));
}

void TweenManager::SequenceAppend(Tween sequence, Tween child) {
    if (TweenRecord* seq = Find(sequence)) SequenceInsert(sequence, seq->sequenceCursor, child);
}

// After appending A of 1 second and B of 2 seconds, the last start is 1 and the cursor 3. Joining
// C of 0.5 seconds then runs it from 1 to 1.5 beside B, and the cursor stays at 3.
void TweenManager::SequenceJoin(Tween sequence, Tween child) {
    if (TweenRecord* seq = Find(sequence)) SequenceInsert(sequence, seq->sequenceLastStart, child);
}

void TweenManager::SequenceAppendInterval(Tween sequence, double seconds) {
    TweenRecord* seq = Find(sequence);
    if (seq == nullptr || seq->kind != TweenKind::Sequence || seq->started) return;
    if (!std::isfinite(seconds) || seconds < 0.0) {
        Log::Warning("Sequence: interval must be a finite non-negative time");
        return;
    }
    // An interval is just a later cursor, with no item behind it. At the end of a sequence it
    // still counts towards the duration, so completion waits for it.
    seq->sequenceCursor += seconds;
    seq->duration = static_cast<float>(seq->sequenceCursor);
}

// ---- the pass -----------------------------------------------------------------------------------

void TweenManager::Update() {
    // A callback that ends up calling Update again is ignored, since the flush also counts as
    // being in a pass.
    if (InPass()) return;
    ++m_passDepth;
    // The step's scaled delta, with the float rounding of 1/60 undone: a leg that ends on a frame
    // boundary must end on that frame, also after many loops.
    const double kStepRounding = Time::kStep / static_cast<double>(static_cast<float>(Time::kStep));
    const double scaled = static_cast<double>(Time::deltaTime()) * kStepRounding;
    const double unscaled = Time::kStep;
    // Tweens created during the pass (by a setter) first update in the next step.
    const size_t count = m_active.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord* r = At(m_active[i].index, m_active[i].generation);
        // Children are skipped because their sequence drives them; advancing them here as well
        // would move them twice.
        if (r == nullptr || r->finished || r->sequenceOwner != 0) continue;
        Advance(*r, r->unscaled ? unscaled : scaled);
    }
    --m_passDepth;
    // The order matters. Callbacks need the records, so release comes after them, and the erase
    // finds stale entries by their changed generation, so it comes after release. Erasing this way
    // keeps the remaining tweens in creation order.
    FlushCallbacks();
    ReleaseFinished();
    m_active.erase(std::remove_if(m_active.begin(), m_active.end(),
                                  [this](const ActiveEntry& e) { return At(e.index, e.generation) == nullptr; }),
                   m_active.end());
}

// Playing time over the whole loop count, without the delay. Endless tweens give infinity, so code
// that clamps to this value leaves their time unlimited.
double TweenManager::TotalDuration(const TweenRecord& r) const {
    if (r.loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(r.duration) * std::max(1, r.loops);
}

// Moves one tween by dt: waits out the delay, starts it, evaluates it, then queues its callbacks
// in the order update, step completions, completion.
void TweenManager::Advance(TweenRecord& r, double dt) {
    if (r.paused) return;
    if (TargetGone(r)) {
        KillRecord(r);
        return;
    }
    if (!r.started) {
        r.delayElapsed += dt;
        if (r.delayElapsed + kTimeEpsilon < r.delay) return;
        // What is left of this step after the delay plays on; rounding dust is no time at all.
        double carry = r.delayElapsed - r.delay;
        if (carry < kTimeEpsilon) carry = 0.0;
        if (!StartTween(r)) return;
        r.elapsed = carry;
    } else {
        r.elapsed += dt;
    }
    long long done = Evaluate(r, r.elapsed);
    if (r.onUpdate) Queue(r, CallbackKind::Update);
    long long reported = 0;
    // legsDone catches up with every leg even when the callbacks are capped: a step that finishes
    // 200 legs queues 64 step completions but moves legsDone on by 200.
    while (r.legsDone < done) {
        ++r.legsDone;
        if (r.onStepComplete && reported++ < kMaxStepCallbacksPerPass) Queue(r, CallbackKind::StepComplete);
    }
    // An endless tween has a negative count and so never finishes here; it ends by Kill, Complete
    // or the loss of its target.
    if (r.loops > 0 && done >= r.loops) Finish(r, true);
}

// Leaves out untouched when there is no getter or the transform is gone, so the caller's initial
// contents stand.
void TweenManager::ReadCurrent(const TweenRecord& r, float* out) const {
    if (r.kind == TweenKind::Value) {
        if (r.getter) r.getter(out);
        return;
    }
    Transform* t = r.transform.get();
    if (t == nullptr) return;
    Vec3 v;
    if (IsPositionKind(r.kind)) {
        v = r.local ? t->localPosition() : t->position();
    } else if (IsRotationKind(r.kind)) {
        v = r.local ? t->localEulerAngles() : t->eulerAngles();
    } else if (IsScaleKind(r.kind)) {
        v = t->localScale();
    }
    FromVec3(v, out);
}

void TweenManager::Write(TweenRecord& r, const float* v) {
    if (r.kind == TweenKind::Value) {
        if (!r.setter) return;
        // Rounds to the nearest whole number, halves away from zero: 2.4 is passed on as 2 and 2.5
        // as 3. The interpolated value itself is not rounded, so no error builds up between steps.
        if (r.roundToInt) {
            float rounded[4];
            for (int i = 0; i < 4; ++i) rounded[i] = std::round(v[i]);
            r.setter(rounded);
        } else {
            r.setter(v);
        }
        return;
    }
    Transform* t = r.transform.get();
    if (t == nullptr) return;
    Vec3 p = ToVec3(v);
    if (IsPositionKind(r.kind)) {
        if (r.local) {
            t->SetLocalPosition(p);
        } else {
            t->SetPosition(p);
        }
    } else if (IsRotationKind(r.kind)) {
        if (r.local) {
            t->SetLocalRotation(Quat::Euler(p));
        } else {
            t->SetRotation(Quat::Euler(p));
        }
    } else if (IsScaleKind(r.kind)) {
        t->SetLocalScale(p);
    }
}

// The single-axis kinds keep their coordinate in from[0] whichever axis it is, matching to[0], so
// the distance and interpolation code needs only the first channel.
void TweenManager::CaptureFrom(TweenRecord& r) {
    if (r.kind == TweenKind::MoveX || r.kind == TweenKind::MoveY) {
        float cur[4] = {0, 0, 0, 0};
        ReadCurrent(r, cur);
        r.from[0] = cur[r.kind == TweenKind::MoveX ? 0 : 1];
        return;
    }
    ReadCurrent(r, r.from);
}

// Runs once per tween and fixes everything that depends on the start value. Returns false if the
// tween was killed instead, in which case the caller must not evaluate it. The steps build on each
// other: the start value first, then the final end value, then the shake or path, and the speed
// conversion last because it needs the finished distance.
bool TweenManager::StartTween(TweenRecord& r) {
    r.started = true;
    if (r.kind == TweenKind::Sequence) {
        // The cursor is the exact length of the timeline in double; the duration is its float
        // copy.
        r.duration = static_cast<float>(r.sequenceCursor);
    } else if (!r.explicitFrom) {
        CaptureFrom(r);
    }
    if (r.kind == TweenKind::Value && !FiniteEnds(r)) {
        // A setter tween hands its values straight to game code; transforms refuse NaN themselves.
        Log::Warning("tween with a non-finite start or end value killed before it wrote anything");
        KillRecord(r);
        return false;
    }
    if (r.relative) {
        for (int i = 0; i < 4; ++i) r.to[i] += r.from[i];
    } else if (r.kind == TweenKind::Rotate) {
        // The shortest way round, per axis; relative rotations may turn any number of times.
        for (int i = 0; i < 3; ++i) r.to[i] = r.from[i] + Mathf::DeltaAngle(r.from[i], r.to[i]);
    }
    if (IsShakeKind(r.kind)) BuildShake(r);
    if (r.kind == TweenKind::Path) BuildPath(r);
    if (r.speedBased && r.kind != TweenKind::Sequence && !IsShakeKind(r.kind)) {
        float distance = 0.0f;
        if (r.kind == TweenKind::Path) {
            distance = r.path.Length();
        } else {
            float sq = 0.0f;
            int n = (r.kind == TweenKind::MoveX || r.kind == TweenKind::MoveY) ? 1 : r.components;
            for (int i = 0; i < n; ++i) sq += (r.to[i] - r.from[i]) * (r.to[i] - r.from[i]);
            distance = std::sqrt(sq);
        }
        // Until now the duration field held a speed. A distance of 5 at speed 10 gives 0.5
        // seconds; a speed of 0 gives a duration of 0, so the tween jumps to its end.
        float speed = r.duration;
        r.duration = speed > 0.0f ? distance / speed : 0.0f;
    }
    if (r.onStart) Queue(r, CallbackKind::Start);
    return true;
}

void TweenManager::BuildShake(TweenRecord& r) {
    // The shake's offsets are drawn once at start, so the motion is a pure function of time.
    Rng& rng = Random::Visual();
    // A vibrato of 10 over 0.5 seconds gives 5 kicks. The table then holds 6 entries: zero, four
    // drawn offsets and zero again, so the shake starts and ends exactly at the start value. The
    // lower limit of 2 leaves at least one real offset between the zeros.
    const double kicks = std::round(static_cast<double>(r.vibrato) * static_cast<double>(r.duration));
    const int n = static_cast<int>(std::clamp(kicks, 2.0, static_cast<double>(kMaxShakeKicks)));
    float randomness = Mathf::Clamp(r.randomness, 0.0f, 180.0f);
    r.shakeOffsets.clear();
    r.shakeOffsets.push_back(Vec3::Zero());
    float angle = rng.Range(0.0f, 360.0f);
    for (int i = 1; i < n; ++i) {
        // With 5 kicks the four offsets are scaled by 0.8, 0.6, 0.4 and 0.2.
        float fade = r.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
        Vec3 offset;
        if (r.kind == TweenKind::ShakePosition) {
            // Each kick roughly reverses the last one, turned by up to `randomness` degrees.
            angle = angle + 180.0f + rng.Range(-randomness, randomness);
            offset = {Mathf::CosDeg(angle) * r.shakeStrength.x, Mathf::SinDeg(angle) * r.shakeStrength.y,
                      (i % 2 == 0 ? 1.0f : -1.0f) * rng.Range(0.0f, 1.0f) * r.shakeStrength.z};
        } else {
            float sign = i % 2 == 0 ? 1.0f : -1.0f;
            // Signs alternate from kick to kick, and randomness sets how weak a kick may be: 0
            // always gives full strength, 90 gives at least half, 180 allows anything down to
            // none.
            float low = 1.0f - randomness / 180.0f;
            offset = {sign * rng.Range(low, 1.0f) * r.shakeStrength.x, sign * rng.Range(low, 1.0f) * r.shakeStrength.y,
                      sign * rng.Range(low, 1.0f) * r.shakeStrength.z};
        }
        r.shakeOffsets.push_back(offset * fade);
    }
    r.shakeOffsets.push_back(Vec3::Zero());
}

// The captured start value becomes the first point, so this must run after CaptureFrom. The
// waypoints are kept apart from the built list and stay unchanged.
void TweenManager::BuildPath(TweenRecord& r) {
    r.pathPoints.clear();
    Vec3 start = ToVec3(r.from);
    r.pathPoints.push_back(start);
    for (const Vec3& p : r.waypoints) r.pathPoints.push_back(p);
    r.path.Build(r.pathPoints, r.pathType, r.pathResolution, r.pathClosed);
}

// Finds the leg and the phase within it for a given elapsed time, applies that state and returns
// how many legs are complete. With a duration of 0.5 and 4 loops, 1.2 seconds gives 2 complete
// legs and a phase of 0.4 in leg 2, counting from 0.
long long TweenManager::Evaluate(TweenRecord& r, double elapsed) {
    const double d = r.duration;
    const long long legs = r.loops < 0 ? -1 : std::max(1, r.loops);
    long long done;
    if (d <= 0.0) {
        // A leg without length completes at once: a counted tween finishes all its legs, an
        // endless one reports a single leg. This also avoids dividing by zero.
        done = legs < 0 ? 1 : legs;
    } else {
        done = static_cast<long long>(std::floor((elapsed + kTimeEpsilon) / d));
        if (legs > 0) done = std::min(done, legs);
    }
    long long leg;
    double phase;
    if ((legs > 0 && done >= legs) || d <= 0.0) {
        leg = std::max(0LL, done - 1);
        phase = 1.0;
    } else {
        double local = elapsed - static_cast<double>(done) * d;
        // At exactly 1.0 second with a duration of 0.5, two legs are done and leg 1 is shown at
        // phase 1. The end value of each leg is thus written on a boundary frame instead of being
        // replaced by the next leg's start.
        if (done > 0 && local < kTimeEpsilon) {
            // A boundary frame belongs to the leg that ends there.
            leg = done - 1;
            phase = 1.0;
        } else {
            leg = done;
            phase = std::clamp(local / d, 0.0, 1.0);
        }
    }
    // Odd legs run backwards. Easing is applied first and then mirrored, so a leg eased out also
    // slows down towards the start value on its way back. With 2 Yoyo loops the last leg is leg 1,
    // and the tween ends where it began.
    const bool reversed = r.loopType == LoopType::Yoyo && (leg % 2) == 1;
    const float linear = static_cast<float>(phase);
    const float eased = Eases::Evaluate(r.ease, linear);
    Apply(r, reversed ? 1.0f - eased : eased, reversed ? 1.0f - linear : linear, leg);
    return done;
}

void TweenManager::Apply(TweenRecord& r, float f, float linear, long long leg) {
    float v[4];
    switch (r.kind) {
        case TweenKind::Move:
        case TweenKind::Rotate:
        case TweenKind::Scale:
        case TweenKind::Value:
            for (int i = 0; i < 4; ++i) v[i] = r.from[i] + (r.to[i] - r.from[i]) * f;
            Write(r, v);
            return;
        case TweenKind::MoveX:
        case TweenKind::MoveY:
            // Reads the position afresh each time and replaces one axis, so a MoveX and a MoveY,
            // or game code, can move the other axes at the same time.
            ReadCurrent(r, v);
            v[r.kind == TweenKind::MoveX ? 0 : 1] = r.from[0] + (r.to[0] - r.from[0]) * f;
            Write(r, v);
            return;
        case TweenKind::Jump: {
            for (int i = 0; i < 3; ++i) v[i] = r.from[i] + (r.to[i] - r.from[i]) * f;
            // Travel follows the eased value, but the hops follow linear time. The arc 4p(1 - p)
            // is 0 at both ends and 1 in the middle: with 2 jumps, a linear phase of 0.25 is
            // halfway through the first hop, at full height.
            float hops = linear * static_cast<float>(std::max(1, r.jumps));
            float p = hops - std::floor(hops);
            if (linear >= 1.0f) p = 0.0f;
            v[1] += r.jumpHeight * 4.0f * p * (1.0f - p);
            Write(r, v);
            return;
        }
        case TweenKind::ShakePosition:
        case TweenKind::ShakeRotation:
        case TweenKind::ShakeScale: {
            Vec3 offset;
            if (r.shakeOffsets.size() >= 2) {
                // The clamp is needed because an ease may overshoot 0 to 1. With 6 entries and f
                // at 0.5, s is 2.5, halfway between entries 2 and 3; the cap on i keeps i + 1
                // inside the table when f is 1.
                float s = std::clamp(f, 0.0f, 1.0f) * static_cast<float>(r.shakeOffsets.size() - 1);
                size_t i = std::min(static_cast<size_t>(s), r.shakeOffsets.size() - 2);
                offset = Vec3::LerpUnclamped(r.shakeOffsets[i], r.shakeOffsets[i + 1], s - static_cast<float>(i));
            }
            FromVec3(ToVec3(r.from) + offset, v);
            Write(r, v);
            return;
        }
        case TweenKind::Path:
            FromVec3(r.path.Evaluate(f), v);
            Write(r, v);
            return;
        case TweenKind::Sequence:
            ApplySequence(r, static_cast<double>(f) * r.duration, leg);
            return;
    }
}

// Brings the whole timeline to one local time. Items are visited in the order they were added, not
// by start time, so if two children write the same property the one added later wins.
void TweenManager::ApplySequence(TweenRecord& seq, double local, long long lap) {
    if (lap != seq.sequenceLap) {
        // A new lap replays the timeline: its callbacks fire again.
        seq.sequenceLap = lap;
        // A value below any start time lets a callback placed at 0 fire on the first evaluation of
        // the lap.
        seq.sequenceLastLocal = -1.0;
    }
    const uint32_t seqIndex = seq.index;
    const uint32_t seqGeneration = seq.generation;
    for (size_t i = 0; i < seq.items.size(); ++i) {
        SequenceItem& item = seq.items[i];
        if (item.callback) {
            // Fires when the start time was passed since the last evaluation, so a large step that
            // jumps over several callbacks still queues all of them.
            if (seq.sequenceLastLocal < item.start && local + kTimeEpsilon >= item.start) {
                Queue(seq, CallbackKind::SequenceItem, static_cast<uint32_t>(i));
            }
            continue;
        }
        TweenRecord* child = Find(item.tween);
        if (child == nullptr || child->finished) continue;
        double childTime = local - item.start;
        if (childTime + kTimeEpsilon < 0.0) continue;
        RunChildTo(*child, item, std::max(0.0, childTime));
        // Evaluating a child can run a game setter that kills this sequence. The index and
        // generation were copied before the loop so that a released record is noticed before seq
        // is read again.
        if (At(seqIndex, seqGeneration) == nullptr || seq.finished) return;
    }
    seq.sequenceLastLocal = local;
}

// Puts a child at an absolute time instead of adding a step. The time includes the child's own
// delay, which is subtracted before the child starts.
void TweenManager::RunChildTo(TweenRecord& child, SequenceItem& item, double childTime) {
    if (TargetGone(child)) {
        KillRecord(child);
        return;
    }
    double t = childTime - child.delay;
    if (t + kTimeEpsilon < 0.0) return;
    t = std::max(0.0, t);
    if (!child.started && !StartTween(child)) return;
    // A child past its end is held at its end: 3 loops of 0.5 seconds stop at 1.5 however far the
    // timeline has moved on.
    t = std::min(t, TotalDuration(child));
    child.elapsed = t;
    long long done = Evaluate(child, t);
    if (child.onUpdate) Queue(child, CallbackKind::Update);
    while (child.legsDone < done) {
        ++child.legsDone;
        if (child.onStepComplete) Queue(child, CallbackKind::StepComplete);
    }
    // A child past its end reaches this test on every evaluation, so childDone keeps its
    // completion from being reported again.
    if (!item.childDone && done >= std::max(1, child.loops)) {
        item.childDone = true;
        if (child.onComplete) Queue(child, CallbackKind::Complete);
    }
}

// ---- ending -------------------------------------------------------------------------------------

void TweenManager::Finish(TweenRecord& r, bool completed) {
    if (r.finished) return;
    r.finished = true;
    r.killed = !completed;
    if (completed ? static_cast<bool>(r.onComplete) : static_cast<bool>(r.onKill)) {
        Queue(r, completed ? CallbackKind::Complete : CallbackKind::Kill);
    }
    m_toRelease.push_back(r.index);
    if (r.kind != TweenKind::Sequence) return;
    for (const SequenceItem& item : r.items) {
        if (item.callback) continue;
        TweenRecord* child = Find(item.tween);
        if (child == nullptr || child->finished) continue;
        if (completed) {
            // Its own completion was reported when the timeline passed its end.
            child->finished = true;
            m_toRelease.push_back(child->index);
        } else {
            // Killing a sequence kills its children through the same path, so each child's own
            // OnKill is queued, after that of the sequence.
            Finish(*child, false);
        }
    }
}

void TweenManager::KillRecord(TweenRecord& r) { Finish(r, false); }

void TweenManager::CompleteRecord(TweenRecord& r) {
    if (r.finished) return;
    if (TargetGone(r)) {
        KillRecord(r);
        return;
    }
    // A tween still in its delay is started first, because its end value may depend on the start
    // value; OnStart is therefore queued before OnComplete.
    if (!r.started && !StartTween(r)) return;
    // An endless tween has no final end, so it completes at the end of the current leg: with 2
    // legs done and a duration of 0.5, it jumps to 1.5 seconds.
    double end = r.loops < 0 ? static_cast<double>(r.legsDone + 1) * r.duration : TotalDuration(r);
    r.elapsed = end;
    Evaluate(r, end);
    Finish(r, true);
}

// Stores index and generation rather than a pointer, so an entry whose record has been released in
// the meantime is skipped when the flush looks it up.
void TweenManager::Queue(const TweenRecord& r, CallbackKind kind, uint32_t item) {
    m_callbacks.push_back({r.index, r.generation, kind, item});
}

void TweenManager::FlushCallbacks() {
    // Raising the depth makes a Kill or Complete called from a callback only queue its work. The
    // record of the running callback therefore stays in place until the flush is over.
    ++m_passDepth;
    // Callbacks may queue more (a kill from a completion); those run in the same flush.
    for (int round = 0; round < 16 && !m_callbacks.empty(); ++round) {
        // The batch is swapped out so that callbacks can add to m_callbacks while this one is
        // being iterated; additions run in the next round.
        m_running.swap(m_callbacks);
        for (const QueuedCallback& cb : m_running) {
            TweenRecord* r = At(cb.index, cb.generation);
            if (r == nullptr) continue;
            std::function<void()>* slot = nullptr;
            switch (cb.kind) {
                // A kill cancels whatever was queued before it, so after a kill only OnKill still
                // runs, even if an update or completion was already waiting.
                case CallbackKind::Start: slot = r->killed ? nullptr : &r->onStart; break;
                case CallbackKind::Update: slot = r->killed ? nullptr : &r->onUpdate; break;
                case CallbackKind::StepComplete: slot = r->killed ? nullptr : &r->onStepComplete; break;
                case CallbackKind::Complete: slot = r->killed ? nullptr : &r->onComplete; break;
                case CallbackKind::Kill: slot = &r->onKill; break;
                case CallbackKind::SequenceItem:
                    slot = (r->killed || cb.item >= r->items.size()) ? nullptr : &r->items[cb.item].callback;
                    break;
            }
            if (slot == nullptr || !*slot) continue;
            // Moved out for the call, so the callback may replace its own slot safely.
            std::function<void()> fn = std::move(*slot);
            *slot = nullptr;
            fn();
            const bool terminal = cb.kind == CallbackKind::Complete || cb.kind == CallbackKind::Kill;
            TweenRecord* again = At(cb.index, cb.generation);
            // Completion and kill happen once, so their functions are dropped here, along with
            // whatever they captured. The others go back into their slot for the next time.
            if (terminal || again == nullptr) continue;
            std::function<void()>* back = nullptr;
            switch (cb.kind) {
                case CallbackKind::Start: back = &again->onStart; break;
                case CallbackKind::Update: back = &again->onUpdate; break;
                case CallbackKind::StepComplete: back = &again->onStepComplete; break;
                case CallbackKind::SequenceItem:
                    back = cb.item < again->items.size() ? &again->items[cb.item].callback : nullptr;
                    break;
                default: break;
            }
            // An empty slot means the callback did not set a replacement; if it did, the new
            // function stays and the old one is dropped.
            if (back != nullptr && !*back) *back = std::move(fn);
        }
        m_running.clear();
    }
    if (!m_callbacks.empty()) {
        Log::Error("tween callbacks kept queuing more callbacks; the rest are dropped");
        m_callbacks.clear();
    }
    --m_passDepth;
}

// Resets a record to its defaults and returns the slot to the free list. Buffers are moved out
// before the reset and back in after it, emptied, because assigning a fresh record would throw
// their memory away.
void TweenManager::Release(TweenRecord& r) {
    // Keep the buffers' capacity so a reused record allocates nothing.
    std::vector<Vec3> shake = std::move(r.shakeOffsets);
    std::vector<Vec3> waypoints = std::move(r.waypoints);
    std::vector<Vec3> points = std::move(r.pathPoints);
    TweenPath path = std::move(r.path);
    std::vector<SequenceItem> items = std::move(r.items);
    std::string id = std::move(r.id);
    uint32_t generation = r.generation + 1;
    // Generation 0 marks a null handle, so the counter skips it when it wraps around from
    // 4294967295.
    if (generation == 0) generation = 1;
    uint32_t index = r.index;
    r = TweenRecord{};
    r.generation = generation;
    r.index = index;
    shake.clear();
    waypoints.clear();
    points.clear();
    path.Clear();
    items.clear();
    id.clear();
    r.shakeOffsets = std::move(shake);
    r.waypoints = std::move(waypoints);
    r.pathPoints = std::move(points);
    r.path = std::move(path);
    r.items = std::move(items);
    r.id = std::move(id);
    m_free.push_back(index);
}

void TweenManager::ReleaseFinished() {
    for (uint32_t index : m_toRelease) {
        // The flags are checked again so that only a slot that is still in use and finished is
        // released, and none goes onto the free list twice.
        if (index < m_records.size() && m_records[index].inUse && m_records[index].finished) Release(m_records[index]);
    }
    m_toRelease.clear();
}

}  // namespace sky
