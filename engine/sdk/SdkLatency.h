#pragma once

namespace sky {

// How long a simulated SDK takes to answer: a number of steps, then (when set) real seconds on
// top. Zero frames still answers in the delivery pass, never inside the call.
struct SdkLatency {
    int frames = 1;
    double realSeconds = 0.0;
};

}  // namespace sky
