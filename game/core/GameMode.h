#pragma once

namespace Game::Core {

// The ways to play; TestWave serves testing.
enum class GameMode { Campaign = 0, Endless = 1, Boss = 2, TestFighter = 3, DailyChallenger = 4, TestWave = 5 };

}  // namespace Game::Core
