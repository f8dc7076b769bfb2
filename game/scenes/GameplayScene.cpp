#include "game/scenes/GameplayScene.h"

void BuildGameplayScene(sky::GameObject& root) {
    BuildGameplayFlow(root);
    BuildGameplayHud(root);
    BuildPlayerFighter(root);
    BuildEnemies(root);
    BuildWaveRunner(root);
    BuildHazards(root);
}
