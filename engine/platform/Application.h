#pragma once

#include <functional>

#include "engine/platform/AppOptions.h"

namespace sky {

// Creates the engine for the options, calls boot() (the game registers its scenes and loads the
// first one), then runs: headless, `frames` steps as fast as possible followed by the optional
// screenshot; interactive, a window paced at 60 steps per second until quit. Returns the process
// exit code.
int RunApplication(const AppOptions& options, const std::function<void()>& boot);

}  // namespace sky
