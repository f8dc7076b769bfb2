/*
 * Fills one root area by area; hazards follow the waves because they look up the WaveManager.
 */
#include "game/scenes/GameplayScene.h"

#include "game/devtools/HackInGame.h"

void BuildGameplayScene(sky::GameObject& root) {
    BuildGameplayFlow(root);
    BuildGameplayHud(root);
    BuildPlayerFighter(root);
    BuildEnemies(root);
    BuildWaveRunner(root);
    BuildHazards(root);
    Game::Hack::BuildGameplayDevTools(root);
}
