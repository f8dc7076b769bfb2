/*
 * Chooses a frame rate and applies it to the platform and to an optional frame pacer. When a pacer
 * is present, Start also launches a routine that waits on it after each frame. The pacer is held
 * in an engine service, so UsePacer must come before Start for that routine to begin.
 */
#include "game/collection/OptimizeGame.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/FrameRate.h"

namespace {

constexpr int kDefaultRate = 60;

// The handed pacer, per engine.
class HandedPacer : public sky::EngineService {
public:
    sky::FramePacer* pacer = nullptr;
};

HandedPacer& Handed() { return sky::Engine::Get().GetService<HandedPacer>(); }

}  // namespace

// Only the pointer is kept, so the pacer must outlive its use here or be replaced with null first.
void OptimizeGame::UsePacer(sky::FramePacer* pacer) { Handed().pacer = pacer; }

sky::FramePacer* OptimizeGame::Pacer() { return Handed().pacer; }

int OptimizeGame::PacedRate() const {
    int maxRate = MaxRate;
    if (maxRate <= 0) {
        sky::Log::Warning(sky::Log::Format("OptimizeGame: MaxRate %d is not positive; using %d", maxRate, kDefaultRate),
                          this);
        maxRate = kDefaultRate;
    }
    if (!std::isfinite(TargetFrameRate) || TargetFrameRate <= 0.0f) {
        sky::Log::Warning("OptimizeGame: TargetFrameRate must be positive; keeping MaxRate", this);
        return maxRate;
    }
    const int target = static_cast<int>(std::lround(TargetFrameRate));
    // With MaxRate 60, a target of 29.6 rounds to 30, 90 gives 60, and 0.4 rounds to 0 and falls
    // back to 60.
    return target > 0 && target < maxRate ? target : maxRate;
}

void OptimizeGame::Start() {
    const int rate = PacedRate();
    sky::FrameRate::SetVSync(false);
    sky::FrameRate::SetTargetFrameRate(rate);
    sky::FramePacer* pacer = Pacer();
    if (pacer == nullptr) return;
    pacer->SetVSync(false);
    pacer->SetTargetFrameRate(rate);
    StartRoutine("WaitForNextFrame", WaitForNextFrame());
}

sky::Routine OptimizeGame::WaitForNextFrame() {
    while (true) {
        co_await sky::EndOfFrame{};
        // Fetched again each frame, so handing over null ends the routine.
        sky::FramePacer* pacer = Pacer();
        if (pacer == nullptr) co_return;
        pacer->WaitForNextFrame();
        const int rate = pacer->targetFrameRate();
        // Base 10.0, slot 30 and rate 60 give 10.5; the cast keeps the fraction.
        if (rate > 0) currentFrameTime = pacer->base() + static_cast<double>(pacer->slotIndex()) / rate;
    }
}
