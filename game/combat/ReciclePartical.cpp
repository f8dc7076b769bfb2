/*
 * Builds the explosion template and plays it as a pooled effect. DefineExplosionTemplate registers
 * the builder, RunIMethorInGame restarts the particles and the flash on each use, and IE_Recycle
 * calls Stop after lifeTime to give the object back to the pool.
 */
#include "game/combat/ReciclePartical.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/collection/ObjectPool.h"

namespace {

constexpr int kEffectSortingOrder = 40;

sky::ParticleSystem* AddBurst(sky::GameObject& root, const char* name, const char* sprite,
                              const sky::ParticleSystem::Settings& settings) {
    sky::GameObject* child = sky::GameObject::Create(name, root.transform());
    auto* particles = child->AddComponent<sky::ParticleSystem>();
    particles->SetSettings(settings);
    particles->SetTexture(sky::SpriteLibrary::LoadTexture(sprite));
    particles->SetSortingOrder(kEffectSortingOrder);
    return particles;
}

sky::ParticleSystem::Settings BurstSettings(int count, float speedMin, float speedMax, float sizeMin,
                                            float sizeMax, float life, sky::Color color) {
    sky::ParticleSystem::Settings s;
    s.duration = life;
    s.loop = false;
    // Lifetimes vary between 60 and 100 percent of life, so sparks with 0.5 s last 0.3 to 0.5 s
    // and do not vanish together.
    s.startLifetimeMin = life * 0.6f;
    s.startLifetimeMax = life;
    s.startSpeedMin = speedMin;
    s.startSpeedMax = speedMax;
    s.startSizeMin = sizeMin;
    s.startSizeMax = sizeMax;
    s.startRotationMin = 0.0f;
    s.startRotationMax = 360.0f;
    s.startColor = color;
    s.maxParticles = count;
    // With no steady rate, the particles come only from the single burst at time 0.
    s.rateOverTime = 0.0f;
    s.bursts = {sky::ParticleBurst{0.0f, count, 1, 0.01f}};
    s.shape = sky::ParticleShape::Circle;
    s.shapeRadius = 0.1f;
    s.colorOverLifetime = {{0.0f, sky::Color::White()}, {1.0f, sky::Color{1.0f, 1.0f, 1.0f, 0.0f}}};
    s.sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.3f}};
    // Nothing plays when the template is built or spawned; RunIMethorInGame starts it.
    s.playOnAwake = false;
    return s;
}

void BuildExplosion(sky::GameObject& root) {
    root.SetName("Explosion");
    auto* effect = root.AddComponent<ReciclePartical>();
    // Matches the longest burst life below, smoke and feathers at 0.8 s. A shorter time would
    // recycle the object while particles still show.
    effect->lifeTime = 0.8f;
    // The bright burst at the centre; it pops and fades as the sparks fly.
    sky::GameObject* flash = sky::GameObject::Create("Flash", root.transform());
    auto* flashSprite = flash->AddComponent<sky::SpriteRenderer>();
    flashSprite->SetSprite(sky::SpriteLibrary::Load("Sprites/Effects/explosion"));
    // One above the particles, so the flash is drawn over them.
    flashSprite->SetSortingOrder(kEffectSortingOrder + 1);
    AddBurst(root, "Sparks", "Sprites/Effects/spark",
             BurstSettings(14, 2.5f, 5.0f, 0.12f, 0.25f, 0.5f, sky::Color{1.0f, 0.85f, 0.35f, 1.0f}));
    AddBurst(root, "Smoke", "Sprites/Effects/smoke",
             BurstSettings(6, 0.4f, 1.2f, 0.35f, 0.6f, 0.8f, sky::Color{0.8f, 0.8f, 0.85f, 0.8f}));
    AddBurst(root, "Feathers", "Sprites/Effects/feather",
             BurstSettings(5, 1.0f, 2.2f, 0.15f, 0.25f, 0.8f, sky::Color::White()));
}

}  // namespace

sky::Template* ReciclePartical::DefineExplosionTemplate() {
    // Defined only on the first call, so this may be called repeatedly.
    if (!sky::Templates::Has(kExplosionTemplate)) sky::Templates::Define(kExplosionTemplate, BuildExplosion);
    return sky::Templates::Get(kExplosionTemplate);
}

void ReciclePartical::RunIMethorInGame() {
    m_isRunning = true;
    for (auto* particles : gameObject()->GetComponentsInChildren<sky::ParticleSystem>()) {
        // A reused object may still hold particles of its last explosion, so they are cleared
        // before playing.
        particles->Clear(false);
        particles->Play(false);
    }
    // The flash is found by name, so this must match the name given in BuildExplosion.
    if (sky::Transform* flash = transform()->Find("Flash")) {
        // Scale and colour are put back first, since the last run left the flash large and
        // transparent. With a lifeTime of 0.8 s it grows for 0.28 s and fades over 0.4 s.
        flash->SetLocalScale({0.4f, 0.4f, 1.0f});
        sky::Tweens::Scale(flash, 1.2f, lifeTime * 0.35f);
        if (auto* sprite = flash->gameObject()->GetComponent<sky::SpriteRenderer>()) {
            sprite->SetColor(sky::Color::White());
            sky::SpriteRenderer* target = sprite;
            sky::Tweens::To([target] { return target->color(); }, [target](sky::Color c) { target->SetColor(c); },
                            sky::Color{1.0f, 1.0f, 1.0f, 0.0f}, lifeTime * 0.5f)
                .SetTarget(flash->gameObject());
        }
    }
    StartRoutine("IE_Recycle", IE_Recycle());
}

void ReciclePartical::Stop() {
    // The flag keeps a second Stop, such as one from outside followed by the timer's, from
    // recycling the object twice.
    if (!m_isRunning) return;
    m_isRunning = false;
    // Ends a pending IE_Recycle, which could otherwise cut short the object's next use.
    StopAllRoutines();
    Tovrin::Collection::ObjectPool::Recycle(gameObject());
}

sky::Routine ReciclePartical::IE_Recycle() {
    co_await sky::WaitSeconds(lifeTime);
    Stop();
}
