#pragma once

#include <string>

namespace sky {

// The placeholder of a full-screen ad on the desktop: visible for a number of real seconds, or
// until its close button is pressed. AdOverlayView draws it from this state and holds the input
// meanwhile; the time scale is left to the game.
struct FullscreenOverlay {
    bool active = false;
    std::string label;  // "REWARDED unit-id", shown on the placeholder
    double startReal = 0.0;
    double duration = 0.0;
    bool closeRequested = false;

    double Remaining(double now) const {
        double r = duration - (now - startReal);
        return active ? (r > 0.0 ? r : 0.0) : 0.0;
    }
    // A duration that is not a finite positive number closes at the next pass.
    bool Due(double now) const {
        return active && (closeRequested || !(duration > 0.0 && duration < 1e9) || now - startReal + 1e-9 >= duration);
    }
};

}  // namespace sky
