/*
 * Keeps a body's settings in fields that outlive the Box2D body, so they can be changed while
 * m_body is null. Setters store the value first and then forward it to the live body, while
 * getters prefer what the live body reports. Changes of type or mass go through PhysicsWorld, as
 * does adding or removing the body, which follows the enable, disable and destroy hooks. Angles
 * are degrees on this side and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace sky {

namespace {
// Returns null when there is no current engine or no physics service, so callers can run during
// teardown without creating or requiring a world.
PhysicsWorld* RunningWorld() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->FindService<PhysicsWorld>() : nullptr;
}
b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
}  // namespace

// Passes false for rehomeAllowed, unlike EngineOnDisable, because the object is already being
// destroyed.
Rigidbody2D::~Rigidbody2D() {
    if (m_body == nullptr) return;
    if (PhysicsWorld* world = RunningWorld()) world->RemoveBody(*this, false);
}

bool Rigidbody2D::CheckFinite(Vec2 v, const char* what) const {
    if (v.IsFinite()) return true;
    Log::Warning(Log::Format("Rigidbody2D: non-finite %s (%g, %g) refused", what, v.x, v.y), gameObject());
    return false;
}

bool Rigidbody2D::CheckFinite(float v, const char* what) const {
    if (std::isfinite(v)) return true;
    Log::Warning(Log::Format("Rigidbody2D: non-finite %s (%g) refused", what, v), gameObject());
    return false;
}

// The new type is stored before RefreshBodyType runs, so the world reads it from this component.
// Setting the same type again does no work.
void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (m_type == type) return;
    m_type = type;
    if (m_body == nullptr) return;
    if (PhysicsWorld* world = RunningWorld()) world->RefreshBodyType(*this);
}

// Passing false selects Dynamic, even for a body that was Static before.
void Rigidbody2D::SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

// The solver changes the body's velocity during a step, so m_velocity may lag behind and serves
// only while there is no body.
Vec2 Rigidbody2D::velocity() const {
    if (m_body == nullptr) return m_velocity;
    const b2Vec2& v = m_body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (!CheckFinite(velocity, "velocity")) return;
    m_velocity = velocity;
    if (m_body != nullptr) m_body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return m_body == nullptr ? m_angularVelocity : m_body->GetAngularVelocity() * Mathf::kRad2Deg;
}

// 180 degrees per second reaches Box2D as about 3.14 radians per second, and angularVelocity()
// converts it back.
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!CheckFinite(degreesPerSecond, "angular velocity")) return;
    m_angularVelocity = degreesPerSecond;
    if (m_body != nullptr) m_body->SetAngularVelocity(degreesPerSecond * Mathf::kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!CheckFinite(scale, "gravity scale")) return;
    m_gravityScale = scale;
    if (m_body != nullptr) m_body->SetGravityScale(scale);
}

// Box2D reports zero mass for static and kinematic bodies, so those return the configured value
// instead.
float Rigidbody2D::mass() const {
    if (m_body != nullptr && m_type == RigidbodyType2D::Dynamic) return m_body->GetMass();
    return m_mass;
}

void Rigidbody2D::SetMass(float mass) {
    if (!CheckFinite(mass, "mass")) return;
    // NaN would pass this comparison, which is why the finite check comes first.
    if (mass <= 0.0f) {
        Log::Warning(Log::Format("Rigidbody2D: mass %g must be positive", mass), gameObject());
        return;
    }
    m_mass = mass;
    if (PhysicsWorld* world = RunningWorld(); world != nullptr && m_body != nullptr) world->RefreshMass(*this);
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    m_useAutoMass = autoMass;
    if (PhysicsWorld* world = RunningWorld(); world != nullptr && m_body != nullptr) world->RefreshMass(*this);
}

void Rigidbody2D::SetDrag(float drag) {
    // A negative drag is dropped without a warning; zero is accepted.
    if (!CheckFinite(drag, "drag") || drag < 0.0f) return;
    m_drag = drag;
    if (m_body != nullptr) m_body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!CheckFinite(drag, "angular drag") || drag < 0.0f) return;
    m_angularDrag = drag;
    if (m_body != nullptr) m_body->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    m_freezeRotation = freeze;
    if (m_body == nullptr) return;
    // Box2D recomputes mass from the fixtures here, so RefreshMass has to follow or a configured
    // mass would be lost.
    m_body->SetFixedRotation(freeze);
    if (PhysicsWorld* world = RunningWorld()) world->RefreshMass(*this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    m_simulated = simulated;
    if (m_body != nullptr) m_body->SetEnabled(simulated);
}

Vec2 Rigidbody2D::position() const {
    if (m_body != nullptr) return {m_body->GetPosition().x, m_body->GetPosition().y};
    return transform() != nullptr ? transform()->position().XY() : Vec2::Zero();
}

float Rigidbody2D::rotation() const {
    if (m_body != nullptr) return m_body->GetAngle() * Mathf::kRad2Deg;
    return transform() != nullptr ? transform()->rotation().ZAngle() : 0.0f;
}

// Only records the target: position() does not change here, and a second call replaces the first
// target.
void Rigidbody2D::MovePosition(Vec2 position) {
    if (!CheckFinite(position, "move target")) return;
    m_hasMoveTarget = true;
    m_moveTarget = position;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!CheckFinite(force, "force")) return;
    if (m_body == nullptr || m_type != RigidbodyType2D::Dynamic) return;
    // An impulse changes velocity at once, while a force accumulates until the next step. Both
    // wake a sleeping body.
    if (mode == ForceMode2D::Impulse) {
        m_body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        m_body->ApplyForceToCenter(ToB2(force), true);
    }
}

void Rigidbody2D::AddRelativeForce(Vec2 force, ForceMode2D mode) {
    if (!CheckFinite(force, "force")) return;
    if (m_body == nullptr) return;
    // Rotates without translating: at 90 degrees, (1, 0) becomes (0, 1). AddForce then rejects
    // non-dynamic bodies.
    b2Vec2 world = m_body->GetWorldVector(ToB2(force));
    AddForce({world.x, world.y}, mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!CheckFinite(torque, "torque")) return;
    if (m_body == nullptr || m_type != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) {
        m_body->ApplyAngularImpulse(torque, true);
    } else {
        m_body->ApplyTorque(torque, true);
    }
}

void Rigidbody2D::Sleep() {
    m_awake = false;
    // Box2D also clears the velocities and pending forces of a non-static body put to sleep.
    if (m_body != nullptr) m_body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    m_awake = true;
    if (m_body != nullptr) m_body->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const { return m_body != nullptr ? m_body->IsAwake() : m_awake; }

void Rigidbody2D::EngineOnEnable() { Engine::Get().GetService<PhysicsWorld>().AddBody(*this); }

void Rigidbody2D::EngineOnDisable() {
    if (PhysicsWorld* world = RunningWorld(); world != nullptr && m_body != nullptr) world->RemoveBody(*this);
}

void Rigidbody2D::EngineOnDestroy() { EngineOnDisable(); }

}  // namespace sky
