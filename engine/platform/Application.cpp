/*
 * Runs the engine from parsed options, either headless or in a paced window, and turns the outcome
 * into an exit code. Both paths build an Engine, reach the renderer and input services, call boot,
 * start the input tracks, step, and then save any recording. The interactive path adds a pacer
 * that says how many steps are due and an event pump that can pause the loop. A failed replay
 * load, recording save or screenshot gives exit code 1.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/FrameRate.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"

namespace sky {

namespace {
constexpr int kTargetFrameRate = 60;
constexpr int kHeadlessDefaultFrames = 1;
// While minimised, look for the resume this often instead of stepping.
constexpr Uint32 kPausedPollMs = 50;

double SteadySeconds() {
    using Clock = std::chrono::steady_clock;
    // Set on the first call and read before the second Clock::now(), so times start near zero and
    // are never negative.
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void SleepSeconds(double s) {
    if (s > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

// Replay starts with the first step after boot; recording likewise.
bool StartInputTracks(const AppOptions& o) {
    if (!o.replayInputPath.empty()) {
        // Loading comes before recording starts, so a track that cannot be read returns false with
        // no recording begun.
        InputTrack track;
        if (!InputTrack::Load(o.replayInputPath, track)) return false;
        Input::PlayTrack(std::move(track));
    }
    if (!o.recordInputPath.empty()) Input::StartRecording();
    return true;
}

bool FinishInputTracks(const AppOptions& o) {
    if (o.recordInputPath.empty()) return true;
    return Input::StopRecording().Save(o.recordInputPath);
}

EngineConfig ConfigFor(const AppOptions& o) {
    EngineConfig cfg;
    cfg.headless = o.headless;
    cfg.seed = o.seed;
    cfg.screenWidth = o.screenWidth;
    cfg.screenHeight = o.screenHeight;
    // Only interactive runs get the real clock; a headless config keeps its default for realClock.
    if (!o.headless) cfg.realClock = SteadySeconds;
    return cfg;
}

int RunHeadless(const AppOptions& o, const std::function<void()>& boot) {
    Engine engine(ConfigFor(o));
    Renderer::Get();
    Input::Get();
    if (boot) boot();
    if (!StartInputTracks(o)) return 1;
    // A negative count means none was given and becomes 1. An explicit 0 stays 0: no step runs,
    // but the recording and screenshot below are still handled.
    int frames = o.frames < 0 ? kHeadlessDefaultFrames : o.frames;
    for (int i = 0; i < frames && !engine.QuitRequested(); ++i) engine.Step();
    int code = FinishInputTracks(o) ? 0 : 1;
    if (!o.screenshotPath.empty() && !Renderer::Get().SaveScreenshot(o.screenshotPath)) code = 1;
    return code;
}

int RunInteractive(const AppOptions& o, const std::function<void()>& boot) {
    // The window outlives the engine: the renderer's textures die with the engine's services first.
    Window window;
    if (!window.Open("Skyburst", o.screenWidth, o.screenHeight, o.vsync)) return 1;
    int code = 0;
    {
        Engine engine(ConfigFor(o));
        Renderer::Get().UseBackend(std::make_unique<SdlRenderBackend>(window.renderer(), o.screenWidth, o.screenHeight));
        Input::Get();
        FramePacer pacer(SteadySeconds, SleepSeconds);
        pacer.SetTargetFrameRate(kTargetFrameRate);
        FrameRate::SetVSync(o.vsync);
        EventPump pump(engine, window);
        // The callback holds the pacer by reference, so the pacer must stay declared before the
        // pump and thus be destroyed after it.
        pump.SetResumeCallback([&pacer] { pacer.Rebase(); });
        if (boot) boot();
        // Unlike the headless path, a failed start only sets the exit code here; the window still
        // opens into the normal loop.
        if (!StartInputTracks(o)) code = 1;
        long long stepped = 0;
        // Starting at -1 makes the first pass apply the vsync setting for any change count of zero
        // or more.
        int appliedChanges = -1;
        while (!engine.QuitRequested()) {
            if (appliedChanges != FrameRate::changeCount()) {
                appliedChanges = FrameRate::changeCount();
                pacer.SetVSync(FrameRate::vsync());
                SDL_RenderSetVSync(window.renderer(), FrameRate::vsync() ? 1 : 0);
            }
            // The pump normally runs inside Step() as an Input-phase system. No steps run while
            // paused, so it has to be called directly or the resume event would never be read.
            if (engine.IsApplicationPaused()) {
                // Nothing runs in the background; only the pump listens for the way back.
                pump.Pump();
                SDL_Delay(kPausedPollMs);
                continue;
            }
            int due = pacer.WaitForNextFrame();
            int every = FrameRate::StepsPerPresent();
            for (int k = 0; k < due && !engine.QuitRequested(); ++k) {
                // With --frames 3 this is true once stepped is 2. The final frame is drawn
                // whatever the cap says, so the screenshot below has a current picture; quit is
                // requested only after that.
                bool finalFrame = o.frames >= 0 && stepped + 1 >= o.frames;
                // Catch-up steps are not drawn; under a cap only every n-th step is.
                bool present = (k == due - 1 && (stepped + 1) % every == 0) || finalFrame;
                engine.Step(present);
                ++stepped;
                if (finalFrame && !o.screenshotPath.empty() && !Renderer::Get().SaveScreenshot(o.screenshotPath)) code = 1;
                if (finalFrame) engine.RequestQuit();
            }
        }
        if (!FinishInputTracks(o)) code = 1;
    }
    // The block's end has already destroyed the pump, the pacer and the engine, in that order, so
    // nothing in them can still use the SDL renderer.
    window.Close();
    return code;
}
}  // namespace

int RunApplication(const AppOptions& options, const std::function<void()>& boot) {
    if (!options.valid) Log::Warning("running with the valid part of the command line");
    return options.headless ? RunHeadless(options, boot) : RunInteractive(options, boot);
}

}  // namespace sky
