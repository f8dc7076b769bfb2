/*
 * Holds the settings common to colliders and passes changes on to the physics world. Enabling adds
 * the collider to the world; disabling or destroying it takes it out. Setters store the value
 * first and notify the world only while a fixture exists, so a change made outside the world just
 * stays in its field. Offset changes ask for a reshape, the other settings for a refresh.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace sky {

namespace {
// Can be null, for instance with no current engine, so callers test the result.
PhysicsWorld* RunningWorld() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->FindService<PhysicsWorld>() : nullptr;
}
}  // namespace

Collider2D::~Collider2D() {
    if (m_fixture == nullptr) return;
    // Reached only if the collider is still in the world, whose fixture would otherwise outlive
    // it.
    if (PhysicsWorld* world = RunningWorld()) world->RemoveCollider(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    if (PhysicsWorld* world = RunningWorld(); world != nullptr && m_fixture != nullptr) world->RefreshFixture(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
    if (!offset.IsFinite()) {
        Log::Warning("Collider2D::SetOffset: non-finite offset refused", gameObject());
        return;
    }
    m_offset = offset;
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    // NaN compares false with 0, so the sign test alone would let it through.
    if (!std::isfinite(density) || density < 0.0f) {
        Log::Warning(Log::Format("Collider2D::SetDensity(%g) refused", density), gameObject());
        return;
    }
    m_density = density;
    if (PhysicsWorld* world = RunningWorld(); world != nullptr && m_fixture != nullptr) world->RefreshFixture(*this);
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    m_material = std::move(material);
    if (PhysicsWorld* world = RunningWorld(); world != nullptr && m_fixture != nullptr) world->RefreshFixture(*this);
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (m_fixture == nullptr || !point.IsFinite()) return false;
    return m_fixture->TestPoint(b2Vec2(point.x, point.y));
}

void Collider2D::ShapeChanged() {
    if (PhysicsWorld* world = RunningWorld(); world != nullptr && m_fixture != nullptr) world->ReshapeCollider(*this);
}

void Collider2D::EngineOnEnable() { Engine::Get().GetService<PhysicsWorld>().AddCollider(*this); }

void Collider2D::EngineOnDisable() {
    if (PhysicsWorld* world = RunningWorld(); world != nullptr && m_fixture != nullptr) world->RemoveCollider(*this);
}

// Does nothing if an earlier disable already left the fixture null.
void Collider2D::EngineOnDestroy() { EngineOnDisable(); }

}  // namespace sky
