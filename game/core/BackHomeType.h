#pragma once

namespace Game::Core {

// The follow-up requested when a level returns home.
enum class BackHomeType { None = 0, NextLevel = 1, Replay = 2, UpgradeFighter = 3, DailyChallenger = 4 };

}  // namespace Game::Core
