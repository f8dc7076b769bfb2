#pragma once

// The game's three scenes, registered by name and build index: "BeginScene" 0, "HomeScene" 1,
// "GameplayScene" 2. Each builder makes the scene's root object, named after the scene, that
// the scene's content hangs under.
void RegisterGameScenes();

// Registers the scenes and loads the begin scene, the entry of the game.
void BootGame();
