#pragma once

namespace sky {

// The logical portrait target in pixels (default 1080x1920, from the engine configuration). The size
// is fixed at first use: the game computes its aspect factors once, so a later change is refused.
class Screen {
public:
    static int width();
    static int height();
    static float aspect();  // width / height
    // Allowed until the size is first read; afterwards logs and keeps the old size.
    static bool SetResolution(int width, int height);
};

}  // namespace sky
