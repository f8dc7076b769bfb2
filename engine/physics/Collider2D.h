#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class b2Body;
class b2Fixture;

namespace sky {

class PhysicsMaterial2D;
class PhysicsWorld;
class Rigidbody2D;

// The placement of a collider's shape in its own object's space, before scaling.
struct ColliderShape2D {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    Vec2 center;
    float radius = 0.5f;  // circles
    Vec2 size{1.0f, 1.0f};  // boxes
};

// Base of the 2D colliders. A collider takes part in the world while it is enabled on an object
// active in the hierarchy: it then belongs to the nearest Rigidbody2D on its object or above it,
// or, without one, to a static body of its own. Disabling it, deactivating its object or
// destroying it takes it out of the world and of every later query at once.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    Vec2 offset() const { return m_offset; }
    void SetOffset(Vec2 offset);
    float density() const { return m_density; }
    void SetDensity(float density);
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

    // The rigid body this collider is attached to (null for a collider on its own static body or
    // outside the world).
    Rigidbody2D* attachedRigidbody() const { return m_rigidbody; }
    bool IsInWorld() const { return m_fixture != nullptr; }
    // Exact test of a world point against the shape as placed in the world now.
    bool OverlapPoint(Vec2 point) const;

protected:
    Collider2D() { m_receivesUpdates = false; }
    virtual ColliderShape2D LocalShape() const = 0;
    // Called by subclasses when their shape changed, so the world reshapes the fixture at once.
    void ShapeChanged();

    void EngineOnEnable() override;
    void EngineOnDisable() override;
    void EngineOnDestroy() override;

private:
    friend class PhysicsWorld;

    bool m_isTrigger = false;
    Vec2 m_offset;
    float m_density = 1.0f;
    std::shared_ptr<PhysicsMaterial2D> m_material;

    // World state, owned by PhysicsWorld.
    b2Fixture* m_fixture = nullptr;
    b2Body* m_ownBody = nullptr;  // static body of a collider without a rigid body
    Rigidbody2D* m_rigidbody = nullptr;
    uint64_t m_handle = 0;  // {index, generation} as stored in the fixture's user data
    std::vector<std::pair<uint64_t, uint64_t>> m_touching;  // keys of the world's touching pairs
    int m_syncedLayer = 0;
    Vec2 m_syncedPosition;  // own body's pose as last pushed
    float m_syncedAngle = 0.0f;
    ColliderShape2D m_builtShape;  // body-space shape as last built
    float m_builtAngle = 0.0f;
    bool m_badPoseLogged = false;
    // The Behaviours its contacts go to (its object's, then its body's object's), gathered again
    // after anything changed which components are live or where objects sit.
    std::vector<Ref<Component>> m_contactReceivers;
    size_t m_ownReceivers = 0;
    uint64_t m_receiversVersion = 0;
    Ref<Rigidbody2D> m_receiversBody;
};

}  // namespace sky
