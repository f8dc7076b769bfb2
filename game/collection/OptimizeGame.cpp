#include "game/collection/OptimizeGame.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

constexpr int kDefaultRate = 60;

// The run's pacer, per engine: the one handed over, or one made on demand for an interactive run.
class PacerLink : public sky::EngineService {
public:
    sky::FramePacer* handed = nullptr;
    bool loopWaits = false;
    std::unique_ptr<sky::FramePacer> own;

    sky::FramePacer* Resolve() {
        if (handed != nullptr) return handed;
        if (sky::Engine::Get().IsHeadless()) return nullptr;
        if (!own) {
            const auto origin = std::chrono::steady_clock::now();
            own = std::make_unique<sky::FramePacer>(
                [origin] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count(); },
                [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); });
        }
        return own.get();
    }
};

PacerLink& Link() { return sky::Engine::Get().GetService<PacerLink>(); }

}  // namespace

void OptimizeGame::UsePacer(sky::FramePacer* pacer, bool loopWaits) {
    PacerLink& link = Link();
    link.handed = pacer;
    link.loopWaits = loopWaits;
}

sky::FramePacer* OptimizeGame::Pacer() { return Link().Resolve(); }

int OptimizeGame::PacedRate() const {
    int maxRate = MaxRate;
    if (maxRate <= 0) {
        sky::Log::Warning(sky::Log::Format("OptimizeGame: MaxRate %d is not positive; using %d", maxRate, kDefaultRate), this);
        maxRate = kDefaultRate;
    }
    if (!std::isfinite(TargetFrameRate) || TargetFrameRate <= 0.0f) {
        sky::Log::Warning("OptimizeGame: TargetFrameRate must be positive; keeping MaxRate", this);
        return maxRate;
    }
    const int target = static_cast<int>(std::lround(TargetFrameRate));
    return target > 0 && target < maxRate ? target : maxRate;
}

void OptimizeGame::Start() {
    sky::FramePacer* pacer = Pacer();
    if (pacer == nullptr) return;
    pacer->SetVSync(false);
    pacer->SetTargetFrameRate(PacedRate());
    StartRoutine("WaitForNextFrame", WaitForNextFrame());
}

sky::Routine OptimizeGame::WaitForNextFrame() {
    while (true) {
        co_await sky::EndOfFrame{};
        sky::FramePacer* pacer = Pacer();
        if (pacer == nullptr) co_return;
        if (!Link().loopWaits) pacer->WaitForNextFrame();
        const int rate = pacer->targetFrameRate();
        if (rate > 0) currentFrameTime = pacer->base() + static_cast<double>(pacer->slotIndex()) / rate;
    }
}
