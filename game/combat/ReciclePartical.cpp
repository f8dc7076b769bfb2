#include "game/combat/ReciclePartical.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"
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
    s.rateOverTime = 0.0f;
    s.bursts = {sky::ParticleBurst{0.0f, count, 1, 0.01f}};
    s.shape = sky::ParticleShape::Circle;
    s.shapeRadius = 0.1f;
    s.colorOverLifetime = {{0.0f, sky::Color::White()}, {1.0f, sky::Color{1.0f, 1.0f, 1.0f, 0.0f}}};
    s.sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.3f}};
    s.playOnAwake = false;
    return s;
}

// A small spark where an enemy bullet or a player bullet lands.
void BuildHit(sky::GameObject& root) {
    root.SetName("Hit");
    auto* effect = root.AddComponent<ReciclePartical>();
    effect->timeToRecylce = 0.4f;
    AddBurst(root, "Sparks", "Sprites/Effects/spark",
             BurstSettings(8, 1.5f, 3.0f, 0.08f, 0.16f, 0.3f, sky::Color{1.0f, 0.9f, 0.5f, 1.0f}));
}

void BuildExplosion(sky::GameObject& root) {
    root.SetName("Explosion");
    auto* effect = root.AddComponent<ReciclePartical>();
    effect->timeToRecylce = 0.8f;
    // The bright burst at the centre; it pops and fades as the sparks fly.
    sky::GameObject* flash = sky::GameObject::Create("Flash", root.transform());
    auto* flashSprite = flash->AddComponent<sky::SpriteRenderer>();
    flashSprite->SetSprite(sky::SpriteLibrary::Load("Sprites/Effects/explosion"));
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
    if (!sky::Templates::Has(kExplosionTemplate)) sky::Templates::Define(kExplosionTemplate, BuildExplosion);
    return sky::Templates::Get(kExplosionTemplate);
}

sky::Template* ReciclePartical::DefineHitTemplate() {
    if (!sky::Templates::Has(kHitTemplate)) sky::Templates::Define(kHitTemplate, BuildHit);
    return sky::Templates::Get(kHitTemplate);
}

void ControllParticeSystem::SetColor(int index) {
    const std::vector<sky::Color>& colors = isHasSkin ? myColorSkin : myColorbasic;
    if (colors.empty()) return;
    const bool inRange = index >= 0 && index < static_cast<int>(colors.size());
    const sky::Color color = colors[inRange ? static_cast<size_t>(index) : 0];
    for (const auto& system : MyParticleSystem) {
        if (sky::ParticleSystem* particles = system.get()) particles->SetStartColor(color);
    }
}

void ReciclePartical::RunIMethorInGame() {
    countTime = 0.0f;
    isCount = true;
    if (ControllParticeSystem* colors = controllParticeSystem.get()) {
        colors->isHasSkin = isHasSkin;
        colors->SetColor(idColor);
    }
    for (auto* particles : gameObject()->GetComponentsInChildren<sky::ParticleSystem>()) {
        particles->Clear(false);
        particles->Play(false);
    }
    PlayFlash();
}

void ReciclePartical::PlayFlash() {
    sky::Transform* flash = transform()->Find("Flash");
    if (flash == nullptr) return;
    flash->SetLocalScale({0.4f, 0.4f, 1.0f});
    sky::Tweens::Scale(flash, 1.2f, timeToRecylce * 0.35f);
    auto* sprite = flash->gameObject()->GetComponent<sky::SpriteRenderer>();
    if (sprite == nullptr) return;
    sprite->SetColor(sky::Color::White());
    // The tween belongs to the flash object: it dies with it and with every recycle.
    const sky::Ref<sky::SpriteRenderer> target = sprite;
    sky::Tweens::To(
        [target] { return target.get() != nullptr ? target->color() : sky::Color::White(); },
        [target](sky::Color c) {
            if (sky::SpriteRenderer* s = target.get()) s->SetColor(c);
        },
        sky::Color{1.0f, 1.0f, 1.0f, 0.0f}, timeToRecylce * 0.5f)
        .SetTarget(flash->gameObject());
}

void ReciclePartical::Update() {
    if (!isCount) return;
    countTime += sky::Time::deltaTime();
    if (countTime > timeToRecylce) Stop();
}

void ReciclePartical::Stop() {
    const bool wasCounting = isCount;
    isCount = false;
    countTime = 0.0f;
    if (!wasCounting) return;
    if (Tovrin::Collection::ObjectPool::IsSpawned(gameObject())) {
        Tovrin::Collection::ObjectPool::Recycle(gameObject());
    } else {
        sky::GameObject::Destroy(gameObject());
    }
}
