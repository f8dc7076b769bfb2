#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace sky {

static_assert(sizeof(uintptr_t) >= sizeof(uint64_t), "fixture user data must hold a collider handle");

namespace {

constexpr float kMinBoxHalfExtent = b2_linearSlop;
constexpr float kGravityY = -9.81f;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

uint64_t Pack(uint32_t index, uint32_t generation) { return (static_cast<uint64_t>(generation) << 32) | index; }
uint32_t IndexOf(uint64_t handle) { return static_cast<uint32_t>(handle & 0xffffffffu); }
uint32_t GenerationOf(uint64_t handle) { return static_cast<uint32_t>(handle >> 32); }

// Exact comparison: the sync must notice any change, however small, and nothing else.
bool Same(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
bool SameShape(const ColliderShape2D& a, const ColliderShape2D& b) {
    return a.kind == b.kind && Same(a.center, b.center) && a.radius == b.radius && Same(a.size, b.size);
}

Vec2 Rotate(Vec2 v, float radians) {
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

bool ReadPose(const Transform* t, Vec2& position, float& degrees) {
    position = t->position().XY();
    degrees = t->rotation().ZAngle();
    return position.IsFinite() && std::isfinite(degrees);
}

// A body entering the world with a broken pose starts at the origin rather than hand Box2D a NaN.
void ReadPoseOrOrigin(const Transform* t, const char* what, Vec2& position, float& degrees) {
    if (ReadPose(t, position, degrees)) return;
    Log::Warning(Log::Format("%s: non-finite pose; placed at the origin", what), t->gameObject());
    position = Vec2::Zero();
    degrees = 0.0f;
}

// Which use of a pooled object a collider serves: the pool bumps the use number of the object it
// recycles, so the sum over the collider's object and everything above it changes with any
// recycle of the object or of an object holding it.
uint64_t UseStamp(const Collider2D* c) {
    uint64_t stamp = 0;
    for (const GameObject* g = c != nullptr ? c->gameObject() : nullptr; g != nullptr; g = g->ParentObject()) {
        stamp += g->UseNumber();
    }
    return stamp;
}

bool InMask(const Collider2D* c, int layerMask) {
    GameObject* g = c->gameObject();
    return g != nullptr && ((static_cast<uint32_t>(layerMask) >> g->layer()) & 1u) != 0;
}

// Box2D pads polygons with a skin; queries leave it out so boxes overlap at their authored size.
// Two circles (the bulk of the trigger pass: bullets against enemies) skip the general distance
// routine; the test is the one it makes for two points with radii.
bool ExactOverlap(const b2Shape* a, const b2Transform& xfA, const b2Shape* b, const b2Transform& xfB) {
    if (a->GetType() == b2Shape::e_circle && b->GetType() == b2Shape::e_circle) {
        const auto* ca = static_cast<const b2CircleShape*>(a);
        const auto* cb = static_cast<const b2CircleShape*>(b);
        b2Vec2 d = b2Mul(xfB, cb->m_p) - b2Mul(xfA, ca->m_p);
        return d.Length() - (ca->m_radius + cb->m_radius) < 10.0f * b2_epsilon;
    }
    b2DistanceInput input;
    input.proxyA.Set(a, 0);
    input.proxyB.Set(b, 0);
    if (a->GetType() == b2Shape::e_polygon) input.proxyA.m_radius = 0.0f;
    if (b->GetType() == b2Shape::e_polygon) input.proxyB.m_radius = 0.0f;
    input.transformA = xfA;
    input.transformB = xfB;
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance < 10.0f * b2_epsilon;
}

template <class Fn>
class QueryCallback : public b2QueryCallback {
public:
    explicit QueryCallback(Fn fn) : m_fn(std::move(fn)) {}
    bool ReportFixture(b2Fixture* fixture) override { return m_fn(fixture); }

private:
    Fn m_fn;
};

template <class Fn>
void QueryBox(const b2World& world, const b2AABB& box, Fn fn) {
    QueryCallback<Fn> callback(std::move(fn));
    world.QueryAABB(&callback, box);
}

}  // namespace

// Box2D's callbacks only record; nothing of the game runs while the world is locked.
class PhysicsWorld::Listener : public b2ContactListener, public b2ContactFilter {
public:
    explicit Listener(PhysicsWorld& world) : m_world(world) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return m_world.ShouldCollide(a, b); }
    void BeginContact(b2Contact* contact) override { Capture(contact, true); }
    void EndContact(b2Contact* contact) override { Capture(contact, false); }

private:
    void Capture(b2Contact* contact, bool begin) {
        Collider2D* a = m_world.ResolveFixture(contact->GetFixtureA());
        Collider2D* b = m_world.ResolveFixture(contact->GetFixtureB());
        if (a == nullptr || b == nullptr) return;
        ContactEvent e = m_world.MakeEvent(begin ? EventKind::Begin : EventKind::End, kFromBox2D, *a, *b);
        if (begin && !e.trigger) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            e.pointCount = std::min(contact->GetManifold()->pointCount, 2);
            for (int i = 0; i < e.pointCount; ++i) e.points[i] = FromB2(manifold.points[i]);
            // Box2D's normal points from fixture A to fixture B; keep it from our a to our b.
            Vec2 n = FromB2(manifold.normal);
            e.normal = (e.a.get() == a) ? n : -n;
        }
        m_world.QueueEvent(std::move(e));
    }

    PhysicsWorld& m_world;
};

PhysicsWorld::PhysicsWorld() {
    m_world = std::make_unique<b2World>(b2Vec2(0.0f, kGravityY));
    m_listener = std::make_unique<Listener>(*this);
    m_world->SetContactListener(m_listener.get());
    m_world->SetContactFilter(m_listener.get());
    m_world->SetAllowSleeping(true);
    m_systemId = Engine::Get().AddSystem(EnginePhase::Physics, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() {
    if (Engine* engine = Engine::Current()) engine->RemoveSystem(m_systemId);
    // Components that outlive the world (never, in the engine's teardown order) must not keep
    // pointers into it.
    for (Slot& slot : m_slots) {
        if (slot.collider == nullptr) continue;
        slot.collider->m_fixture = nullptr;
        slot.collider->m_ownBody = nullptr;
        slot.collider->m_rigidbody = nullptr;
        slot.collider->m_handle = 0;
    }
    for (Rigidbody2D* rb : m_bodies) rb->m_body = nullptr;
    m_world->SetContactListener(nullptr);
    m_world->SetContactFilter(nullptr);
    m_world.reset();
}

Vec2 PhysicsWorld::gravity() const { return FromB2(m_world->GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 gravity) {
    if (!gravity.IsFinite()) {
        Log::Warning("PhysicsWorld::SetGravity: non-finite gravity refused");
        return;
    }
    m_world->SetGravity(ToB2(gravity));
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Warning(Log::Format("IgnoreLayerCollision(%d, %d): layers are 0..31", layerA, layerB));
        return;
    }
    uint32_t bitA = 1u << layerA;
    uint32_t bitB = 1u << layerB;
    if (ignore) {
        m_ignoreMask[layerA] |= bitB;
        m_ignoreMask[layerB] |= bitA;
    } else {
        m_ignoreMask[layerA] &= ~bitB;
        m_ignoreMask[layerB] &= ~bitA;
    }
    for (const Slot& slot : m_slots) {
        if (slot.collider != nullptr && slot.collider->m_fixture != nullptr) slot.collider->m_fixture->Refilter();
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (m_ignoreMask[layerA] >> layerB) & 1u;
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return ((m_ignoreMask[a] >> b) & 1u) == 0; }

// The fixture's filter group carries its object's layer (synced before every step), so the
// filter never has to reach the collider.
bool PhysicsWorld::ShouldCollide(const b2Fixture* a, const b2Fixture* b) const {
    return LayersCollide(a->GetFilterData().groupIndex, b->GetFilterData().groupIndex);
}

void PhysicsWorld::CollectDebugShapes(std::vector<DebugShape2D>& out) const {
    for (const Slot& slot : m_slots) {
        const Collider2D* c = slot.collider;
        if (c == nullptr || c->m_fixture == nullptr) continue;
        const b2Fixture* f = c->m_fixture;
        const b2Transform& xf = f->GetBody()->GetTransform();
        DebugShape2D shape;
        shape.collider = const_cast<Collider2D*>(c);
        shape.trigger = f->IsSensor();
        shape.awake = f->GetBody()->IsAwake();
        if (f->GetType() == b2Shape::e_circle) {
            const auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
            shape.circle = true;
            shape.center = FromB2(b2Mul(xf, circle->m_p));
            shape.radius = circle->m_radius;
        } else {
            const auto* box = static_cast<const b2PolygonShape*>(f->GetShape());
            shape.circle = false;
            for (int i = 0; i < 4 && i < box->m_count; ++i) shape.corners[i] = FromB2(b2Mul(xf, box->m_vertices[i]));
        }
        out.push_back(shape);
    }
}

size_t PhysicsWorld::BodyCount() const { return m_bodies.size() + static_cast<size_t>(m_ownStaticBodies); }

size_t PhysicsWorld::ColliderCount() const { return m_slots.size() - m_freeSlots.size(); }

// ---- handles ----

uint64_t PhysicsWorld::AllocateHandle(Collider2D& collider) {
    uint32_t index;
    if (!m_freeSlots.empty()) {
        index = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    m_slots[index].collider = &collider;
    return Pack(index, m_slots[index].generation);
}

void PhysicsWorld::FreeHandle(uint64_t handle) {
    Slot& slot = m_slots[IndexOf(handle)];
    slot.collider = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    m_freeSlots.push_back(IndexOf(handle));
}

Collider2D* PhysicsWorld::Resolve(uint64_t handle) const {
    uint32_t index = IndexOf(handle);
    if (index >= m_slots.size()) return nullptr;
    const Slot& slot = m_slots[index];
    return slot.generation == GenerationOf(handle) ? slot.collider : nullptr;
}

Collider2D* PhysicsWorld::ResolveFixture(const b2Fixture* fixture) const {
    if (fixture == nullptr) return nullptr;
    // Box2D only offers the user data through a mutable fixture; it is only read here.
    return Resolve(static_cast<uint64_t>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer));
}

// ---- colliders ----

Rigidbody2D* PhysicsWorld::FindBodyFor(const Collider2D& collider) const {
    for (GameObject* g = collider.gameObject(); g != nullptr; g = g->ParentObject()) {
        std::vector<Rigidbody2D*> bodies;
        g->GetComponents(bodies);
        for (Rigidbody2D* rb : bodies) {
            if (rb->m_body != nullptr) return rb;
        }
    }
    return nullptr;
}

ColliderShape2D PhysicsWorld::BodySpaceShape(const Collider2D& collider, Rigidbody2D* owner, float& angleOut) const {
    ColliderShape2D local = collider.LocalShape();
    const Transform* t = collider.transform();
    Vec3 scale = t->lossyScale();
    ColliderShape2D out = local;
    out.radius = local.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    out.size = {local.size.x * std::fabs(scale.x), local.size.y * std::fabs(scale.y)};
    if (owner == nullptr || owner->gameObject() == collider.gameObject()) {
        out.center = {local.center.x * scale.x, local.center.y * scale.y};
        angleOut = 0.0f;
        return out;
    }
    // A child's collider sits where the child is, seen from the body's object.
    const Transform* bt = owner->transform();
    float bodyDegrees = bt->rotation().ZAngle();
    Vec2 world = t->TransformPoint(Vec3(local.center)).XY();
    out.center = Rotate(world - bt->position().XY(), -bodyDegrees * Mathf::kDeg2Rad);
    angleOut = (t->rotation().ZAngle() - bodyDegrees) * Mathf::kDeg2Rad;
    return out;
}

namespace {
void ApplyShape(b2Shape* shape, const ColliderShape2D& s, float angle) {
    if (shape->GetType() == b2Shape::e_circle) {
        auto* circle = static_cast<b2CircleShape*>(shape);
        circle->m_p = ToB2(s.center);
        circle->m_radius = std::max(0.0f, s.radius);
        return;
    }
    auto* box = static_cast<b2PolygonShape*>(shape);
    box->SetAsBox(std::max(kMinBoxHalfExtent, s.size.x * 0.5f), std::max(kMinBoxHalfExtent, s.size.y * 0.5f),
                  ToB2(s.center), angle);
}
}  // namespace

void PhysicsWorld::CreateFixture(Collider2D& collider, b2Body* body, Rigidbody2D* owner) {
    float angle = 0.0f;
    ColliderShape2D s = BodySpaceShape(collider, owner, angle);
    b2CircleShape circle;
    b2PolygonShape box;
    b2Shape* shape = &circle;
    if (s.kind == ColliderShape2D::Kind::Box) shape = &box;
    ApplyShape(shape, s, angle);

    b2FixtureDef def;
    def.shape = shape;
    def.isSensor = collider.m_isTrigger;
    def.density = collider.m_density;
    def.friction = collider.m_material ? collider.m_material->friction() : PhysicsMaterial2D::kDefaultFriction;
    def.restitution = collider.m_material ? collider.m_material->bounciness() : 0.0f;
    def.userData.pointer = static_cast<uintptr_t>(collider.m_handle);
    collider.m_syncedLayer = collider.gameObject()->layer();
    def.filter.groupIndex = static_cast<int16>(collider.m_syncedLayer);
    collider.m_rigidbody = owner;
    collider.m_builtShape = s;
    collider.m_builtAngle = angle;
    collider.m_fixture = body->CreateFixture(&def);
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    if (collider.m_fixture != nullptr || collider.gameObject() == nullptr) return;
    collider.m_handle = AllocateHandle(collider);
    Rigidbody2D* owner = FindBodyFor(collider);
    b2Body* body = owner != nullptr ? owner->m_body : nullptr;
    if (body == nullptr) {
        Vec2 position;
        float degrees = 0.0f;
        ReadPoseOrOrigin(collider.transform(), "Collider2D", position, degrees);
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(position);
        def.angle = degrees * Mathf::kDeg2Rad;
        body = m_world->CreateBody(&def);
        collider.m_ownBody = body;
        collider.m_syncedPosition = position;
        collider.m_syncedAngle = degrees;
        ++m_ownStaticBodies;
    }
    CreateFixture(collider, body, owner);
    if (owner != nullptr) RefreshBodyType(*owner);
}

void PhysicsWorld::DetachCollider(Collider2D& collider) {
    QueueForcedExits(collider.m_handle);
    FreeHandle(collider.m_handle);
    collider.m_handle = 0;
    collider.m_touching.clear();
    collider.m_fixture = nullptr;
    collider.m_ownBody = nullptr;
    collider.m_rigidbody = nullptr;
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    if (collider.m_fixture == nullptr) return;
    // Box2D reports the end of every touching contact from inside these calls; the listener queues
    // them while the handle still resolves.
    if (collider.m_ownBody != nullptr) {
        m_world->DestroyBody(collider.m_ownBody);
        --m_ownStaticBodies;
        DetachCollider(collider);
        return;
    }
    Rigidbody2D* owner = collider.m_rigidbody;
    collider.m_fixture->GetBody()->DestroyFixture(collider.m_fixture);
    DetachCollider(collider);
    if (owner != nullptr) RefreshBodyType(*owner);
}

void PhysicsWorld::ReshapeCollider(Collider2D& collider) {
    if (collider.m_fixture == nullptr) return;
    float angle = 0.0f;
    ColliderShape2D s = BodySpaceShape(collider, collider.m_rigidbody, angle);
    // Edited in place, so contacts that still touch go on touching instead of ending and beginning.
    ApplyShape(collider.m_fixture->GetShape(), s, angle);
    collider.m_builtShape = s;
    collider.m_builtAngle = angle;
    b2Body* body = collider.m_fixture->GetBody();
    if (collider.m_rigidbody != nullptr) RefreshMass(*collider.m_rigidbody);
    body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad-phase boxes
}

void PhysicsWorld::RefreshFixture(Collider2D& collider) {
    b2Fixture* f = collider.m_fixture;
    if (f == nullptr) return;
    f->SetSensor(collider.m_isTrigger);
    f->SetDensity(collider.m_density);
    f->SetFriction(collider.m_material ? collider.m_material->friction() : PhysicsMaterial2D::kDefaultFriction);
    f->SetRestitution(collider.m_material ? collider.m_material->bounciness() : 0.0f);
    for (b2ContactEdge* edge = f->GetBody()->GetContactList(); edge != nullptr; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (contact->GetFixtureA() != f && contact->GetFixtureB() != f) continue;
        contact->ResetFriction();
        contact->ResetRestitution();
    }
    if (collider.m_rigidbody != nullptr) RefreshBodyType(*collider.m_rigidbody);
}

void PhysicsWorld::MaterialChanged(const PhysicsMaterial2D& material) {
    for (const Slot& slot : m_slots) {
        if (slot.collider != nullptr && slot.collider->m_material.get() == &material) RefreshFixture(*slot.collider);
    }
}

// ---- bodies ----

namespace {
b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}
}  // namespace

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    if (rb.m_body != nullptr || rb.gameObject() == nullptr) return;
    Vec2 position;
    float degrees = 0.0f;
    ReadPoseOrOrigin(rb.transform(), "Rigidbody2D", position, degrees);
    b2BodyDef def;
    def.type = ToB2(rb.m_type);
    def.position = ToB2(position);
    def.angle = degrees * Mathf::kDeg2Rad;
    def.linearVelocity = ToB2(rb.m_velocity);
    def.angularVelocity = rb.m_angularVelocity * Mathf::kDeg2Rad;
    def.gravityScale = rb.m_gravityScale;
    def.linearDamping = rb.m_drag;
    def.angularDamping = rb.m_angularDrag;
    def.fixedRotation = rb.m_freezeRotation;
    def.enabled = rb.m_simulated;
    def.awake = rb.m_awake;
    rb.m_body = m_world->CreateBody(&def);
    rb.m_syncedPosition = position;
    rb.m_syncedAngle = degrees;
    rb.m_previousPosition = position;
    m_bodies.push_back(&rb);

    // Colliders below that were on their own (or on a farther body) now belong to this one.
    std::vector<Collider2D*> colliders;
    rb.gameObject()->GetComponentsInChildren(colliders, false);
    for (Collider2D* c : colliders) {
        if (c->m_fixture == nullptr || c->m_rigidbody == &rb || FindBodyFor(*c) != &rb) continue;
        RemoveCollider(*c);
        AddCollider(*c);
    }
    RefreshBodyType(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb, bool rehomeAllowed) {
    b2Body* body = rb.m_body;
    if (body == nullptr) return;
    // Kept for when the body comes back.
    rb.m_velocity = FromB2(body->GetLinearVelocity());
    rb.m_angularVelocity = body->GetAngularVelocity() * Mathf::kRad2Deg;
    rb.m_awake = body->IsAwake();
    rb.m_hasMoveTarget = false;

    std::vector<Collider2D*> attached;
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        if (Collider2D* c = ResolveFixture(f)) attached.push_back(c);
    }
    std::reverse(attached.begin(), attached.end());  // Box2D lists the newest fixture first
    m_world->DestroyBody(body);
    rb.m_body = nullptr;
    m_bodies.erase(std::remove(m_bodies.begin(), m_bodies.end(), &rb), m_bodies.end());
    for (Collider2D* c : attached) DetachCollider(*c);
    if (!rehomeAllowed) return;
    for (Collider2D* c : attached) {
        GameObject* g = c->gameObject();
        if (c->isActiveAndEnabled() && g != nullptr && g->activeInHierarchy()) AddCollider(*c);
    }
}

// Kinematic bodies stay kinematic in Box2D, whatever their colliders: Box2D then pairs them only
// with dynamic bodies, and the trigger pass finds their triggers among kinematic and static bodies.
// (Run as dynamic bodies, clumps of trigger bullets made Box2D pair every bullet with every other
// and sweep each one for tunnelling, for nothing it would ever push.) A kinematic body that carries
// only triggers never sleeps, so Box2D keeps testing it against sleeping bodies it moves into.
void PhysicsWorld::RefreshBodyType(Rigidbody2D& rb) {
    b2Body* body = rb.m_body;
    if (body == nullptr) return;
    b2BodyType wanted = ToB2(rb.m_type);
    if (body->GetType() != wanted) body->SetType(wanted);
    bool carrier = rb.m_type == RigidbodyType2D::Kinematic && body->GetFixtureList() != nullptr;
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr && carrier; f = f->GetNext()) carrier = f->IsSensor();
    rb.m_triggerCarrier = carrier;
    body->SetSleepingAllowed(!carrier);
    RefreshMass(rb);
}

void PhysicsWorld::RefreshMass(Rigidbody2D& rb) {
    b2Body* body = rb.m_body;
    if (body == nullptr || body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    if (rb.m_useAutoMass) return;
    b2MassData computed;
    body->GetMassData(&computed);
    b2MassData wanted;
    wanted.mass = rb.m_mass;
    wanted.center = computed.center;
    float centerDot = b2Dot(computed.center, computed.center);
    float inertiaAtCenter = computed.I - computed.mass * centerDot;
    float scaled = computed.mass > 0.0f ? inertiaAtCenter * (rb.m_mass / computed.mass) : 0.0f;
    wanted.I = scaled > 1e-9f ? scaled + wanted.mass * centerDot : 0.0f;
    body->SetMassData(&wanted);
}

// ---- the step ----

void PhysicsWorld::SyncTransforms() { PushTransforms(); }

void PhysicsWorld::PushTransforms() {
    for (Rigidbody2D* rb : m_bodies) {
        Vec2 position;
        float degrees = 0.0f;
        if (!ReadPose(rb->transform(), position, degrees)) {
            if (!rb->m_badPoseLogged) Log::Warning("Rigidbody2D: non-finite transform not handed to physics", rb->gameObject());
            rb->m_badPoseLogged = true;
            continue;
        }
        rb->m_badPoseLogged = false;
        if (Same(position, rb->m_syncedPosition) && degrees == rb->m_syncedAngle) continue;
        rb->m_body->SetTransform(ToB2(position), degrees * Mathf::kDeg2Rad);
        rb->m_syncedPosition = position;
        rb->m_syncedAngle = degrees;
    }
    for (const Slot& slot : m_slots) {
        Collider2D* c = slot.collider;
        if (c == nullptr || c->m_fixture == nullptr) continue;
        int layer = c->gameObject()->layer();
        if (layer != c->m_syncedLayer) {
            c->m_syncedLayer = layer;
            b2Filter filter = c->m_fixture->GetFilterData();
            filter.groupIndex = static_cast<int16>(layer);
            c->m_fixture->SetFilterData(filter);  // also re-checks the contacts it has
        }
        if (c->m_ownBody != nullptr) {
            Vec2 position;
            float degrees = 0.0f;
            if (!ReadPose(c->transform(), position, degrees)) {
                if (!c->m_badPoseLogged) Log::Warning("Collider2D: non-finite transform not handed to physics", c->gameObject());
                c->m_badPoseLogged = true;
                continue;
            }
            c->m_badPoseLogged = false;
            if (!Same(position, c->m_syncedPosition) || degrees != c->m_syncedAngle) {
                c->m_ownBody->SetTransform(ToB2(position), degrees * Mathf::kDeg2Rad);
                c->m_syncedPosition = position;
                c->m_syncedAngle = degrees;
            }
        }
        float angle = 0.0f;
        ColliderShape2D s = BodySpaceShape(*c, c->m_rigidbody, angle);
        if (!SameShape(s, c->m_builtShape) || angle != c->m_builtAngle) ReshapeCollider(*c);
    }
}

void PhysicsWorld::Step() {
    PushTransforms();
    float dt = Time::deltaTime();
    if (!(dt > 0.0f)) return;  // time scale 0: the world stands still

    std::vector<std::pair<Vec2, float>> before;
    before.reserve(m_bodies.size());
    std::vector<std::pair<Rigidbody2D*, b2Vec2>> moves;
    for (Rigidbody2D* rb : m_bodies) {
        b2Body* body = rb->m_body;
        before.emplace_back(FromB2(body->GetPosition()), body->GetAngle());
        rb->m_previousPosition = before.back().first;
        if (!rb->m_hasMoveTarget) continue;
        rb->m_hasMoveTarget = false;
        if (body->GetType() == b2_staticBody) continue;
        moves.emplace_back(rb, body->GetLinearVelocity());
        body->SetLinearVelocity(b2Vec2((rb->m_moveTarget.x - body->GetPosition().x) / dt,
                                       (rb->m_moveTarget.y - body->GetPosition().y) / dt));
    }

    RunTriggerPass(true);
    m_world->Step(dt, kVelocityIterations, kPositionIterations);

    for (auto& [rb, velocity] : moves) {
        b2Body* body = rb->m_body;
        if (rb->m_type == RigidbodyType2D::Kinematic) body->SetTransform(ToB2(rb->m_moveTarget), body->GetAngle());
        body->SetLinearVelocity(velocity);
    }
    WriteBack(before);
    RunTriggerPass(false);
    Dispatch();
}

void PhysicsWorld::WriteBack(const std::vector<std::pair<Vec2, float>>& before) {
    for (size_t i = 0; i < m_bodies.size() && i < before.size(); ++i) {
        Rigidbody2D* rb = m_bodies[i];
        b2Body* body = rb->m_body;
        if (body->GetType() == b2_staticBody || !body->IsAwake() || !body->IsEnabled()) continue;
        Vec2 position = FromB2(body->GetPosition());
        float angle = body->GetAngle();
        bool moved = !Same(position, before[i].first);
        bool turned = angle != before[i].second;
        if (!moved && !turned) continue;
        Transform* t = rb->transform();
        if (moved) t->SetPosition(Vec3(position.x, position.y, t->position().z));
        if (turned) t->SetRotation(Quat::Euler(0.0f, 0.0f, angle * Mathf::kRad2Deg));
        ReadPose(t, rb->m_syncedPosition, rb->m_syncedAngle);
    }
}

// Box2D pairs nothing unless one body is dynamic, so the triggers among kinematic and static bodies
// are found here: a sweep over the boxes of every collider on an enabled non-dynamic body, then the
// exact test for each pair with a trigger in it. Pairs with a trigger carrier (a kinematic body
// whose colliders are all triggers: bullets, enemies) are taken before the step, where the
// positions are the ones Box2D itself tests its contacts at; the others (triggers against static and
// pushing kinematic bodies) after it.
void PhysicsWorld::RunTriggerPass(bool carriers) {
    std::vector<PassEntry>& entries = m_passEntries;
    entries.clear();
    bool anyCarrier = false;
    bool anyTrigger = false;
    for (const Slot& slot : m_slots) {
        Collider2D* c = slot.collider;
        if (c == nullptr || c->m_fixture == nullptr) continue;
        b2Fixture* f = c->m_fixture;
        b2Body* body = f->GetBody();
        if (body->GetType() == b2_dynamicBody || !body->IsEnabled()) continue;
        const b2AABB& box = f->GetAABB(0);
        PassEntry e;
        e.minX = box.lowerBound.x;
        e.minY = box.lowerBound.y;
        e.maxX = box.upperBound.x;
        e.maxY = box.upperBound.y;
        e.fixture = f;
        e.handle = c->m_handle;
        e.layer = f->GetFilterData().groupIndex;
        e.trigger = f->IsSensor();
        e.carrier = c->m_rigidbody != nullptr && c->m_rigidbody->m_triggerCarrier;
        anyTrigger = anyTrigger || e.trigger;
        anyCarrier = anyCarrier || e.carrier;
        entries.push_back(e);
    }
    std::vector<PairKey>& now = m_passScratch;
    now.clear();
    std::vector<std::pair<uint32_t, uint32_t>>& found = m_rankPairs;
    found.clear();
    if (carriers ? anyCarrier : anyTrigger) {
        // Pairs are gathered as ranks of their handles, so putting them in key order is a counting
        // sort instead of a comparison sort of thousands of pairs.
        m_rankHandles.clear();
        for (const PassEntry& e : entries) m_rankHandles.push_back(e.handle);
        std::sort(m_rankHandles.begin(), m_rankHandles.end());
        for (PassEntry& e : entries) {
            e.rank = static_cast<uint32_t>(std::lower_bound(m_rankHandles.begin(), m_rankHandles.end(), e.handle) - m_rankHandles.begin());
        }
        // By the bottom edge: each pair is met once, from the lower box, and the inner walk stops at
        // the first box that starts above the top of this one.
        std::sort(entries.begin(), entries.end(), [](const PassEntry& x, const PassEntry& y) { return x.minY < y.minY; });
        const size_t n = entries.size();
        for (size_t i = 0; i < n; ++i) {
            const PassEntry& a = entries[i];
            for (size_t j = i + 1; j < n; ++j) {
                const PassEntry& b = entries[j];
                if (b.minY > a.maxY) break;
                // Boxes that only touch still go on to the exact test, as in Box2D's own queries.
                if (b.minX > a.maxX || a.minX > b.maxX) continue;
                if (carriers ? !(a.carrier || b.carrier) : (a.carrier || b.carrier || !(a.trigger || b.trigger))) continue;
                b2Body* bodyA = a.fixture->GetBody();
                b2Body* bodyB = b.fixture->GetBody();
                if (bodyA == bodyB || !LayersCollide(a.layer, b.layer)) continue;
                if (!ExactOverlap(a.fixture->GetShape(), bodyA->GetTransform(), b.fixture->GetShape(), bodyB->GetTransform())) {
                    continue;
                }
                found.push_back(std::minmax(a.rank, b.rank));
            }
        }
        // Two stable counting passes (second rank, then first) leave the pairs in key order.
        const size_t ranks = m_rankHandles.size();
        auto countingPass = [&](const std::vector<std::pair<uint32_t, uint32_t>>& in, std::vector<std::pair<uint32_t, uint32_t>>& out,
                                bool byFirst) {
            m_rankCounts.assign(ranks + 1, 0u);
            for (const auto& p : in) ++m_rankCounts[(byFirst ? p.first : p.second) + 1];
            for (size_t r = 1; r <= ranks; ++r) m_rankCounts[r] += m_rankCounts[r - 1];
            out.resize(in.size());
            for (const auto& p : in) out[m_rankCounts[byFirst ? p.first : p.second]++] = p;
        };
        countingPass(found, m_rankScratch, false);
        countingPass(m_rankScratch, found, true);
        for (const auto& p : found) now.emplace_back(m_rankHandles[p.first], m_rankHandles[p.second]);
    }
    std::vector<PairKey>& previous = carriers ? m_carrierPairs : m_passPairs;
    const uint8_t source = carriers ? kFromCarrierPass : kFromTriggerPass;
    // Walk both sorted lists: keys only in `now` begin, keys only in the old list end.
    size_t i = 0;
    size_t j = 0;
    while (i < now.size() || j < previous.size()) {
        bool takeNew = j == previous.size() || (i < now.size() && now[i] < previous[j]);
        bool takeOld = i == now.size() || (j < previous.size() && previous[j] < now[i]);
        if (takeNew) {
            Collider2D* a = Resolve(now[i].first);
            Collider2D* b = Resolve(now[i].second);
            if (a != nullptr && b != nullptr) QueueEvent(MakeEvent(EventKind::Begin, source, *a, *b));
            ++i;
        } else if (takeOld) {
            auto it = m_pairs.find(previous[j]);
            if (it != m_pairs.end()) {
                ContactEvent e = it->second.begin;
                e.kind = EventKind::End;
                e.source = source;
                QueueEvent(std::move(e));
            }
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    previous.swap(now);
}

PhysicsWorld::ContactEvent PhysicsWorld::MakeEvent(EventKind kind, uint8_t source, Collider2D& a, Collider2D& b) const {
    Collider2D* first = &a;
    Collider2D* second = &b;
    if (second->m_handle < first->m_handle) std::swap(first, second);
    ContactEvent e;
    e.kind = kind;
    e.source = source;
    e.key = {first->m_handle, second->m_handle};
    e.a = first;
    e.b = second;
    e.bodyA = first->m_rigidbody;
    e.bodyB = second->m_rigidbody;
    e.useA = UseStamp(first);
    e.useB = UseStamp(second);
    e.trigger = first->m_isTrigger || second->m_isTrigger;
    Vec2 va = first->m_fixture ? FromB2(first->m_fixture->GetBody()->GetLinearVelocity()) : Vec2::Zero();
    Vec2 vb = second->m_fixture ? FromB2(second->m_fixture->GetBody()->GetLinearVelocity()) : Vec2::Zero();
    e.relativeVelocity = vb - va;
    return e;
}

void PhysicsWorld::QueueEvent(ContactEvent event) { m_events.push_back(std::move(event)); }

void PhysicsWorld::QueueForcedExits(uint64_t handle) {
    Collider2D* collider = Resolve(handle);
    if (collider == nullptr) return;
    for (const PairKey& key : collider->m_touching) {
        auto it = m_pairs.find(key);
        if (it != m_pairs.end()) {
            ContactEvent e = it->second.begin;
            e.kind = EventKind::Forced;
            QueueEvent(std::move(e));
        }
        for (std::vector<PairKey>* list : {&m_passPairs, &m_carrierPairs}) {
            auto pass = std::lower_bound(list->begin(), list->end(), key);
            if (pass != list->end() && *pass == key) list->erase(pass);
        }
    }
}

void PhysicsWorld::TrackTouching(const PairKey& key, bool touching) {
    for (uint64_t handle : {key.first, key.second}) {
        Collider2D* c = Resolve(handle);
        if (c == nullptr) continue;
        auto& list = c->m_touching;
        if (touching) {
            list.push_back(key);
            continue;
        }
        auto it = std::find(list.begin(), list.end(), key);
        if (it == list.end()) continue;
        *it = list.back();
        list.pop_back();
    }
}

void PhysicsWorld::Dispatch() {
    std::vector<ContactEvent>& events = m_dispatching;
    events.clear();
    events.swap(m_events);
    const uint64_t dispatch = ++m_dispatchSerial;
    for (const ContactEvent& e : events) {
        if (e.kind == EventKind::Begin) {
            // A collider that left the world since Box2D saw the contact never enters.
            if (Resolve(e.key.first) == nullptr || Resolve(e.key.second) == nullptr) continue;
            Pair& pair = m_pairs[e.key];
            bool touching = pair.sources != 0;
            pair.sources |= e.source;
            if (touching) continue;
            pair.begin = e;
            pair.enteredAt = dispatch;
            TrackTouching(e.key, true);
            Deliver(e, Phase::Enter);
            continue;
        }
        auto it = m_pairs.find(e.key);
        if (it == m_pairs.end()) continue;
        if (e.kind == EventKind::End) {
            it->second.sources &= static_cast<uint8_t>(~e.source);
            if (it->second.sources != 0) continue;
        }
        ContactEvent exit = it->second.begin;
        exit.relativeVelocity = e.relativeVelocity;
        exit.pointCount = 0;
        m_pairs.erase(it);
        TrackTouching(exit.key, false);
        Deliver(exit, Phase::Exit);
    }

    // Only the loop above erases pairs and nothing a handler can do adds one, so the entries stay
    // put while the Stay handlers run.
    std::vector<const Pair*>& stays = m_stayScratch;
    stays.clear();
    for (const auto& [key, pair] : m_pairs) {
        if (pair.begin.trigger && pair.enteredAt != dispatch) stays.push_back(&pair);
    }
    for (const Pair* pair : stays) {
        const PairKey& key = pair->begin.key;
        if (Resolve(key.first) == nullptr || Resolve(key.second) == nullptr) continue;
        Deliver(pair->begin, Phase::Stay);
    }
    events.clear();
}

// Both sides hear about it: the components of the collider's object and, when the collider
// belongs to a body on another object, that object's too. Receivers are collected first and each
// is checked for life before its call, since any handler may destroy or deactivate anything.
void PhysicsWorld::Deliver(const ContactEvent& event, Phase phase) {
    for (int side = 0; side < 2; ++side) {
        const Ref<Collider2D>& selfRef = side == 0 ? event.a : event.b;
        const Ref<Collider2D>& otherRef = side == 0 ? event.b : event.a;
        const Ref<Rigidbody2D>& selfBody = side == 0 ? event.bodyA : event.bodyB;
        const Ref<Rigidbody2D>& otherBody = side == 0 ? event.bodyB : event.bodyA;
        Collider2D* self = selfRef.get();
        if (self == nullptr || UseStamp(self) != (side == 0 ? event.useA : event.useB)) continue;
        // The other side's last use has ended: it is gone as far as this contact goes.
        const bool otherGone = UseStamp(otherRef.get()) != (side == 0 ? event.useB : event.useA);
        GameObject* g = self->gameObject();
        if (g == nullptr || !g->activeInHierarchy()) continue;
        // Contacts go to Behaviours. A collider in many contacts (a bullet in a clump) gathers them
        // once, until something changes which components are live or where objects sit.
        Rigidbody2D* rb = selfBody.get();
        if (self->m_receiversVersion != Engine::UpdateOrderVersion() || self->m_receiversBody != selfBody) {
            self->m_receiversVersion = Engine::UpdateOrderVersion();
            self->m_receiversBody = selfBody;
            self->m_contactReceivers.clear();
            for (const auto& c : g->Components()) {
                if (dynamic_cast<Behaviour*>(c.get()) != nullptr) self->m_contactReceivers.emplace_back(c.get());
            }
            self->m_ownReceivers = self->m_contactReceivers.size();
            if (rb != nullptr && rb->gameObject() != g) {
                for (const auto& c : rb->gameObject()->Components()) {
                    if (dynamic_cast<Behaviour*>(c.get()) != nullptr) self->m_contactReceivers.emplace_back(c.get());
                }
            }
        }
        // Deliver never nests (handlers cannot step the world), so one scratch list serves; a
        // handler may take the collider away while its receivers are still being called.
        std::vector<Ref<Component>>& receivers = m_receivers;
        receivers.assign(self->m_contactReceivers.begin(),
                         rb != nullptr && rb->gameObject() != g && rb->gameObject()->activeInHierarchy()
                             ? self->m_contactReceivers.end()
                             : self->m_contactReceivers.begin() + static_cast<std::ptrdiff_t>(self->m_ownReceivers));
        for (const Ref<Component>& ref : receivers) {
            Component* receiver = ref.get();
            if (receiver == nullptr || receiver->gameObject() == nullptr || !receiver->gameObject()->activeInHierarchy()) {
                continue;
            }
            Collider2D* other = otherGone ? nullptr : otherRef.get();
            if (event.trigger) {
                switch (phase) {
                    case Phase::Enter: receiver->OnTriggerEnter2D(other); break;
                    case Phase::Stay: receiver->OnTriggerStay2D(other); break;
                    case Phase::Exit: receiver->OnTriggerExit2D(other); break;
                }
                continue;
            }
            if (phase == Phase::Stay) continue;
            Collision2D collision;
            collision.collider = other;
            collision.otherCollider = selfRef.get();
            collision.rigidbody = other != nullptr ? otherBody.get() : nullptr;
            collision.otherRigidbody = selfBody.get();
            collision.gameObject = other != nullptr ? other->gameObject() : nullptr;
            collision.relativeVelocity = side == 0 ? event.relativeVelocity : -event.relativeVelocity;
            collision.contactCount = event.pointCount;
            Vec2 normal = side == 0 ? -event.normal : event.normal;  // from the other toward this side
            for (int i = 0; i < event.pointCount; ++i) collision.contacts[i] = {event.points[i], normal};
            if (phase == Phase::Enter) {
                receiver->OnCollisionEnter2D(collision);
            } else {
                receiver->OnCollisionExit2D(collision);
            }
        }
    }
}

// ---- queries ----

RaycastHit2D PhysicsWorld::Linecast(Vec2 a, Vec2 b, int layerMask) const {
    RaycastHit2D result;
    if (!a.IsFinite() || !b.IsFinite()) {
        Log::Warning("Physics2D.Linecast: non-finite segment refused");
        return result;
    }
    // One broad-phase pass over the segment's box serves both tests: a shape that contains `a`
    // (which Box2D's ray cast would miss) is hit at fraction 0, any other is ray cast.
    const bool zeroLength = Same(a, b);
    const Vec2 d = b - a;
    const b2Vec2 start = ToB2(a);
    b2RayCastInput input;
    input.p1 = start;
    input.p2 = ToB2(b);
    input.maxFraction = 1.0f;
    b2AABB box;
    box.lowerBound = b2Vec2(std::min(a.x, b.x), std::min(a.y, b.y));
    box.upperBound = b2Vec2(std::max(a.x, b.x), std::max(a.y, b.y));
    bool inside = false;
    QueryBox(*m_world, box, [&](b2Fixture* f) {
        Collider2D* c = ResolveFixture(f);
        if (c == nullptr || !InMask(c, layerMask)) return true;
        if (f->TestPoint(start)) {
            // Several shapes around the start: the lowest handle wins, so the answer is stable.
            if (!inside || IndexOf(c->m_handle) < IndexOf(result.collider->m_handle)) {
                inside = true;
                result.collider = c;
                result.point = a;
                result.normal = zeroLength ? Vec2::Zero() : -d.Normalized();
                result.fraction = 0.0f;
            }
            return true;
        }
        if (inside || zeroLength) return true;
        b2RayCastOutput output;
        if (!f->RayCast(&output, input, 0)) return true;
        if (result.collider != nullptr && output.fraction >= result.fraction) return true;
        result.collider = c;
        result.point = a + d * output.fraction;
        result.normal = FromB2(output.normal);
        result.fraction = output.fraction;
        return true;
    });
    if (result.collider != nullptr) result.distance = d.Length() * result.fraction;
    return result;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, int layerMask) const {
    std::vector<Collider2D*> found;
    if (!center.IsFinite() || !std::isfinite(radius) || radius < 0.0f) {
        Log::Warning(Log::Format("Physics2D.OverlapCircle: bad circle (%g, %g) r=%g refused", center.x, center.y, radius));
        return found;
    }
    b2CircleShape probe;
    probe.m_p = ToB2(center);
    probe.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    box.lowerBound = b2Vec2(center.x - radius, center.y - radius);
    box.upperBound = b2Vec2(center.x + radius, center.y + radius);
    // The broad phase answers with fattened boxes; each candidate is then tested exactly.
    QueryBox(*m_world, box, [&](b2Fixture* f) {
        Collider2D* c = ResolveFixture(f);
        if (c == nullptr || !InMask(c, layerMask)) return true;
        if (ExactOverlap(&probe, identity, f->GetShape(), f->GetBody()->GetTransform())) found.push_back(c);
        return true;
    });
    std::sort(found.begin(), found.end(), [](const Collider2D* x, const Collider2D* y) {
        return IndexOf(x->m_handle) < IndexOf(y->m_handle);
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, int layerMask) const {
    std::vector<Collider2D*> all = OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, int layerMask) const {
    if (!point.IsFinite()) return nullptr;
    Collider2D* best = nullptr;
    b2AABB box;
    box.lowerBound = b2Vec2(point.x - b2_epsilon, point.y - b2_epsilon);
    box.upperBound = b2Vec2(point.x + b2_epsilon, point.y + b2_epsilon);
    b2Vec2 p = ToB2(point);
    QueryBox(*m_world, box, [&](b2Fixture* f) {
        Collider2D* c = ResolveFixture(f);
        if (c == nullptr || !InMask(c, layerMask) || !f->TestPoint(p)) return true;
        if (best == nullptr || IndexOf(c->m_handle) < IndexOf(best->m_handle)) best = c;
        return true;
    });
    return best;
}

}  // namespace sky
