#pragma once

#include <optional>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

namespace sky {

struct TrackEntry {
    const AnimationData* animation = nullptr;
    bool loop = false;
    double start = 0.0;  // on the track's clock
    double time = 0.0;   // seconds played
    bool begun = false;  // advanced at least once (its first pass includes the keys at 0)
    bool ended = false;  // a one-shot that reached its end
    int cycles = 0;
};

// What playback passed during an update, in order.
struct AnimationNotice {
    bool isEvent = true;
    AnimationEvent event;
    AnimationCompletion completion;
};

// The tracks of one skeleton. Track 1 is applied over track 0 (an attack over idle).
//  - SetAnimation replaces the track's entry and its queue.
//  - AddAnimation queues after the last entry: a delay > 0 counts from that entry's start; a delay
//    <= 0 means when it completes its first cycle, plus the delay.
//  - A one-shot on track 0 holds its last pose; on track 1, with nothing queued, it stops applying
//    at its end.
class AnimationState {
public:
    static constexpr int kTrackCount = 2;

    bool SetAnimation(int track, const AnimationData* animation, bool loop);
    bool AddAnimation(int track, const AnimationData* animation, bool loop, float delay);
    void ClearTracks();
    void ClearTrack(int track);
    const TrackEntry* Current(int track) const;
    bool HasQueued(int track) const;

    void Update(double dt, std::vector<AnimationNotice>& out);
    void Apply(Skeleton& skeleton) const;

private:
    struct Track {
        std::optional<TrackEntry> current;
        std::vector<TrackEntry> queue;
        double clock = 0.0;
    };
    static bool ValidTrack(int track);
    void Advance(int track, TrackEntry& entry, double newTime, std::vector<AnimationNotice>& out);

    Track m_tracks[kTrackCount];
};

}  // namespace sky
