#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/input/InputEvent.h"

namespace sky {

// One recorded event: the step it was applied in (counted from the start of the recording) and
// the event itself.
struct InputTrackEntry {
    int64_t step = 0;
    InputEvent::Kind kind = InputEvent::Kind::TouchDown;
    int id = 0;
    float x = 0.0f;
    float y = 0.0f;
    std::string text;
};
SKY_RECORD(InputTrackEntry, step, kind, id, x, y, text)

// A scripted input track (step -> events), recorded from a run and replayed headless.
struct InputTrack {
    int version = 1;
    std::vector<InputTrackEntry> events;

    bool Save(const std::string& path) const;  // false and a log line on failure
    static bool Load(const std::string& path, InputTrack& out);
};
SKY_RECORD(InputTrack, version, events)

}  // namespace sky
