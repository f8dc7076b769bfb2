/*
 * Stores surface values shared by colliders and reports each accepted change to the physics world,
 * which refreshes the fixtures using this material.
 */
#include "engine/physics/PhysicsMaterial2D.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace sky {

PhysicsMaterial2D::PhysicsMaterial2D(std::string name, float friction, float bounciness)
    : m_name(std::move(name)), m_friction(friction), m_bounciness(bounciness) {}

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Create(std::string name, float friction, float bounciness) {
    // Built with valid defaults, so an argument the setters refuse leaves them in place: friction
    // -1 with bounciness 0.5 yields 0.4 and 0.5.
    auto material = std::make_shared<PhysicsMaterial2D>(std::move(name), kDefaultFriction, 0.0f);
    material->SetFriction(friction);
    material->SetBounciness(bounciness);
    return material;
}

void PhysicsMaterial2D::SetFriction(float friction) {
    // NaN compares false with 0, so the sign test alone would let it through.
    if (!std::isfinite(friction) || friction < 0.0f) {
        Log::Warning(Log::Format("PhysicsMaterial2D '%s': friction %g refused", m_name.c_str(), friction));
        return;
    }
    m_friction = friction;
    NotifyChanged();
}

void PhysicsMaterial2D::SetBounciness(float bounciness) {
    if (!std::isfinite(bounciness) || bounciness < 0.0f) {
        Log::Warning(Log::Format("PhysicsMaterial2D '%s': bounciness %g refused", m_name.c_str(), bounciness));
        return;
    }
    m_bounciness = bounciness;
    NotifyChanged();
}

void PhysicsMaterial2D::NotifyChanged() const {
    // Without an engine or world the value is just stored; fixtures read it when they are created.
    Engine* engine = Engine::Current();
    if (engine == nullptr) return;
    if (PhysicsWorld* world = engine->FindService<PhysicsWorld>()) world->MaterialChanged(*this);
}

}  // namespace sky
