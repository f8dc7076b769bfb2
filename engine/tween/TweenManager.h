#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace sky {

// Owns every tween of the engine. Tweens advance in creation order in EnginePhase::Tweens (so of
// two tweens driving one property the later-created wins); their callbacks are queued during the
// pass and run after it, so a callback may create or kill tweens freely. Records are pooled: a
// steady state of running tweens allocates nothing.
class TweenManager : public EngineService {
public:
    TweenManager();
    ~TweenManager() override;

    static TweenManager& Get() { return Engine::Get().GetService<TweenManager>(); }

    // A fresh record of a kind; the caller fills values and options before the next pass.
    Tween Create(TweenKind kind, float duration);
    TweenRecord* Find(Tween handle);
    const TweenRecord* Find(Tween handle) const;

    bool IsActive(Tween handle) const;
    void Kill(Tween handle);
    void Complete(Tween handle);
    void Pause(Tween handle);
    void Play(Tween handle);

    // By id: every live tween with that id, also during its delay. Return how many were touched.
    int Kill(const std::string& id);
    int Pause(const std::string& id);
    int Play(const std::string& id);
    int Complete(const std::string& id);
    // Tweens whose target is this object (or, with includeChildren, anywhere in its subtree).
    int KillTweensOf(const GameObject* target, bool includeChildren = false);
    int CountTweensOf(const GameObject* target, bool includeChildren = false);
    int KillAll();

    int ActiveCount() const;
    size_t PoolSize() const { return m_records.size(); }

    // Sequences.
    void SequenceInsert(Tween sequence, double at, Tween child);
    void SequenceInsertCallback(Tween sequence, double at, std::function<void()> fn);
    void SequenceAppend(Tween sequence, Tween child);
    void SequenceJoin(Tween sequence, Tween child);
    void SequenceAppendInterval(Tween sequence, double seconds);
    float SequenceDuration(const TweenRecord& seq) const;

    // The tween pass (registered in EnginePhase::Tweens).
    void Update();

private:
    enum class CallbackKind : uint8_t { Start, Update, StepComplete, Complete, Kill, SequenceItem };
    struct QueuedCallback {
        uint32_t index;
        uint32_t generation;
        CallbackKind kind;
        uint32_t item;
    };
    struct ActiveEntry {
        uint32_t index;
        uint32_t generation;
    };

    TweenRecord* At(uint32_t index, uint32_t generation);
    // Acts on every live tween that matches, in creation order; returns how many.
    int ForEachLive(const std::function<bool(const TweenRecord&)>& match, const std::function<void(TweenRecord&)>& act);
    static bool Targets(const TweenRecord& r, const GameObject* target, bool includeChildren);
    double TotalDuration(const TweenRecord& r) const;
    void Advance(TweenRecord& r, double dt);
    // Reads the start values; false when the tween was killed instead (a non-finite value).
    bool StartTween(TweenRecord& r);
    void CaptureFrom(TweenRecord& r);
    void BuildShake(TweenRecord& r);
    void BuildPath(TweenRecord& r);
    // Writes the value at `elapsed` seconds after the delay; returns legs completed by then.
    long long Evaluate(TweenRecord& r, double elapsed);
    void Apply(TweenRecord& r, float factor, float linear, long long leg);
    void ApplySequence(TweenRecord& r, double local, long long lap);
    void RunChildTo(TweenRecord& child, SequenceItem& item, double childTime);
    void ReadCurrent(const TweenRecord& r, float* out) const;
    void Write(TweenRecord& r, const float* v);
    void Finish(TweenRecord& r, bool completed);
    void KillRecord(TweenRecord& r);
    void CompleteRecord(TweenRecord& r);
    void Queue(const TweenRecord& r, CallbackKind kind, uint32_t item = 0);
    void FlushIfIdle();
    void FlushCallbacks();
    void Release(TweenRecord& r);
    void ReleaseFinished();
    bool InPass() const { return m_passDepth > 0; }
    void OnReset(GameObject& obj);

    std::deque<TweenRecord> m_records;  // stable addresses while the pool grows
    std::vector<uint32_t> m_free;
    std::vector<ActiveEntry> m_active;  // creation order
    std::vector<QueuedCallback> m_callbacks;
    std::vector<QueuedCallback> m_running;
    std::vector<uint32_t> m_toRelease;
    uint64_t m_nextCreation = 1;
    int m_passDepth = 0;
    int m_systemId = 0;
    int m_resetHookId = 0;
};

}  // namespace sky
