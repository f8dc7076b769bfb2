#pragma once

namespace Game::Core {

// The game's three scenes: "BeginScene", "HomeScene", "GameplayScene" (SupportFunction names them).
enum class SceneType {
    Begin = 0,
    Home = 1,
    Gameplay = 2,
};

}  // namespace Game::Core
