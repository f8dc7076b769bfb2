#pragma once

namespace sky {
class GameObject;
}

// The gameplay scene is assembled from one builder per area, called in this order under the
// scene's root. Each builder also defines the object templates its area spawns (once per process)
// and fills the object pool with them.
//
// - level flow: the object pool with its bullet and effect parents, the popup manager with the
//   scene-loading screen and the scrolling space backdrop, and the level controller;
// - HUD and level popups: the heads-up display and the end-of-level, pause and revival popups;
// - fighter: the player fighter with its touch control, weapons, shield and power wings;
// - enemies: the enemy body, enemy bullet and explosion templates, the drop manager;
// - waves: the wave runner and the wave spawner.
void BuildGameplayFlow(sky::GameObject& root);
void BuildGameplayHud(sky::GameObject& root);
void BuildPlayerFighter(sky::GameObject& root);
void BuildEnemies(sky::GameObject& root);
void BuildWaveRunner(sky::GameObject& root);

// The whole scene, in the order above.
void BuildGameplayScene(sky::GameObject& root);
