#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace sky {
class GameObject;
}

class QZ_FPS;

namespace Game::Hack {

// The cheats of the gameplay scene: keys that drive the level while hack mode is on, and three
// buttons (drawn in the developer window) that work whatever the switch says.
class HackInGame : public sky::Behaviour {
public:
    // The frame-time overlay of the scene, switched from the panel.
    sky::Ref<QZ_FPS> fps;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Flips the logging of every hit on an enemy body.
    void OnClickDebugBulletDmg();
    // Hits every body of the current wave once with its own health; a meteorite wave then ends.
    void HackNextWave();
    // Endless only: jumps to the boss wave of the planet and reloads the level there.
    void HackNextPlanetEndless();

    void DrawPanel();

private:
    int m_panelId = 0;
};

// Builds the cheat component and the (hidden) frame-time overlay into the gameplay scene, in
// builds that carry the cheat tools only.
HackInGame* BuildGameplayDevTools(sky::GameObject& root, bool cheatsBuilt);
HackInGame* BuildGameplayDevTools(sky::GameObject& root);

}  // namespace Game::Hack
