#pragma once

#include <functional>

#include "engine/core/Engine.h"
#include "game/save/InfoUser.h"

namespace Game::Save {

// What the saves ask of the screens and services built on top of them: the coin and gem title
// bars, the leaderboard post and the run's mode. Those pieces plug their calls in here when they
// start; until they do, each call is a quiet no-op. One set per engine, so nothing outlives a run.
class SaveLinks : public sky::EngineService {
public:
    // TitleCurrencyControl.UpdateValue on the scene's instance: redraws every registered coin and
    // gem title bar from the player save.
    std::function<void()> updateCurrencyTitles;
    // LeaderboardController.PostInfoUser: sends the local leaderboard identity; success or failure
    // is the service's own business.
    std::function<void(const InfoUser&)> postInfoUser;
    // MGameManager's mode is DailyChallenger: the run in progress is a daily challenge.
    std::function<bool()> isDailyChallengerRun;

    static SaveLinks& Get() { return sky::Engine::Get().GetService<SaveLinks>(); }

    static void UpdateCurrencyTitles() {
        if (auto& fn = Get().updateCurrencyTitles) fn();
    }
    static void PostInfoUser(const InfoUser& info) {
        if (auto& fn = Get().postInfoUser) fn(info);
    }
    static bool IsDailyChallengerRun() {
        auto& fn = Get().isDailyChallengerRun;
        return fn ? fn() : false;
    }
};

}  // namespace Game::Save
