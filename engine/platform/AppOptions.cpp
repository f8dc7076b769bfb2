/*
 * Turns the command line into an AppOptions value, starting from the struct's defaults and
 * overwriting a field only when its option parses. Numbers go through two strict parsers, while
 * paths are taken as given. An error is logged and clears valid, but the loop goes on, so later
 * mistakes are reported too.
 */
#include "engine/platform/AppOptions.h"

#include <cerrno>
#include <cstdlib>

#include "engine/core/Log.h"

namespace sky {

namespace {
bool ParseLong(const char* text, long long lo, long long hi, long long& out) {
    if (text == nullptr || *text == '\0') return false;
    // strtoll reports overflow through errno and never resets it, so a leftover error would make a
    // good number fail. The checks on end refuse text without digits and trailing characters, as
    // in 12x.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool ParseU64(const char* text, uint64_t& out) {
    // strtoull accepts a minus sign and wraps the value, so without this test -1 would become
    // 18446744073709551615.
    if (text == nullptr || *text == '\0' || *text == '-') return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0') return false;
    out = v;
    return true;
}
}  // namespace

AppOptions ParseAppOptions(int argc, char** argv) {
    AppOptions o;
    constexpr long long kMaxFrames = 1000000000LL;
    constexpr long long kMaxSide = 16384;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i] == nullptr ? "" : argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        auto bad = [&](const char* what) {
            Log::Error(Log::Format("command line: %s needs %s", a.c_str(), what));
            o.valid = false;
        };
        auto text = [&](std::string& into, const char* what) {
            if (next != nullptr) {
                into = next;
            } else {
                bad(what);
            }
        };
        long long n = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--vsync") {
            o.vsync = true;
        } else if (a == "--frames") {
            // The value is skipped even when refused, so "--frames abc" logs one error, leaves
            // frames at -1 and does not report abc as an unknown option.
            if (ParseLong(next, 0, kMaxFrames, n)) o.frames = static_cast<int>(n); else bad("a frame count");
            ++i;
        } else if (a == "--seed") {
            if (!ParseU64(next, o.seed)) bad("an unsigned number");
            ++i;
        } else if (a == "--prefs") {
            text(o.prefsPath, "a path");
            ++i;
        } else if (a == "--screenshot") {
            text(o.screenshotPath, "a file name");
            ++i;
        } else if (a == "--record-input") {
            text(o.recordInputPath, "a file name");
            ++i;
        } else if (a == "--replay-input") {
            text(o.replayInputPath, "a file name");
            ++i;
        } else if (a == "--width") {
            if (ParseLong(next, 1, kMaxSide, n)) o.screenWidth = static_cast<int>(n); else bad("a width in pixels");
            ++i;
        } else if (a == "--height") {
            if (ParseLong(next, 1, kMaxSide, n)) o.screenHeight = static_cast<int>(n); else bad("a height in pixels");
            ++i;
        } else {
            // An unknown option leaves valid true and takes no value with it, so the word after it
            // is examined as an option of its own.
            Log::Warning("command line: unknown option '" + a + "' ignored");
        }
    }
    return o;
}

}  // namespace sky
