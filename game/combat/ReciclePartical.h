#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/IMethorInGame.h"

namespace sky {
class ParticleSystem;
class SpriteRenderer;
class Template;
}  // namespace sky

// The colours of an effect's particle systems: a basic set and a set for skinned fighters.
class ControllParticeSystem : public sky::Behaviour {
public:
    std::vector<sky::Ref<sky::ParticleSystem>> MyParticleSystem;
    std::vector<sky::Color> myColorbasic;
    std::vector<sky::Color> myColorSkin;
    bool isHasSkin = false;

    // Every system starts in entry `index` of the active set (the first entry when out of range).
    void SetColor(int index);
};

// A pooled one-shot effect (explosions, hit sparks): started through IMethorInGame, it plays its
// particles and goes back to the pool once `timeToRecylce` seconds of scaled time have passed.
class ReciclePartical : public sky::Behaviour, public IMethorInGame {
public:
    static constexpr const char* kExplosionTemplate = "Effects/Explosion";
    static constexpr const char* kHitTemplate = "Effects/Hit";

    float timeToRecylce = 0.8f;
    float countTime = 0.0f;
    bool isCount = false;
    sky::Ref<ControllParticeSystem> controllParticeSystem;
    int idColor = 0;
    bool isHasSkin = false;

    void RunIMethorInGame() override;
    // Back to the pool when the pool handed it out; an effect placed by hand is destroyed.
    void Stop() override;

    void Update() override;

    // The explosion and the small hit spark of the gameplay scene, defined once per process.
    static sky::Template* DefineExplosionTemplate();
    static sky::Template* DefineHitTemplate();

private:
    void PlayFlash();
};
