/*
 * Handles one thrown coin from its look to its return to the pool. SetAnh sets worth, sprite and
 * size; then RunIMethorInGame pushes it or Fall lets it drop, and both arm isCanbeStop. Stop,
 * called directly or from the trigger, uses up that flag, so one use is recycled once.
 */
#include "game/combat/AddForce.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/collection/ObjectPool.h"
#include "game/collection/SupportFunction.h"
#include "game/core/GameLayers.h"

void AddForce::Awake() {
    if (!myRigibody) myRigibody = GetComponent<sky::Rigidbody2D>();
}

void AddForce::SetAnh(int n) {
    sotien = n + 1;
    if (sky::SpriteRenderer* renderer = picture.get()) {
        // Only the look is clamped, not the worth: n = 4 shows look 2 but still gives 5 coins.
        const int look = n < 0 ? 0 : (n >= kLooks ? kLooks - 1 : n);
        if (const auto& sprite = looks[static_cast<size_t>(look)]) renderer->SetSprite(sprite);
    }
    const float scale = SupportFunction::FixedScreenAspect() * 0.5f * ratio;
    transform()->SetLocalScale({scale, scale, scale});
}

void AddForce::Add() {
    add = {sky::Random::Range(-0.8f, 0.8f) * heso, sky::Random::Range(0.0f, 1.5f) * heso};
    if (sky::Rigidbody2D* body = myRigibody.get()) {
        // Speed left from an earlier use would add to the push, so the body starts from rest.
        body->SetVelocity({0.0f, 0.0f});
        body->AddForce(add);
    }
}

void AddForce::RunIMethorInGame() {
    isCanbeStop = true;
    Add();
}

void AddForce::Fall() {
    isCanbeStop = true;
    add = {0.0f, 0.0f};
    if (sky::Rigidbody2D* body = myRigibody.get()) body->SetVelocity({0.0f, 0.0f});
}

void AddForce::Stop() {
    if (!isCanbeStop) return;
    isCanbeStop = false;
    Tovrin::Collection::ObjectPool::Recycle(gameObject());
}

void AddForce::OnTriggerEnter2D(sky::Collider2D* other) {
    if (other != nullptr && other->tag() == Game::Core::Tags::kXoaDuiGa) Stop();
}
