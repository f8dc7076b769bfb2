#pragma once

namespace sky {

// SDL audio and SDL_mixer, opened once per process at a fixed format. Headless runs open SDL's
// dummy driver, chosen explicitly, so clips decode and report their length with no sound device.
class MixerDevice {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kChunkSize = 1024;

    // Opens (or re-opens, if someone shut SDL audio down) the mixer; false (logged once) on failure.
    static bool Ensure(bool headless);
    // Whether the open device is SDL's dummy driver (nothing is heard).
    static bool IsDummy();
    // The open mixer's format; false when it is not open.
    static bool Format(int& frequency, int& channels, int& bytesPerFrame);
};

}  // namespace sky
