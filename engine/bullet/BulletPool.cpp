/*
 * Flies, tests and draws bullets held in parallel arrays in firing order, while a slot table maps
 * stable handles to array positions that can change. A spawn appends, a release leaves a hole, and
 * Compact later closes the holes and updates the slots. A step resolves the targets, steers,
 * moves, tests for overlap, releases finished bullets and collects hits; the contact handler runs
 * last, so it may spawn, release or clear without disturbing those passes. Position, velocity, age
 * and touching set are current in the arrays, and the record's copies are stale until Synced
 * refreshes them.
 */
#include "engine/bullet/BulletPool.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/bullet/BulletAim.h"
#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace sky {

namespace {

// A NaN position would fail each comparison with the view's edges, so such a bullet would never
// count as outside; bad numbers are therefore stopped at the door.
bool SpawnIsFinite(const BulletSpawn& s) {
    return s.position.IsFinite() && std::isfinite(s.angle) && std::isfinite(s.speed) &&
           std::isfinite(s.accelerationSpeed) && std::isfinite(s.accelerationTurn) &&
           std::isfinite(s.autoReleaseTime) && std::isfinite(s.radius) && std::isfinite(s.homingTurnSpeed) &&
           std::isfinite(s.waveRange) && std::isfinite(s.waveSpeed) && std::isfinite(s.preStep);
}

// Headings are kept near zero so single precision keeps its resolution on long-turning bullets.
float KeepAngleNear(float degrees) {
    // The wide band avoids wrapping on each turn: 400 stays 400, while 725 becomes 5, which is the
    // same direction.
    if (degrees > 720.0f || degrees < -720.0f) return Mathf::Repeat(degrees, 360.0f);
    return degrees;
}

// Every bullet at once, without branches: age, move, and whether it is done (bit 0: its
// auto-release time came, bit 1: it left the view). Holes move too and are never flagged. A free
// function over plain arrays so the compiler vectorises it.
void MoveAll(size_t n, float dt, Rect view, float* __restrict x, float* __restrict y, const float* __restrict vx,
             const float* __restrict vy, float* __restrict age, const float* __restrict autoRelease,
             const uint32_t* __restrict live, uint32_t* __restrict flags) {
    // Without a camera the rectangle starts at minus infinity with infinite width, so the far
    // edges come out as NaN. Comparisons with them are false and nothing is flagged; a test
    // rewritten as "not inside" would flag every bullet.
    const float minX = view.x, minY = view.y, maxX = view.x + view.width, maxY = view.y + view.height;
    for (size_t d = 0; d < n; ++d) {
        // The test uses the age at the end of the step: at age 0.99 with a step of 0.02, a bullet
        // due at 1.0 expires now. Steer computes the same sum.
        const float a = age[d] + dt;
        age[d] = a;
        const float px = x[d] + vx[d] * dt;
        const float py = y[d] + vy[d] * dt;
        x[d] = px;
        y[d] = py;
        // One select per test and no short-circuit, so the loop has no branches.
        const uint32_t expired = (autoRelease[d] > 0.0f ? 1u : 0u) & (a >= autoRelease[d] ? 1u : 0u);
        const uint32_t outside = (px < minX ? 2u : 0u) | (px > maxX ? 2u : 0u) | (py < minY ? 2u : 0u) | (py > maxY ? 2u : 0u);
        // The live entry is 1 or 0, so the product clears the flags of a hole, which must not be
        // released a second time.
        flags[d] = live[d] * (expired | outside);
    }
}

}  // namespace

BulletPool::BulletPool() {
    m_engine = Engine::Current();
    Reserve(kInitialCapacity);
    m_hits.reserve(kMaxTargets);
    m_delivering.reserve(kMaxTargets);
    m_targetScratch.reserve(kMaxTargets);
    m_styles.push_back(BulletStyle{});  // index 0: nothing drawn
    // Without an engine nothing is registered, and bullets move only when someone calls Step
    // directly.
    if (m_engine == nullptr) return;
    m_systemId = m_engine->AddSystem(EnginePhase::Physics, [this] { Step(Time::deltaTime()); }, kStepOrder);
    m_drawPassId = Renderer::Get().AddOverlayPass(kDrawPassOrder, [this](Renderer& r) { Draw(r); });
    // A recycled boss must not go on with the lists and streams of its last use. The hook holds
    // nothing of the pool, so it stays harmless after the pool is gone.
    m_engine->AddResetHook([](GameObject& obj) {
        std::vector<ShotController*> controllers;
        obj.GetComponentsInChildren(controllers, true);
        for (ShotController* c : controllers) c->StopShotRoutine();
        std::vector<Shot*> shots;
        obj.GetComponentsInChildren(shots, true);
        for (Shot* s : shots) s->StopEmitting();
    });
}

BulletPool::~BulletPool() {
    // The stored pointer is compared before it is used, so an engine that has been replaced or is
    // gone is not called.
    if (m_engine == nullptr || Engine::Current() != m_engine) return;
    m_engine->RemoveSystem(m_systemId);
    if (Renderer* r = Renderer::Find()) r->RemoveOverlayPass(m_drawPassId);
}

BulletPool& BulletPool::Get() { return Engine::Get().GetService<BulletPool>(); }

BulletPool* BulletPool::Find() {
    Engine* e = Engine::Current();
    return e == nullptr ? nullptr : e->FindService<BulletPool>();
}

// Both refusals come before a slot is taken, so a failed spawn changes nothing but the flag that
// keeps its warning from repeating.
BulletHandle BulletPool::Spawn(const BulletSpawn& spawn) {
    if (!SpawnIsFinite(spawn)) {
        if (!m_badSpawnLogged) Log::Warning("bullets: a bullet with non-finite numbers was refused");
        m_badSpawnLogged = true;
        return {};
    }
    if (m_liveCount >= kMaxLiveBullets) {
        if (!m_fullLogged) Log::Warning(Log::Format("bullets: %zu bullets live; further bullets are dropped", m_liveCount));
        m_fullLogged = true;
        return {};
    }
    uint32_t slotIndex;
    // A reused slot keeps the generation that ReleaseAt raised, so handles to its former bullet do
    // not match the new one.
    if (!m_freeSlots.empty()) {
        slotIndex = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        slotIndex = static_cast<uint32_t>(m_slots.size());
        m_slots.push_back(Slot{});
    }
    Slot& slot = m_slots[slotIndex];
    slot.live = true;
    slot.dense = static_cast<uint32_t>(m_x.size());
    if (m_x.size() == m_x.capacity()) {
        // Close the holes before growing: the arrays never hold more than the most bullets ever live.
        if (m_holes) Compact();
        if (m_x.size() == m_x.capacity()) Reserve(m_x.size() * 2);
        slot.dense = static_cast<uint32_t>(m_x.size());
    }

    Bullet b;
    b.position = spawn.position;
    b.angle = KeepAngleNear(spawn.angle);
    b.heading = b.angle;
    b.speed = spawn.speed;
    b.accelerationSpeed = spawn.accelerationSpeed;
    b.accelerationTurn = spawn.accelerationTurn;
    b.autoReleaseTime = spawn.autoReleaseTime;
    // A negative radius could turn a miss into a hit, because the sum of radii is squared: -1 +
    // 0.5 gives -0.5, which squares to 0.25.
    b.radius = std::max(0.0f, spawn.radius);
    // Without a target the turn speed is dropped, so homing alone does not put the bullet on the
    // steered list.
    b.homingTurnSpeed = spawn.homingTarget.IsNull() ? 0.0f : std::max(0.0f, spawn.homingTurnSpeed);
    b.homingTarget = spawn.homingTarget;
    b.waveRange = std::max(0.0f, spawn.waveRange);
    b.waveSpeed = spawn.waveSpeed;
    // Draw indexes the styles without a check and relies on this fallback to entry 0.
    b.style = spawn.style < m_styles.size() ? spawn.style : 0;
    b.source = spawn.source;
    b.slot = slotIndex;
    b.live = true;
    // The velocity has to exist before the pre-step below multiplies it.
    UpdateVelocity(b);
    // At speed 6 a pre-step of 0.05 puts the bullet 0.3 units ahead with an age of 0.05, which
    // counts toward auto-release. Turning, waving and acceleration begin with the next step.
    if (spawn.preStep > 0.0f) {
        b.position += b.velocity * spawn.preStep;
        b.age = spawn.preStep;
    }
    if (IsSteered(b)) m_steered.push_back(slot.dense);
    // One entry goes onto each parallel array, so an index means the same bullet in all of them. A
    // new per-bullet array needs a push here, a move and resize in Compact and a line in Reserve.
    m_bullets.push_back(b);
    m_x.push_back(b.position.x);
    m_y.push_back(b.position.y);
    m_vx.push_back(b.velocity.x);
    m_vy.push_back(b.velocity.y);
    m_age.push_back(b.age);
    m_autoRelease.push_back(b.autoReleaseTime);
    m_radius.push_back(b.radius);
    m_touching.push_back(0);
    m_live.push_back(1);
    ++m_liveCount;
    ++m_spawnedTotal;
    return {slotIndex, slot.generation};
}

// A handle resolves only while its slot is live with the same generation: one taken at generation
// 3 fails once the release has made it 4. The empty handle fails too, since slots start at 1 and
// skip 0.
size_t BulletPool::DenseOf(BulletHandle bullet) const {
    if (bullet.index >= m_slots.size()) return kNoBullet;
    const Slot& slot = m_slots[bullet.index];
    if (!slot.live || slot.generation != bullet.generation) return kNoBullet;
    return slot.dense;
}

// Writes into the mutable record although the method is const. Angle, speed and heading are not
// copied because Steer keeps them in the record itself. The reference points into m_bullets, so it
// should not be held across a spawn or a compaction.
const Bullet& BulletPool::Synced(size_t d) const {
    Bullet& b = m_bullets[d];
    b.position = {m_x[d], m_y[d]};
    b.velocity = {m_vx[d], m_vy[d]};
    b.age = m_age[d];
    b.touching = m_touching[d];
    return b;
}

const Bullet* BulletPool::Lookup(BulletHandle bullet) const {
    size_t d = DenseOf(bullet);
    return d == kNoBullet ? nullptr : &Synced(d);
}

BulletHandle BulletPool::HandleOf(const Bullet& bullet) const {
    if (!bullet.live || bullet.slot >= m_slots.size()) return {};
    return {bullet.slot, m_slots[bullet.slot].generation};
}

bool BulletPool::Release(BulletHandle bullet) {
    size_t d = DenseOf(bullet);
    if (d == kNoBullet) return false;
    ReleaseAt(d);
    return true;
}

// The entry must be live, or its slot would enter the free list twice and the count would drop too
// far. Nothing moves here, so a loop over the arrays may release as it goes.
void BulletPool::ReleaseAt(size_t d) {
    Bullet& bullet = m_bullets[d];
    m_live[d] = 0;
    Slot& slot = m_slots[bullet.slot];
    slot.live = false;
    // Zero is skipped on wrap-around because it marks the empty handle.
    if (++slot.generation == 0) slot.generation = 1;
    m_freeSlots.push_back(bullet.slot);
    bullet.live = false;
    // The references are dropped now rather than kept in the hole until the next compaction.
    bullet.homingTarget.Reset();
    bullet.source.Reset();
    --m_liveCount;
    ++m_releasedTotal;
    m_holes = true;
    ++m_holeCount;
}

// Releasing one by one raises each generation, so kept handles go dead. Compacting afterwards
// empties the arrays but leaves their capacity for the next wave.
void BulletPool::ClearAll() {
    for (size_t d = 0; d < m_live.size(); ++d) {
        if (m_live[d]) ReleaseAt(d);
    }
    Compact();
}

void BulletPool::Reserve(size_t bullets) {
    // The request is capped at the live limit but not below what is already stored: doubling 32768
    // asks for 65536 and gets 50000.
    bullets = std::max(std::min(bullets, kMaxLiveBullets), m_x.size());
    m_bullets.reserve(bullets);
    for (auto* v : {&m_x, &m_y, &m_vx, &m_vy, &m_age, &m_autoRelease, &m_radius}) v->reserve(bullets);
    for (auto* v : {&m_touching, &m_steered, &m_hitNow, &m_fresh}) v->reserve(bullets);
    m_live.reserve(bullets);
    m_flags.reserve(bullets);
    m_slots.reserve(bullets);
    m_freeSlots.reserve(bullets);
}

// Slides live entries down in place, keeping their order. With live flags 1, 0, 1, 1 the write
// index stops at 1, entry 2 moves to 1, entry 3 to 2, and the arrays shrink to three. The write
// index does not pass the read index, so no unread entry is overwritten.
void BulletPool::Compact() {
    const size_t n = m_live.size();
    size_t w = 0;
    while (w < n && m_live[w]) ++w;  // nothing moves before the first hole
    for (size_t r = w; r < n; ++r) {
        if (!m_live[r]) continue;
        m_x[w] = m_x[r];
        m_y[w] = m_y[r];
        m_vx[w] = m_vx[r];
        m_vy[w] = m_vy[r];
        m_age[w] = m_age[r];
        m_autoRelease[w] = m_autoRelease[r];
        m_radius[w] = m_radius[r];
        m_touching[w] = m_touching[r];
        m_live[w] = 1;
        m_bullets[w] = std::move(m_bullets[r]);
        // Handles survive the move because the slot learns the new index and its generation stays
        // the same.
        m_slots[m_bullets[w].slot].dense = static_cast<uint32_t>(w);
        ++w;
    }
    for (auto* v : {&m_x, &m_y, &m_vx, &m_vy, &m_age, &m_autoRelease, &m_radius}) v->resize(w);
    m_touching.resize(w);
    m_live.resize(w);
    m_bullets.resize(w);
    // The steered list holds array indexes, which have just shifted, so it is rebuilt from the
    // records that remain.
    m_steered.clear();
    for (size_t d = 0; d < w; ++d) {
        if (IsSteered(m_bullets[d])) m_steered.push_back(static_cast<uint32_t>(d));
    }
    m_holes = false;
    m_holeCount = 0;
}

int BulletPool::AddTarget(CircleCollider2D* collider) {
    if (collider == nullptr) {
        Log::Warning("bullets: no collider given as a hit target");
        return 0;
    }
    // Registering a collider again returns its first id, so it takes one bit and reports a contact
    // once. The transform overload makes a new entry on each call.
    for (const Target& t : m_targets) {
        if (t.usesCollider && t.collider.get() == collider) return t.id;
    }
    Target t;
    t.collider = collider;
    t.usesCollider = true;
    return AddTargetEntry(std::move(t));
}

int BulletPool::AddTarget(Transform* transform, float radius) {
    // A radius of zero is allowed and makes the target a point, hit when the bullet's own radius
    // reaches it.
    if (transform == nullptr || !std::isfinite(radius) || radius < 0.0f) {
        Log::Warning("bullets: a hit target needs a transform and a finite radius >= 0");
        return 0;
    }
    Target t;
    t.transform = transform;
    t.radius = radius;
    return AddTargetEntry(std::move(t));
}

int BulletPool::AddTargetEntry(Target target) {
    // Each target owns one bit of a 32-bit mask, so this limit also guarantees that the search
    // below finds a free one: with bits 1, 2 and 8 in use it stops at 4.
    if (m_targets.size() >= static_cast<size_t>(kMaxTargets)) {
        Log::Warning(Log::Format("bullets: at most %d hit targets; this one is ignored", kMaxTargets));
        return 0;
    }
    uint32_t bit = 1;
    while ((m_usedBits & bit) != 0) bit <<= 1;
    m_usedBits |= bit;
    // A bit last used by a removed target must not read as "already touching" for the new one.
    for (uint32_t& touching : m_touching) touching &= ~bit;
    target.bit = bit;
    // Ids count upward and are not handed out again as bits are, so an id kept after removal does
    // not name a newer target. Starting at 1 leaves 0 for failure.
    target.id = m_nextTargetId++;
    m_targets.push_back(std::move(target));
    return m_targets.back().id;
}

// Bullets may keep the freed bit in their touching sets, since AddTargetEntry clears it before
// reuse. Hits already collected for this target are still delivered. An unknown id does nothing.
void BulletPool::RemoveTarget(int id) {
    for (size_t i = 0; i < m_targets.size(); ++i) {
        if (m_targets[i].id != id) continue;
        m_usedBits &= ~m_targets[i].bit;
        m_targets.erase(m_targets.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void BulletPool::SetContactHandler(const Object* owner, ContactHandler handler) {
    m_handlerOwner = owner;
    // A null owner reference alone could mean that none was given or that it has died; this flag
    // tells the two apart, and the handler is skipped only in the second case.
    m_handlerBound = owner != nullptr;
    m_handler = std::move(handler);
}

void BulletPool::SetViewMargin(float margin) {
    // A NaN margin would make the edge tests false and keep bullets alive outside the view. A
    // negative margin is accepted and moves the border inward.
    if (!std::isfinite(margin)) {
        Log::Warning("bullets: a non-finite view margin was refused");
        return;
    }
    m_viewMargin = margin;
}

// Styles are added but not removed, so an index stored in a bullet stays valid for the life of the
// pool.
uint16_t BulletPool::InternStyle(const BulletStyle& style) {
    for (size_t i = 0; i < m_styles.size(); ++i) {
        if (m_styles[i].SameLook(style)) return static_cast<uint16_t>(i);
    }
    // The table may hold 65536 looks, whose last index, 65535, just fits the 16-bit result.
    if (m_styles.size() > 0xFFFF) {
        Log::Warning("bullets: too many bullet looks; the bullet is not drawn");
        return 0;
    }
    m_styles.push_back(style);
    return static_cast<uint16_t>(m_styles.size() - 1);
}

const BulletStyle& BulletPool::StyleAt(uint16_t index) const {
    return index < m_styles.size() ? m_styles[index] : m_styles.front();
}

// Reads each usable target once into a flat circle, so the overlap pass does not touch scene
// objects. Disabled targets are left out for this step but keep their entry and bit; those whose
// object is gone are removed below.
void BulletPool::ResolveTargets() {
    m_targetScratch.clear();
    bool dead = false;
    for (size_t i = 0; i < m_targets.size(); ++i) {
        Target& t = m_targets[i];
        TargetCircle c;
        c.bit = t.bit;
        c.target = i;
        if (t.usesCollider) {
            CircleCollider2D* col = t.collider.get();
            if (col == nullptr) {
                dead = true;
                continue;
            }
            if (!col->isActiveAndEnabled()) continue;
            Transform* tr = col->transform();
            Vec3 scale = tr->lossyScale();
            c.center = tr->TransformPoint(Vec3(col->offset())).XY();
            // The circle stays a circle under uneven scale by taking the larger axis, with the
            // sign dropped for mirrored objects: radius 0.5 at scale (2, -3) gives 1.5.
            c.radius = col->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
        } else {
            Transform* tr = t.transform.get();
            if (tr == nullptr) {
                dead = true;
                continue;
            }
            if (!tr->gameObject()->activeInHierarchy()) continue;
            c.center = tr->position().XY();
            // Unlike a collider's, this radius is in world units and ignores the transform's
            // scale.
            c.radius = t.radius;
        }
        m_targetScratch.push_back(c);
    }
    if (!dead) return;
    // Targets whose objects are gone drop out; the scratch indexes stay valid as they are rebuilt
    // next step, and this step's scratch skipped the dead ones.
    size_t w = 0;
    for (size_t i = 0; i < m_targets.size(); ++i) {
        Target& t = m_targets[i];
        bool gone = t.usesCollider ? t.collider.get() == nullptr : t.transform.get() == nullptr;
        if (gone) {
            m_usedBits &= ~t.bit;
            continue;
        }
        // This step's circles are renumbered along with the targets: if target 0 is gone, 1
        // becomes 0 and 2 becomes 1. The new index is at most the old one, so it cannot match
        // again later in the loop.
        for (TargetCircle& c : m_targetScratch) {
            if (c.target == i) c.target = w;
        }
        if (w != i) m_targets[w] = std::move(t);
        ++w;
    }
    m_targets.resize(w);
}

// The heading must be set first. Heading 0 gives (0, 1), 90 gives (-1, 0) and 180 gives (0, -1),
// so speed 5 at 90 flies at (-5, 0). The result goes to the record; during a step Steer still has
// to copy it to the arrays.
void BulletPool::UpdateVelocity(Bullet& b) {
    float r = b.heading * Mathf::kDeg2Rad;
    b.direction = {-std::sin(r), std::cos(r)};
    b.velocity = {b.direction.x * b.speed, b.direction.y * b.speed};
}

// Must cover whatever Steer can change, since other bullets are not visited there. The fields
// tested stay fixed after the spawn, so membership needs no update in flight.
bool BulletPool::IsSteered(const Bullet& b) {
    return b.homingTurnSpeed > 0.0f || b.accelerationTurn != 0.0f || b.accelerationSpeed != 0.0f || b.waveRange > 0.0f;
}

// The bullets whose direction or speed changes: heading, speed and velocity for this step, from
// where they are before they move. One auto-released this step is left as it is.
void BulletPool::Steer(float dt) {
    for (uint32_t d : m_steered) {
        // The list can still name bullets released since the last compaction.
        if (!m_live[d]) continue;
        Bullet& b = m_bullets[d];
        // MoveAll adds this step's time later, so the age is worked out ahead here.
        const float age = m_age[d] + dt;
        if (b.autoReleaseTime > 0.0f && age >= b.autoReleaseTime) continue;
        bool turned = false;
        if (b.homingTurnSpeed > 0.0f) {
            // When the target is gone the bullet flies on along its last angle.
            if (Transform* t = b.homingTarget.get()) {
                float want = BulletAim::AimAngle({m_x[d], m_y[d]}, t->position().XY());
                // The turn is limited by time: 90 degrees per second over a step of 0.02 allows at
                // most 1.8 degrees.
                b.angle = Mathf::MoveTowardsAngle(b.angle, want, b.homingTurnSpeed * dt);
                turned = true;
            }
        }
        if (b.accelerationTurn != 0.0f) {
            b.angle = KeepAngleNear(b.angle + b.accelerationTurn * dt);
            turned = true;
        }
        const bool sped = b.accelerationSpeed != 0.0f;
        // The speed has no floor, so a bullet that keeps slowing down stops and then flies
        // backward along its heading.
        if (sped) b.speed += b.accelerationSpeed * dt;
        if (b.waveRange > 0.0f) {
            // The swing is added to the base angle without being stored in it, so it does not
            // build up. With a range of 20 and a wave speed of 90, the heading is 20 degrees off
            // at age 1 and back at age 2.
            b.heading = b.angle + b.waveRange * Mathf::SinDeg(b.waveSpeed * age);
            UpdateVelocity(b);
        } else if (turned) {
            b.heading = b.angle;
            UpdateVelocity(b);
        } else if (sped) {
            // Same heading: the direction it already has, at the new speed.
            b.velocity = {b.direction.x * b.speed, b.direction.y * b.speed};
        } else {
            continue;
        }
        // MoveAll reads these arrays and not the record, so without the copy the turn would have
        // no effect.
        m_vx[d] = b.velocity.x;
        m_vy[d] = b.velocity.y;
    }
}

void BulletPool::Step(float deltaTime) {
    // The negated test also catches a NaN delta. A paused step moves and reports nothing but still
    // closes holes.
    if (!(deltaTime > 0.0f) || m_liveCount == 0) {
        if (m_holes) Compact();
        return;
    }
    const float dt = deltaTime;
    ResolveTargets();
    bool hasView = false;
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    if (Camera* cam = Camera::main()) {
        Rect view = cam->ViewRect();
        minX = view.x - m_viewMargin;
        minY = view.y - m_viewMargin;
        maxX = view.XMax() + m_viewMargin;
        maxY = view.YMax() + m_viewMargin;
        hasView = true;
    }
    if (!hasView) {
        // Without a camera nothing leaves the view.
        minX = minY = -std::numeric_limits<float>::infinity();
        maxX = maxY = std::numeric_limits<float>::infinity();
    }

    // Steering comes before the move, so the new velocity applies to the whole of this step.
    Steer(dt);

    // Every bullet at once, without branches: age, move, and whether it is done (auto-release or
    // out of the view). Holes move too and are never flagged.
    const size_t n = m_live.size();
    // Resizing can leave old values behind. MoveAll overwrites the flags, the hit masks are
    // cleared below, and the fresh masks are read only when there are targets, after they have
    // been written.
    m_flags.resize(n);
    m_hitNow.resize(n);
    m_fresh.resize(n);
    MoveAll(n, dt, {minX, minY, maxX - minX, maxY - minY}, m_x.data(), m_y.data(), m_vx.data(), m_vy.data(), m_age.data(),
            m_autoRelease.data(), m_live.data(), m_flags.data());
    const TargetCircle* targets = m_targetScratch.data();
    const size_t targetCount = m_targetScratch.size();
    if (targetCount > 0) {
        const float* __restrict x = m_x.data();
        const float* __restrict y = m_y.data();
        const float* __restrict radius = m_radius.data();
        uint32_t* __restrict now = m_hitNow.data();
        uint32_t* __restrict touching = m_touching.data();
        uint32_t* __restrict fresh = m_fresh.data();
        uint32_t* __restrict flags = m_flags.data();
        const uint32_t* __restrict live = m_live.data();
        std::fill(now, now + n, 0u);
        for (size_t i = 0; i < targetCount; ++i) {
            const float cx = targets[i].center.x;
            const float cy = targets[i].center.y;
            const float tr = targets[i].radius;
            const uint32_t bit = targets[i].bit;
            // Squared distances avoid a square root, and exact contact counts: offsets 3 and 4
            // with radii 1 and 4 compare 25 with 25 and hit.
            for (size_t d = 0; d < n; ++d) {
                const float dx = x[d] - cx;
                const float dy = y[d] - cy;
                const float rr = radius[d] + tr;
                now[d] |= (dx * dx + dy * dy <= rr * rr) ? bit : 0u;
            }
        }
        // A bullet that leaves this step keeps its old touching set; it is never read again.
        for (size_t d = 0; d < n; ++d) {
            const uint32_t old = touching[d];
            // For a bullet that expired or left the view the mask keeps the old set, so nothing is
            // fresh and it reports no hit in its last step.
            const uint32_t leaving = 0u - static_cast<uint32_t>(flags[d] != 0);  // all ones or zero
            const uint32_t keep = (old & leaving) | (now[d] & ~leaving);
            // With old bits 001 and current bits 011, the kept set is 011 and the fresh bit is
            // 010. A target that is no longer overlapped loses its bit, so touching it again later
            // is reported again.
            const uint32_t f = keep & ~old;
            fresh[d] = f;
            touching[d] = keep;
            flags[d] |= live[d] * (static_cast<uint32_t>(f != 0) << 2);
        }
    }

    // Only the few bullets with something to report go through this.
    for (size_t d = 0; d < n; ++d) {
        const uint32_t flag = m_flags[d];
        if (flag == 0) continue;
        // Bits 0 and 1 mean expired or outside. The release leaves a hole, so the indexes in this
        // loop stay right.
        if (flag & 3) {
            ReleaseAt(d);
            continue;
        }
        const Bullet& b = m_bullets[d];
        const uint32_t freshBits = m_fresh[d];
        // A bullet that starts touching several targets in one step yields one hit for each, in
        // the order of the target list.
        for (size_t i = 0; i < targetCount; ++i) {
            if ((freshBits & targets[i].bit) == 0) continue;
            const Target& t = m_targets[targets[i].target];
            BulletHit hit;
            // The hit carries a handle because the compaction below may change the bullet's index
            // before delivery.
            hit.bullet = {b.slot, m_slots[b.slot].generation};
            hit.position = {m_x[d], m_y[d]};
            hit.source = b.source;
            hit.targetId = t.id;
            if (t.usesCollider) {
                hit.collider = t.collider;
                if (CircleCollider2D* col = t.collider.get()) hit.target = col->gameObject();
            } else if (Transform* tr = t.transform.get()) {
                hit.target = tr->gameObject();
            }
            m_hits.push_back(hit);
        }
    }
    // Holes cost the passes above a little and closing them moves every bullet after the first, so
    // they are closed once they make up a sixteenth of the arrays (firing order never changes).
    if (m_holes && m_holeCount * 16 >= m_live.size()) Compact();
    DeliverHits();
}

void BulletPool::DeliverHits() {
    if (m_hits.empty()) return;
    m_delivering.assign(m_hits.begin(), m_hits.end());
    m_hits.clear();
    // The handler may replace itself; this call keeps the one the pass started with.
    ContactHandler handler = m_handler;
    // The owner is held by reference and checked before each call, since an earlier hit's handler
    // may have destroyed it.
    Ref<Object> owner = m_handlerOwner;
    bool bound = m_handlerBound;
    for (size_t i = 0; i < m_delivering.size(); ++i) {
        BulletHit hit = m_delivering[i];
        // With release on hit enabled, a bullet that met two targets in one step reports the
        // first, is released, and its second hit is dropped here. With it disabled both are
        // reported.
        if (!IsLive(hit.bullet)) continue;  // released by an earlier handler (a clear, a release)
        if (handler && (!bound || owner.get() != nullptr)) handler(hit);
        // This runs even when there is no handler or its owner is gone. If the handler already
        // released the bullet, the handle is dead and the call does nothing.
        if (m_releaseOnHit) Release(hit.bullet);
    }
    m_delivering.clear();
}

void BulletPool::Draw(Renderer& renderer) {
    if (m_liveCount == 0 || !renderer.drawing()) return;
    Camera* cam = Camera::main();
    if (cam == nullptr) return;
    ViewTransform view = cam->View();
    for (size_t d = 0; d < m_live.size(); ++d) {
        if (!m_live[d]) continue;
        const Bullet& b = m_bullets[d];
        // The index needs no check: Spawn validated it and the style table does not shrink.
        const BulletStyle& style = m_styles[b.style];
        const Sprite* sprite = style.sprite.get();
        if (sprite == nullptr) continue;
        Vec2 size = sprite->size();
        // World size becomes pixels: a sprite 0.5 units wide at scale 2 and 100 pixels per unit is
        // drawn 100 pixels wide.
        size.x *= style.scale.x * view.pixelsPerUnit;
        size.y *= style.scale.y * view.pixelsPerUnit;
        // The camera's roll is subtracted so that bullets turn with the view: heading 180 under a
        // roll of 10 is drawn at 170.
        float degrees = (style.alignToHeading ? b.heading : 0.0f) - view.rollDegrees;
        // The position comes from the arrays because the record's copy may be stale; the heading
        // can come from the record, where Steer keeps it.
        renderer.DrawRotatedQuad(sprite->texture().get(), view.ToScreen({m_x[d], m_y[d]}), size, degrees, sprite->pivot(),
                                 sprite->uvRect(), style.color);
    }
}

}  // namespace sky
