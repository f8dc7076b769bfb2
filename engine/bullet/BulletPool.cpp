#include "engine/bullet/BulletPool.h"

#include <algorithm>
#include <cmath>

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

bool SpawnIsFinite(const BulletSpawn& s) {
    return s.position.IsFinite() && std::isfinite(s.angle) && std::isfinite(s.speed) &&
           std::isfinite(s.accelerationSpeed) && std::isfinite(s.accelerationTurn) &&
           std::isfinite(s.autoReleaseTime) && std::isfinite(s.radius) && std::isfinite(s.homingTurnSpeed) &&
           std::isfinite(s.waveRange) && std::isfinite(s.waveSpeed) && std::isfinite(s.preStep);
}

// Headings are kept near zero so single precision keeps its resolution on long-turning bullets.
float KeepAngleNear(float degrees) {
    if (degrees > 720.0f || degrees < -720.0f) return Mathf::Repeat(degrees, 360.0f);
    return degrees;
}

}  // namespace

BulletPool::BulletPool() {
    m_engine = Engine::Current();
    m_bullets.reserve(kInitialCapacity);
    m_slots.reserve(kInitialCapacity);
    m_freeSlots.reserve(kInitialCapacity);
    m_hits.reserve(kMaxTargets);
    m_delivering.reserve(kMaxTargets);
    m_targetScratch.reserve(kMaxTargets);
    m_styles.push_back(BulletStyle{});  // index 0: nothing drawn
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
    if (m_engine == nullptr || Engine::Current() != m_engine) return;
    m_engine->RemoveSystem(m_systemId);
    if (Renderer* r = Renderer::Find()) r->RemoveOverlayPass(m_drawPassId);
}

BulletPool& BulletPool::Get() { return Engine::Get().GetService<BulletPool>(); }

BulletPool* BulletPool::Find() {
    Engine* e = Engine::Current();
    return e == nullptr ? nullptr : e->FindService<BulletPool>();
}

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
    if (!m_freeSlots.empty()) {
        slotIndex = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        slotIndex = static_cast<uint32_t>(m_slots.size());
        m_slots.push_back(Slot{});
    }
    Slot& slot = m_slots[slotIndex];
    slot.live = true;
    slot.dense = static_cast<uint32_t>(m_bullets.size());

    Bullet b;
    b.position = spawn.position;
    b.angle = KeepAngleNear(spawn.angle);
    b.heading = b.angle;
    b.speed = spawn.speed;
    b.accelerationSpeed = spawn.accelerationSpeed;
    b.accelerationTurn = spawn.accelerationTurn;
    b.autoReleaseTime = spawn.autoReleaseTime;
    b.radius = std::max(0.0f, spawn.radius);
    b.homingTurnSpeed = spawn.homingTarget.IsNull() ? 0.0f : std::max(0.0f, spawn.homingTurnSpeed);
    b.homingTarget = spawn.homingTarget;
    b.waveRange = std::max(0.0f, spawn.waveRange);
    b.waveSpeed = spawn.waveSpeed;
    b.style = spawn.style < m_styles.size() ? spawn.style : 0;
    b.source = spawn.source;
    b.slot = slotIndex;
    b.live = true;
    UpdateVelocity(b);
    if (spawn.preStep > 0.0f) {
        b.position += b.velocity * spawn.preStep;
        b.age = spawn.preStep;
    }
    m_bullets.push_back(b);
    ++m_liveCount;
    ++m_spawnedTotal;
    return {slotIndex, slot.generation};
}

const Bullet* BulletPool::Lookup(BulletHandle bullet) const {
    if (bullet.index >= m_slots.size()) return nullptr;
    const Slot& slot = m_slots[bullet.index];
    if (!slot.live || slot.generation != bullet.generation) return nullptr;
    return &m_bullets[slot.dense];
}

Bullet* BulletPool::Lookup(BulletHandle bullet) {
    return const_cast<Bullet*>(static_cast<const BulletPool*>(this)->Lookup(bullet));
}

BulletHandle BulletPool::HandleOf(const Bullet& bullet) const {
    if (!bullet.live || bullet.slot >= m_slots.size()) return {};
    return {bullet.slot, m_slots[bullet.slot].generation};
}

bool BulletPool::Release(BulletHandle bullet) {
    Bullet* b = Lookup(bullet);
    if (b == nullptr) return false;
    ReleaseAt(*b);
    return true;
}

void BulletPool::ReleaseAt(Bullet& bullet) {
    Slot& slot = m_slots[bullet.slot];
    slot.live = false;
    if (++slot.generation == 0) slot.generation = 1;
    m_freeSlots.push_back(bullet.slot);
    bullet.live = false;
    bullet.homingTarget.Reset();
    bullet.source.Reset();
    --m_liveCount;
    ++m_releasedTotal;
    m_holes = true;
}

void BulletPool::ClearAll() {
    for (Bullet& b : m_bullets) {
        if (b.live) ReleaseAt(b);
    }
    Compact();
}

void BulletPool::Reserve(size_t bullets) {
    bullets = std::min(bullets, kMaxLiveBullets);
    m_bullets.reserve(bullets);
    m_slots.reserve(bullets);
    m_freeSlots.reserve(bullets);
}

void BulletPool::Compact() {
    size_t w = 0;
    for (size_t r = 0; r < m_bullets.size(); ++r) {
        if (!m_bullets[r].live) continue;
        if (w != r) m_bullets[w] = m_bullets[r];
        m_slots[m_bullets[w].slot].dense = static_cast<uint32_t>(w);
        ++w;
    }
    m_bullets.resize(w);
    m_holes = false;
}

int BulletPool::AddTarget(CircleCollider2D* collider) {
    if (collider == nullptr) {
        Log::Warning("bullets: no collider given as a hit target");
        return 0;
    }
    for (const Target& t : m_targets) {
        if (t.usesCollider && t.collider.get() == collider) return t.id;
    }
    Target t;
    t.collider = collider;
    t.usesCollider = true;
    return AddTargetEntry(std::move(t));
}

int BulletPool::AddTarget(Transform* transform, float radius) {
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
    if (m_targets.size() >= static_cast<size_t>(kMaxTargets)) {
        Log::Warning(Log::Format("bullets: at most %d hit targets; this one is ignored", kMaxTargets));
        return 0;
    }
    uint32_t bit = 1;
    while ((m_usedBits & bit) != 0) bit <<= 1;
    m_usedBits |= bit;
    // A bit last used by a removed target must not read as "already touching" for the new one.
    for (Bullet& b : m_bullets) b.touching &= ~bit;
    target.bit = bit;
    target.id = m_nextTargetId++;
    m_targets.push_back(std::move(target));
    return m_targets.back().id;
}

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
    m_handlerBound = owner != nullptr;
    m_handler = std::move(handler);
}

void BulletPool::SetViewMargin(float margin) {
    if (!std::isfinite(margin)) {
        Log::Warning("bullets: a non-finite view margin was refused");
        return;
    }
    m_viewMargin = margin;
}

uint16_t BulletPool::InternStyle(const BulletStyle& style) {
    for (size_t i = 0; i < m_styles.size(); ++i) {
        if (m_styles[i].SameLook(style)) return static_cast<uint16_t>(i);
    }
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
            c.radius = col->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
        } else {
            Transform* tr = t.transform.get();
            if (tr == nullptr) {
                dead = true;
                continue;
            }
            if (!tr->gameObject()->activeInHierarchy()) continue;
            c.center = tr->position().XY();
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
        for (TargetCircle& c : m_targetScratch) {
            if (c.target == i) c.target = w;
        }
        if (w != i) m_targets[w] = std::move(t);
        ++w;
    }
    m_targets.resize(w);
}

void BulletPool::UpdateVelocity(Bullet& b) {
    float r = b.heading * Mathf::kDeg2Rad;
    b.velocity = {-std::sin(r) * b.speed, std::cos(r) * b.speed};
}

void BulletPool::Step(float deltaTime) {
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
    const TargetCircle* targets = m_targetScratch.data();
    const size_t targetCount = m_targetScratch.size();

    for (Bullet& b : m_bullets) {
        if (!b.live) continue;
        b.age += dt;
        if (b.autoReleaseTime > 0.0f && b.age >= b.autoReleaseTime) {
            ReleaseAt(b);
            continue;
        }
        bool steer = false;
        if (b.homingTurnSpeed > 0.0f) {
            if (Transform* t = b.homingTarget.get()) {
                float want = BulletAim::AimAngle(b.position, t->position().XY());
                b.angle = Mathf::MoveTowardsAngle(b.angle, want, b.homingTurnSpeed * dt);
                steer = true;
            }
        }
        if (b.accelerationTurn != 0.0f) {
            b.angle = KeepAngleNear(b.angle + b.accelerationTurn * dt);
            steer = true;
        }
        if (b.accelerationSpeed != 0.0f) {
            b.speed += b.accelerationSpeed * dt;
            steer = true;
        }
        if (b.waveRange > 0.0f) {
            b.heading = b.angle + b.waveRange * Mathf::SinDeg(b.waveSpeed * b.age);
            UpdateVelocity(b);
        } else if (steer) {
            b.heading = b.angle;
            UpdateVelocity(b);
        }
        b.position.x += b.velocity.x * dt;
        b.position.y += b.velocity.y * dt;
        if (hasView && (b.position.x < minX || b.position.x > maxX || b.position.y < minY || b.position.y > maxY)) {
            ReleaseAt(b);
            continue;
        }
        if (targetCount == 0) continue;
        uint32_t touching = 0;
        for (size_t i = 0; i < targetCount; ++i) {
            float dx = b.position.x - targets[i].center.x;
            float dy = b.position.y - targets[i].center.y;
            float rr = b.radius + targets[i].radius;
            if (dx * dx + dy * dy <= rr * rr) touching |= targets[i].bit;
        }
        uint32_t fresh = touching & ~b.touching;
        b.touching = touching;
        if (fresh == 0) continue;
        for (size_t i = 0; i < targetCount; ++i) {
            if ((fresh & targets[i].bit) == 0) continue;
            const Target& t = m_targets[targets[i].target];
            BulletHit hit;
            hit.bullet = {b.slot, m_slots[b.slot].generation};
            hit.position = b.position;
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
    if (m_holes) Compact();
    DeliverHits();
}

void BulletPool::DeliverHits() {
    if (m_hits.empty()) return;
    m_delivering.assign(m_hits.begin(), m_hits.end());
    m_hits.clear();
    // The handler may replace itself; this call keeps the one the pass started with.
    ContactHandler handler = m_handler;
    Ref<Object> owner = m_handlerOwner;
    bool bound = m_handlerBound;
    for (size_t i = 0; i < m_delivering.size(); ++i) {
        BulletHit hit = m_delivering[i];
        if (!IsLive(hit.bullet)) continue;  // released by an earlier handler (a clear, a release)
        if (handler && (!bound || owner.get() != nullptr)) handler(hit);
        if (m_releaseOnHit) Release(hit.bullet);
    }
    m_delivering.clear();
}

void BulletPool::Draw(Renderer& renderer) {
    if (m_liveCount == 0 || !renderer.backend().draws()) return;
    Camera* cam = Camera::main();
    if (cam == nullptr) return;
    ViewTransform view = cam->View();
    for (const Bullet& b : m_bullets) {
        if (!b.live) continue;
        const BulletStyle& style = m_styles[b.style];
        const Sprite* sprite = style.sprite.get();
        if (sprite == nullptr) continue;
        Vec2 size = sprite->size();
        size.x *= style.scale.x * view.pixelsPerUnit;
        size.y *= style.scale.y * view.pixelsPerUnit;
        float degrees = (style.alignToHeading ? b.heading : 0.0f) - view.rollDegrees;
        renderer.DrawRotatedQuad(sprite->texture().get(), view.ToScreen(b.position), size, degrees, sprite->pivot(),
                                 sprite->uvRect(), style.color);
    }
}

}  // namespace sky
