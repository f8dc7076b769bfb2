/*
 * Turns an input track into JSON text on disk and back, reporting failure by returning false.
 */
#include "engine/input/InputTrack.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace sky {

bool InputTrack::Save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::Error("input track: cannot write " + path);
        return false;
    }
    out << Json::Write(*this);
    // Closing flushes the buffer, so an error such as a full disk shows in the test below; left to
    // the destructor it would pass unseen.
    out.close();
    if (!out) {
        Log::Error("input track: write failed for " + path);
        return false;
    }
    return true;
}

bool InputTrack::Load(const std::string& path, InputTrack& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("input track: cannot read " + path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Parsed into a local, so a failed read leaves the caller's `out` untouched.
    InputTrack track;
    // A recording holds one entry per input event, so its list may run long.
    JsonLimits limits;
    limits.maxListLength = 1u << 24;
    if (!Json::Read(text.str(), track, "input track", nullptr, limits)) return false;
    out = std::move(track);
    return true;
}

}  // namespace sky
