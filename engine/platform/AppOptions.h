#pragma once

#include <cstdint>
#include <string>

namespace sky {

// How the program was asked to run (command line).
struct AppOptions {
    bool headless = false;
    int frames = -1;  // headless: steps to run (default 1); interactive: quit after this many (-1: never)
    uint64_t seed = 1;
    std::string prefsPath;
    std::string screenshotPath;  // written after the last frame
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool vsync = false;
    std::string recordInputPath;  // the run's input track is written here at the end
    std::string replayInputPath;  // a recorded track fed into the run, step by step
    bool valid = true;  // false when the command line had an error (already logged)
};

// --headless --frames N --seed N --prefs PATH --screenshot FILE --width W --height H --vsync
// --record-input FILE --replay-input FILE
// Unknown flags and bad values are logged and skipped.
AppOptions ParseAppOptions(int argc, char** argv);

}  // namespace sky
