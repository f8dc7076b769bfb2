/*
 * Opens the process-wide SDL mixer on demand and reports its format. Ensure tries the default
 * driver unless headless, then the dummy one, and registers a single exit handler that closes the
 * mixer. Whether it is open is asked of SDL_mixer each time; the globals hold just the dummy
 * choice and the one-time actions.
 */
#include "engine/audio/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace sky {

namespace {
bool g_dummy = false;
bool g_failureLogged = false;
bool g_closeRegistered = false;

void CloseAtExit() {
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool OpenWith(const char* driver) {
    if (driver != nullptr) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(MixerDevice::kFrequency, AUDIO_S16SYS, MixerDevice::kChannels, MixerDevice::kChunkSize) != 0) {
        // Gives back the subsystem reference taken above, so the next attempt can start audio with
        // another driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}
}  // namespace

bool MixerDevice::Ensure(bool headless) {
    // An open mixer is kept whatever headless says, so the call that opens it settles the driver.
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) return true;
    bool ok = false;
    if (!headless) {
        ok = OpenWith(nullptr);
        g_dummy = false;
        if (!ok) Log::Warning(Log::Format("no sound device (%s); sound stays silent", SDL_GetError()));
    }
    if (!ok) {
        // Never rely on SDL picking a fallback by itself: the dummy driver is asked for by name.
        ok = OpenWith("dummy");
        g_dummy = ok;
    }
    if (!ok) {
        if (!g_failureLogged) Log::Error(Log::Format("SDL_mixer could not open: %s", Mix_GetError()));
        g_failureLogged = true;
        return false;
    }
    if (!g_closeRegistered) {
        std::atexit(CloseAtExit);
        g_closeRegistered = true;
    }
    return true;
}

bool MixerDevice::IsDummy() { return g_dummy; }

bool MixerDevice::Format(int& frequency, int& channels, int& bytesPerFrame) {
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return false;
    // For 16-bit stereo this is 16 / 8 × 2 = 4 bytes.
    bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    return bytesPerFrame > 0 && frequency > 0;
}

}  // namespace sky
