/*
 * Creates a child object on the fighter with a one-shot particle burst and hands the component
 * back through the caller's reference. Nothing plays on creation; the holder of that reference has
 * to start it.
 */
#include "game/scenes/FighterSparkles.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"

// A short burst of sparkles around the fighter, for a bullet level gained and for the shield.
void BuildFighterSparkles(sky::GameObject& fighter, const char* name, const char* sprite, sky::Color color,
                          int sortingOrder, sky::Ref<sky::ParticleSystem>& into) {
    sky::GameObject* holder = sky::GameObject::Create(name, fighter.transform());
    auto* particles = holder->AddComponent<sky::ParticleSystem>();
    sky::ParticleSystem::Settings settings;
    settings.duration = 0.6f;
    settings.loop = false;
    settings.startLifetimeMin = 0.35f;
    settings.startLifetimeMax = 0.6f;
    settings.startSpeedMin = 1.2f;
    settings.startSpeedMax = 2.4f;
    settings.startSizeMin = 0.15f;
    settings.startSizeMax = 0.3f;
    settings.startColor = color;
    settings.maxParticles = 24;
    // No steady emission, so the burst below is the sole source of particles.
    settings.rateOverTime = 0.0f;
    settings.bursts = {sky::ParticleBurst{0.0f, 14, 1, 0.01f}};
    settings.shape = sky::ParticleShape::Circle;
    settings.shapeRadius = 0.45f;
    // In world space, sparkles already emitted stay behind when the ship moves on, though their
    // emitter remains its child.
    settings.simulationSpace = sky::SimulationSpace::World;
    settings.playOnAwake = false;
    particles->SetSettings(settings);
    particles->SetTexture(sky::SpriteLibrary::LoadTexture(sprite));
    particles->SetSortingOrder(sortingOrder);
    into = particles;
}

