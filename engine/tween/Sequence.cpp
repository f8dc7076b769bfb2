/*
 * Forwards the timeline-building calls to TweenManager, which holds the sequence's record; the
 * builders return the same object so that calls can be chained.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

namespace sky {

Sequence& Sequence::Append(Tween child) {
    TweenManager::Get().SequenceAppend(*this, child);
    return *this;
}

Sequence& Sequence::Join(Tween child) {
    TweenManager::Get().SequenceJoin(*this, child);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween child) {
    TweenManager::Get().SequenceInsert(*this, at, child);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenManager::Get().SequenceAppendInterval(*this, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    TweenManager& m = TweenManager::Get();
    // Inserts at the record's current cursor. If Find returns no record, the callback is dropped
    // without running.
    if (const TweenRecord* r = m.Find(*this)) m.SequenceInsertCallback(*this, r->sequenceCursor, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    TweenManager::Get().SequenceInsertCallback(*this, at, std::move(fn));
    return *this;
}

float Sequence::TimelineDuration() const {
    TweenManager& m = TweenManager::Get();
    const TweenRecord* r = m.Find(*this);
    // A sequence whose record is not found reports 0 instead of failing.
    return r == nullptr ? 0.0f : m.SequenceDuration(*r);
}

}  // namespace sky
