#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/core/IMethorInGame.h"

namespace sky {
class ParticleSystem;
class SpriteRenderer;
class Template;
}  // namespace sky

// A pooled one-shot effect: an explosion burst of flash, sparks and smoke. Started through
// IMethorInGame, it plays its particles and goes back to the pool once they are done.
class ReciclePartical : public sky::Behaviour, public IMethorInGame {
public:
    // Seconds the effect stays out before it returns to the pool.
    float lifeTime = 0.8f;

    void RunIMethorInGame() override;
    void Stop() override;

    // The explosion template of the gameplay scene, defined once per process.
    static sky::Template* DefineExplosionTemplate();
    static constexpr const char* kExplosionTemplate = "Effects/Explosion";

private:
    sky::Routine IE_Recycle();
    bool m_isRunning = false;
};
