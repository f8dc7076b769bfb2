/*
 * Turns elapsed time into play times, event notices and completion notices for a skeleton's
 * tracks. SetAnimation and AddAnimation give each entry a start on its track's clock. Update moves
 * that clock, promotes queued entries whose start has come, and has Advance play the current entry
 * and report what it passed. Apply poses the skeleton from the times Update left behind. Entries
 * hold plain pointers to animations, so the data must outlive them or the tracks must be cleared
 * first.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace sky {

namespace {
constexpr double kTimeEpsilon = 1e-6;
// A huge step over a tiny looping animation reports at most this many laps.
constexpr long long kMaxLapsPerUpdate = 64;
}  // namespace

bool AnimationState::ValidTrack(int track) {
    if (track >= 0 && track < kTrackCount) return true;
    Log::Warningf("animation track %d does not exist (tracks 0 to %d)", track, kTrackCount - 1);
    return false;
}

bool AnimationState::SetAnimation(int track, const AnimationData* animation, bool loop) {
    if (!ValidTrack(track) || animation == nullptr) return false;
    Track& t = m_tracks[track];
    // The replaced entry and its queue go without a completion notice, so a caller waiting for one
    // gets nothing.
    t.queue.clear();
    TrackEntry e;
    e.animation = animation;
    e.loop = loop;
    e.start = t.clock;
    t.current = e;
    return true;
}

bool AnimationState::AddAnimation(int track, const AnimationData* animation, bool loop, float delay) {
    if (!ValidTrack(track) || animation == nullptr) return false;
    if (!std::isfinite(delay)) delay = 0.0f;
    Track& t = m_tracks[track];
    TrackEntry e;
    e.animation = animation;
    e.loop = loop;
    const TrackEntry* previous = !t.queue.empty() ? &t.queue.back() : (t.current ? &*t.current : nullptr);
    if (previous == nullptr) {
        e.start = t.clock + std::max(0.0f, delay);
    } else {
        // With a previous entry starting at 2.0 and lasting 0.5, a delay of 0.3 starts this one at
        // 2.3, and a delay of -0.1 starts it at 2.4. A delay of -1 is clamped to 2.0, so an entry
        // cannot start before the one it follows.
        double after = delay > 0.0f ? delay : static_cast<double>(previous->animation->duration) + delay;
        e.start = previous->start + std::max(0.0, after);
    }
    t.queue.push_back(e);
    return true;
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < kTrackCount; ++i) ClearTrack(i);
}

void AnimationState::ClearTrack(int track) {
    if (!ValidTrack(track)) return;
    m_tracks[track].current.reset();
    m_tracks[track].queue.clear();
}

const TrackEntry* AnimationState::Current(int track) const {
    if (track < 0 || track >= kTrackCount || !m_tracks[track].current) return nullptr;
    return &*m_tracks[track].current;
}

bool AnimationState::HasQueued(int track) const {
    return track >= 0 && track < kTrackCount && !m_tracks[track].queue.empty();
}

void AnimationState::Update(double dt, std::vector<AnimationNotice>& out) {
    for (int i = 0; i < kTrackCount; ++i) {
        Track& t = m_tracks[i];
        // An empty track's clock stands still.
        if (!t.current && t.queue.empty()) continue;
        t.clock += dt;
        // The tolerance lets a clock built from many small steps reach a start it misses by
        // rounding alone. The loop handles several starts within one long step.
        while (!t.queue.empty() && t.queue.front().start <= t.clock + kTimeEpsilon) {
            TrackEntry next = t.queue.front();
            t.queue.erase(t.queue.begin());
            // The outgoing entry plays up to the moment the next one takes over.
            if (t.current) Advance(i, *t.current, next.start - t.current->start, out);
            t.current = next;
        }
        if (!t.current) continue;
        // Time past the start carries over: an entry due at 0.50 with the clock at 0.51 begins at
        // 0.01.
        Advance(i, *t.current, t.clock - t.current->start, out);
        if (i > 0 && t.current->ended && t.queue.empty()) t.current.reset();
    }
}

void AnimationState::Advance(int track, TrackEntry& entry, double newTime, std::vector<AnimationNotice>& out) {
    const AnimationData& anim = *entry.animation;
    const double duration = anim.duration;
    const double old = entry.time;
    // Play time cannot run backwards, even if a queued entry's start lies before what was already
    // played.
    newTime = std::max(newTime, old);
    // Keys fire in the window (old, new], the first window of an entry also takes the keys at 0.
    const double lo = entry.begun ? old + kTimeEpsilon : -1.0;
    const double hi = newTime + kTimeEpsilon;
    entry.begun = true;
    entry.time = newTime;

    auto fire = [&](const EventKey& key) {
        AnimationNotice n;
        n.isEvent = true;
        n.event.name = key.name;
        n.event.intValue = key.intValue;
        n.event.floatValue = key.floatValue;
        n.event.stringValue = key.stringValue;
        n.event.time = key.time;
        n.event.track = track;
        n.event.animation = anim.name;
        out.push_back(std::move(n));
    };
    auto complete = [&] {
        AnimationNotice n;
        n.isEvent = false;
        n.completion.track = track;
        n.completion.animation = anim.name;
        n.completion.loopCount = ++entry.cycles;
        out.push_back(std::move(n));
    };

    // A loop of zero length is played as a one-shot, which also keeps the divisions below from
    // dividing by zero.
    if (!entry.loop || duration <= 0.0) {
        if (entry.ended) return;
        for (const EventKey& key : anim.events) {
            if (key.time > lo && key.time <= hi && key.time <= duration + kTimeEpsilon) fire(key);
        }
        if (hi >= duration) {
            entry.ended = true;
            complete();
        }
        return;
    }
    // Looping: walk the laps the window touches; each lap's keys, then its completion.
    long long first = static_cast<long long>(std::floor(std::max(0.0, old) / duration));
    // For a 0.5 second loop going from 0.4 to 1.1, laps 0 to 2 are walked. A key at 0.1 fires at
    // 0.6 and 1.1, and completions are reported at 0.5 and 1.0.
    long long last = static_cast<long long>(std::floor(hi / duration));
    last = std::min(last, first + kMaxLapsPerUpdate);
    for (long long lap = first; lap <= last; ++lap) {
        const double base = static_cast<double>(lap) * duration;
        for (const EventKey& key : anim.events) {
            double at = base + key.time;
            if (at > lo && at <= hi) fire(key);
        }
        const double end = base + duration;
        if (end > lo && end <= hi) complete();
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    for (const Track& t : m_tracks) {
        if (t.current && t.current->animation != nullptr) skeleton.Apply(*t.current->animation, t.current->time, t.current->loop);
    }
}

}  // namespace sky
