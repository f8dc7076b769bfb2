/*
 * These tests drive the command line parser, whole headless runs of the application and the frame
 * rate cap. Parse turns a list of words into options, which go to RunApplication together with a
 * setup callback that builds a scene or hooks an end-of-frame system. The hooks copy engine state
 * into locals of the test while the run lasts. Afterwards the exit code, those locals and the
 * files left on disk are checked.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/Application.h"
#include "engine/platform/FrameRate.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Taking args by value gives the parser writable strings that live until the call returns. The
// program name has to go in before any pointer is collected, because the insert may move the
// strings and leave earlier pointers dangling.
sky::AppOptions Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "skyburst");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return sky::ParseAppOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(AppOptionsTest, ParsesEveryFlag) {
    sky::AppOptions o = Parse({"--headless", "--frames", "120", "--seed", "18446744073709551615", "--prefs", "/tmp/p.db",
                               "--screenshot", "out.png", "--width", "1080", "--height", "2340", "--vsync",
                               "--record-input", "rec.json", "--replay-input", "play.json"});
    EXPECT_TRUE(o.valid);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    // This is 2^64 - 1, the largest 64-bit unsigned value, so a seed parsed through a signed type
    // or a double would not survive.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.prefsPath, "/tmp/p.db");
    EXPECT_EQ(o.screenshotPath, "out.png");
    EXPECT_EQ(o.screenWidth, 1080);
    EXPECT_EQ(o.screenHeight, 2340);
    EXPECT_TRUE(o.vsync);
    EXPECT_EQ(o.recordInputPath, "rec.json");
    EXPECT_EQ(o.replayInputPath, "play.json");
}

TEST(AppOptionsTest, DefaultsAreAPortraitWindow) {
    sky::AppOptions o = Parse({});
    EXPECT_TRUE(o.valid);
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.frames, -1);
    EXPECT_EQ(o.screenWidth, 1080);
    EXPECT_EQ(o.screenHeight, 1920);
}

TEST(AppOptionsTest, BadValuesAreRefusedAndFlagged) {
    struct Case {
        std::vector<std::string> args;
        const char* what;
    };
    // Every refused value must also leave the default in place. For example "--frames -4" gives
    // valid == false while frames stays at -1, and the sizes stay 1080 by 1920.
    const Case cases[] = {
        {{"--frames", "ten"}, "words are not a frame count"},
        {{"--frames", "-4"}, "negative frame count"},
        {{"--frames"}, "missing value at the end"},
        {{"--seed", "-1"}, "negative seed"},
        {{"--width", "0"}, "zero width"},
        {{"--height", "99999999999"}, "height out of range"},
        {{"--screenshot"}, "missing file name"},
        {{"--prefs"}, "missing preference path"},
        {{"--record-input"}, "missing track to record"},
        {{"--replay-input"}, "missing track to replay"},
    };
    for (const Case& c : cases) {
        sky::AppOptions o = Parse(c.args);
        EXPECT_FALSE(o.valid) << c.what;
        EXPECT_EQ(o.frames, -1) << c.what;
        EXPECT_EQ(o.screenWidth, 1080) << c.what;
        EXPECT_EQ(o.screenHeight, 1920) << c.what;
    }
    EXPECT_TRUE(Parse({"--fullscreen"}).valid) << "unknown flags are only warned about";
}

TEST(RunApplicationTest, HeadlessRunsTheFramesThenWritesTheScreenshot) {
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's picture.
    std::string path = (std::filesystem::temp_directory_path() / ("sky_app_shot_" + std::to_string(::getpid()) + ".png")).string();
    sky::AppOptions o = Parse({"--headless", "--frames", "12", "--width", "1080", "--height", "2340", "--screenshot", path});
    long long frames = 0;
    int screenHeight = 0;
    int code = sky::RunApplication(o, [&] {
        // Half the view height is 11.7 units, so 2340 px / 23.4 units gives 100 px per unit on
        // this taller screen.
        sky::Camera::CreateMain(11.7f)->SetBackgroundColor({0, 1, 0, 1});
        auto* sr = sky::GameObject::Create("block")->AddComponent<sky::SpriteRenderer>();
        sr->SetSprite(sky::SpriteLibrary::Load("Sprites/Test/square"));
        sr->SetColor({1, 0, 0, 1});
        // Each frame overwrites both locals, so after the run they hold what the last frame saw.
        // They are captured by reference and outlive the run because they are declared before it.
        sky::Engine::Get().AddSystem(sky::EnginePhase::EndOfFrame, [&] {
            frames = sky::Time::frameCount();
            screenHeight = sky::Screen::height();
        });
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(screenHeight, 2340);
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_NE(raw, nullptr);
    // The loader picks a pixel format to suit the file. Converting to RGBA32 fixes the byte order
    // at red, green, blue, alpha, which the indexes 0 and 1 below depend on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1080);
    EXPECT_EQ(s->h, 2340);
    // Rows are stepped by pitch, which may be wider than 4 bytes times the width. Here y counts
    // down from the top, and (540, 1170) is the exact middle of 1080 by 2340.
    auto at = [s](int x, int y) { return static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch + static_cast<size_t>(x) * 4; };
    EXPECT_EQ(at(540, 1170)[0], 255) << "the sprite in the middle is red";
    EXPECT_EQ(at(10, 10)[1], 255) << "the background is the camera's green";
    SDL_FreeSurface(s);
    std::filesystem::remove(path);
}

TEST(RunApplicationTest, ScreenshotToAnUnwritablePlaceFails) {
    sky::AppOptions o = Parse({"--headless", "--frames", "1", "--screenshot", "/nonexistent-dir/x.png"});
    EXPECT_EQ(sky::RunApplication(o, [] { sky::Camera::CreateMain(); }), 1);
}

TEST(RunApplicationTest, ReplayedTrackDrivesTheHeadlessRunAndCanBeRecordedAgain) {
    namespace fs = std::filesystem;
    std::string in = (fs::temp_directory_path() / ("sky_in_" + std::to_string(::getpid()) + ".json")).string();
    std::string out = (fs::temp_directory_path() / ("sky_out_" + std::to_string(::getpid()) + ".json")).string();
    sky::InputTrack track;
    // Track steps count from 0 while frameCount is already 1 during the first step. The key at
    // step 2 is therefore seen in frame 3 and the touch at step 4 in frame 5.
    track.events.push_back({2, sky::InputEvent::Kind::KeyDown, static_cast<int>(sky::KeyCode::P), 0.0f, 0.0f, {}});
    track.events.push_back({4, sky::InputEvent::Kind::TouchDown, 0, 300.0f, 400.0f, {}});
    ASSERT_TRUE(track.Save(in));
    sky::AppOptions o = Parse({"--headless", "--frames", "8", "--replay-input", in, "--record-input", out});
    std::vector<long long> pressedAt;
    std::vector<long long> touchedAt;
    int code = sky::RunApplication(o, [&] {
        // The hook looks at every frame, so the one-element lists expected below also prove that a
        // press and a touch's Began phase each last a single frame.
        sky::Engine::Get().AddSystem(sky::EnginePhase::EndOfFrame, [&] {
            if (sky::Input::GetKeyDown(sky::KeyCode::P)) pressedAt.push_back(sky::Time::frameCount());
            if (sky::Input::touchCount() > 0 && sky::Input::GetTouch(0).phase == sky::TouchPhase::Began) touchedAt.push_back(sky::Time::frameCount());
        });
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(pressedAt, (std::vector<long long>{3})) << "track step 2 is the third step of the run";
    EXPECT_EQ(touchedAt, (std::vector<long long>{5}));
    sky::InputTrack again;
    // The recording must keep the track's own step numbers, 2 and 4, and not the frame counts 3
    // and 5, or replaying it would shift every event by one.
    ASSERT_TRUE(sky::InputTrack::Load(out, again));
    ASSERT_EQ(again.events.size(), 2u);
    EXPECT_EQ(again.events[0].step, 2);
    EXPECT_EQ(again.events[1].step, 4);
    EXPECT_EQ(again.events[1].x, 300.0f);
    fs::remove(in);
    fs::remove(out);
    // The input file was removed two lines up, so this path is known to be missing.
    EXPECT_EQ(sky::RunApplication(Parse({"--headless", "--replay-input", in}), nullptr), 1) << "a missing track fails the run";
}

TEST(FrameRateTest, CapBelowTheLogicRateDrawsEveryNthStep) {
    sky::Engine engine;
    struct Case {
        int fps;
        int every;
    };
    // Whole steps are skipped, at 60 steps per second: a cap of 30 gives 60 / 30 = 2 and 20 gives
    // 3. A cap of 45 gives 1.33, which drops to 1, and zero, negative or higher caps also present
    // every step.
    for (Case c : {Case{60, 1}, Case{0, 1}, Case{-5, 1}, Case{120, 1}, Case{30, 2}, Case{20, 3}, Case{45, 1}}) {
        sky::FrameRate::SetTargetFrameRate(c.fps);
        EXPECT_EQ(sky::FrameRate::StepsPerPresent(), c.every) << c.fps << " fps";
    }
    // The loop above may already have moved the counter, so only its growth is compared.
    int before = sky::FrameRate::changeCount();
    sky::FrameRate::SetVSync(true);
    EXPECT_TRUE(sky::FrameRate::vsync());
    EXPECT_GT(sky::FrameRate::changeCount(), before);
}

}  // namespace
