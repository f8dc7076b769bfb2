#pragma once

namespace Game::Core {

// The state of the run.
enum class GameState { Setup = 0, Playing = 1, Pause = 2, Win = 3, Lose = 4 };

}  // namespace Game::Core
