#pragma once

// The game's three scenes, registered by name and build index: "BeginScene" 0, "HomeScene" 1,
// "GameplayScene" 2. Each builder makes the scene's root object, named after the scene, that
// the scene's content hangs under.
void RegisterGameScenes();

// Builds, once per run, the objects kept across scene loads: the saves, the game manager, the
// audio front, the quest hooks, the ad front and the frame pacer. Every scene builder calls it, so
// a scene loaded on its own (a test, a tool) has them too.
void EnsureKeptObjects();

// Registers the scenes and loads the begin scene, the entry of the game.
void BootGame();
