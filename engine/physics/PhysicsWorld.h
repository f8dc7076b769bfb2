#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RaycastHit2D.h"

class b2Body;
class b2Fixture;
class b2World;

namespace sky {

class Collider2D;
class PhysicsMaterial2D;
class Rigidbody2D;

// The engine's 2D world (Box2D). One step per logic frame of the scaled delta, none at time
// scale 0. Box2D's contact callbacks only queue; after the step the queue is delivered as
// trigger and collision callbacks, so handlers may create, destroy, enable or disable anything.
// Fixtures carry their collider's handle {index, generation}, never a pointer.
// A contact belongs to the uses of the two objects it began with: once a pooled object has been
// recycled, the contacts of its last use reach neither it nor its new use (a recycle and reuse in
// one frame gets no Exit of the old use), and the other side hears the Exit with a null collider.
class PhysicsWorld : public EngineService {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr int kAllLayers = -1;

    PhysicsWorld();
    ~PhysicsWorld() override;

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    // The layer collision matrix (symmetric). Ignored pairs neither collide nor trigger.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Closest hit on the segment a→b among colliders on layers in the mask (triggers included).
    // A collider that contains `a` is reported at fraction 0.
    RaycastHit2D Linecast(Vec2 a, Vec2 b, int layerMask = kAllLayers) const;
    // Every collider whose shape overlaps the circle, tested exactly, in handle order.
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layerMask = kAllLayers) const;
    Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = kAllLayers) const;
    Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers) const;

    // The frame's physics phase: push moved transforms, step, write bodies back, run the trigger
    // pass for bodies Box2D does not pair, then deliver the queued contacts.
    void Step();
    // Pushes moved transforms to their bodies now (queries right after moving something).
    void SyncTransforms();

    // Every collider in the world as placed now, for the debug overlay.
    struct DebugShape2D {
        Collider2D* collider = nullptr;
        bool circle = true;
        bool trigger = false;
        bool awake = true;
        Vec2 center;
        float radius = 0.0f;
        std::array<Vec2, 4> corners{};  // boxes, counter-clockwise
    };
    void CollectDebugShapes(std::vector<DebugShape2D>& out) const;

    size_t BodyCount() const;
    size_t ColliderCount() const;
    size_t TouchingPairCount() const { return m_pairs.size(); }

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class PhysicsMaterial2D;
    class Listener;

    enum class EventKind { Begin, End, Forced };
    enum Source : uint8_t { kFromBox2D = 1, kFromTriggerPass = 2, kFromCarrierPass = 4 };
    using PairKey = std::pair<uint64_t, uint64_t>;

    struct ContactEvent {
        EventKind kind = EventKind::Begin;
        uint8_t source = kFromBox2D;
        PairKey key;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        Ref<Rigidbody2D> bodyA;
        Ref<Rigidbody2D> bodyB;
        // The pool uses of a's and b's objects when the contact began (see UseStamp).
        uint64_t useA = 0;
        uint64_t useB = 0;
        bool trigger = false;
        Vec2 relativeVelocity;  // b's velocity minus a's
        int pointCount = 0;
        std::array<Vec2, 2> points{};
        Vec2 normal;  // from a toward b
    };
    struct Pair {
        uint8_t sources = 0;
        uint64_t enteredAt = 0;  // the dispatch that delivered its Enter
        ContactEvent begin;
    };
    struct Slot {
        Collider2D* collider = nullptr;
        uint32_t generation = 1;
    };
    // A collider on a non-dynamic body as the trigger pass sees it.
    struct PassEntry {
        float minX, minY, maxX, maxY;
        b2Fixture* fixture;
        uint64_t handle;
        int layer;
        bool trigger;
        bool carrier;  // on a kinematic body whose colliders are all triggers
        uint32_t rank;  // of its handle among the entries
    };

    // Called by the components.
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void ReshapeCollider(Collider2D& collider);
    void RefreshFixture(Collider2D& collider);  // trigger flag, density, material
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body, bool rehomeAllowed = true);
    void RefreshMass(Rigidbody2D& body);
    void RefreshBodyType(Rigidbody2D& body);
    void MaterialChanged(const PhysicsMaterial2D& material);

    Collider2D* Resolve(uint64_t handle) const;
    Collider2D* ResolveFixture(const b2Fixture* fixture) const;
    bool LayersCollide(int a, int b) const;
    bool ShouldCollide(const b2Fixture* a, const b2Fixture* b) const;

    uint64_t AllocateHandle(Collider2D& collider);
    void FreeHandle(uint64_t handle);
    Rigidbody2D* FindBodyFor(const Collider2D& collider) const;
    void CreateFixture(Collider2D& collider, b2Body* body, Rigidbody2D* owner);
    ColliderShape2D BodySpaceShape(const Collider2D& collider, Rigidbody2D* owner, float& angleOut) const;
    void DetachCollider(Collider2D& collider);
    void QueueForcedExits(uint64_t handle);
    void TrackTouching(const PairKey& key, bool touching);

    enum class Phase { Enter, Stay, Exit };
    void PushTransforms();
    void WriteBack(const std::vector<std::pair<Vec2, float>>& before);
    void RunTriggerPass(bool carriers);
    void Dispatch();
    void Deliver(const ContactEvent& event, Phase phase);
    ContactEvent MakeEvent(EventKind kind, uint8_t source, Collider2D& a, Collider2D& b) const;
    void QueueEvent(ContactEvent event);

    std::unique_ptr<b2World> m_world;
    std::unique_ptr<Listener> m_listener;
    int m_systemId = 0;
    std::array<uint32_t, 32> m_ignoreMask{};  // bit b of entry a: layers a and b do not meet
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_freeSlots;
    std::vector<Rigidbody2D*> m_bodies;  // in the order they entered the world
    std::vector<ContactEvent> m_events;
    std::map<PairKey, Pair> m_pairs;
    std::vector<PairKey> m_passPairs;     // sorted: pairs the trigger pass after the step saw touching
    std::vector<PairKey> m_carrierPairs;  // sorted: pairs with a trigger carrier, seen before the step
    std::vector<PairKey> m_passScratch;
    std::vector<PassEntry> m_passEntries;
    std::vector<uint64_t> m_rankHandles;
    std::vector<std::pair<uint32_t, uint32_t>> m_rankPairs, m_rankScratch;
    std::vector<uint32_t> m_rankCounts;
    std::vector<ContactEvent> m_dispatching;
    std::vector<const Pair*> m_stayScratch;
    uint64_t m_dispatchSerial = 0;
    int m_ownStaticBodies = 0;
    std::vector<Ref<Component>> m_receivers;
};

}  // namespace sky
