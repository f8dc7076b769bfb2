#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace sky {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A body in the 2D world. Colliders on its object and on children without a nearer body belong
// to it. Before each step a moved transform teleports the body; after the step an awake moving
// body writes its position and z rotation back. Values set while the object is inactive are kept
// and applied when the body enters the world. Non-finite input is refused and logged.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() { m_receivesUpdates = false; }
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return m_type; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return m_type == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic);

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;  // degrees per second, counter-clockwise positive
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    // Mass is 1 unless set; with useAutoMass it follows the colliders' area times density.
    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return m_useAutoMass; }
    void SetUseAutoMass(bool autoMass);
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);
    // A body that is not simulated leaves the world's contacts and queries but keeps its state.
    bool simulated() const { return m_simulated; }
    void SetSimulated(bool simulated);

    // The body's pose (the transform's until it enters the world).
    Vec2 position() const;
    float rotation() const;  // degrees
    // Where the body was before the last step, for casts that sweep the path it just travelled.
    Vec2 previousPosition() const { return m_previousPosition; }
    // Moves a kinematic (or dynamic) body to the point over the next step, sweeping its contacts.
    void MovePosition(Vec2 position);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // A force along the body's own axes.
    void AddRelativeForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void Sleep();
    void WakeUp();
    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    bool IsInWorld() const { return m_body != nullptr; }

protected:
    void EngineOnEnable() override;
    void EngineOnDisable() override;
    void EngineOnDestroy() override;

private:
    friend class PhysicsWorld;
    bool CheckFinite(Vec2 v, const char* what) const;
    bool CheckFinite(float v, const char* what) const;

    RigidbodyType2D m_type = RigidbodyType2D::Dynamic;
    Vec2 m_velocity;
    float m_angularVelocity = 0.0f;  // degrees per second
    float m_gravityScale = 1.0f;
    float m_mass = 1.0f;
    bool m_useAutoMass = false;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_freezeRotation = false;
    bool m_simulated = true;
    bool m_awake = true;

    // World state, owned by PhysicsWorld.
    b2Body* m_body = nullptr;
    Vec2 m_syncedPosition;  // the transform's pose as last read or written
    float m_syncedAngle = 0.0f;
    bool m_hasMoveTarget = false;
    Vec2 m_moveTarget;
    Vec2 m_previousPosition;
    bool m_badPoseLogged = false;
    bool m_triggerCarrier = false;  // kinematic with only triggers (see PhysicsWorld::RefreshBodyType)
};

}  // namespace sky
