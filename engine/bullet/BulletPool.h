#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/bullet/Bullet.h"
#include "engine/bullet/BulletHandle.h"
#include "engine/bullet/BulletStyle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"

namespace sky {

class Camera;
class Renderer;

// Everything a shot hands over to start one bullet.
struct BulletSpawn {
    Vec2 position;
    float angle = 180.0f;
    float speed = 0.0f;
    float accelerationSpeed = 0.0f;
    float accelerationTurn = 0.0f;
    float autoReleaseTime = 0.0f;  // <= 0: the bullet lives until it leaves the view or hits
    float radius = 0.1f;
    float homingTurnSpeed = 0.0f;
    Ref<Transform> homingTarget;
    float waveRange = 0.0f;
    float waveSpeed = 0.0f;
    uint16_t style = 0;
    Ref<Object> source;  // the shot firing it
    // Scaled seconds the bullet has already flown when it appears (a bullet due between two steps
    // starts where it would be by now instead of bunching up with the next one).
    float preStep = 0.0f;
};

// A bullet touching a registered target, reported after the step pass.
struct BulletHit {
    BulletHandle bullet;
    Vec2 position;
    Ref<Object> source;  // the shot that fired the bullet
    int targetId = 0;
    Ref<GameObject> target;
    Ref<CircleCollider2D> collider;  // null for a target registered as a plain circle
};

// The bullets of every shot: plain data in one pool, stepped once per frame on scaled time after
// the physics step, tested against the registered target circles in the same pass, released when
// they leave the camera's view plus a margin, on a hit, on their auto-release time or on demand,
// and drawn in one batch over the world. Storage grows only when more bullets live at once than
// ever before; released slots are reused.
class BulletPool : public EngineService {
public:
    static constexpr size_t kInitialCapacity = 2048;
    static constexpr size_t kMaxLiveBullets = 50000;
    static constexpr int kMaxTargets = 32;
    static constexpr float kDefaultViewMargin = 1.0f;
    static constexpr int kStepOrder = 100;       // after the physics world in the physics phase
    static constexpr int kDrawPassOrder = -100;  // over the world, under the UI canvases

    using ContactHandler = std::function<void(const BulletHit&)>;

    BulletPool();
    ~BulletPool() override;
    BulletPool(const BulletPool&) = delete;
    BulletPool& operator=(const BulletPool&) = delete;

    static BulletPool& Get();
    static BulletPool* Find();  // null when no engine or no bullet was ever fired

    // A new live bullet; an empty handle (logged once) when the pool is full or the numbers are
    // not finite.
    BulletHandle Spawn(const BulletSpawn& spawn);
    // Back to the pool; false for a handle that no longer names a live bullet.
    bool Release(BulletHandle bullet);
    // Every bullet back to the pool (the fighter or a boss died).
    void ClearAll();

    bool IsLive(BulletHandle bullet) const { return DenseOf(bullet) != kNoBullet; }
    // A read-only view of a live bullet, current as of now (null once it was released). Bullets
    // change only through the pool.
    const Bullet* Lookup(BulletHandle bullet) const;
    size_t LiveCount() const { return m_liveCount; }
    // Bullets the storage holds without growing.
    size_t Capacity() const { return m_bullets.capacity(); }
    size_t SlotCount() const { return m_slots.size(); }
    void Reserve(size_t bullets);

    // Live bullets in firing order.
    template <class Fn>
    void ForEachLive(Fn&& fn) const {
        for (size_t d = 0; d < m_live.size(); ++d) {
            if (!m_live[d]) continue;
            const Bullet& b = Synced(d);
            fn(b, HandleOf(b));
        }
    }
    BulletHandle HandleOf(const Bullet& bullet) const;

    // Hit targets: a circle collider (its world centre and scaled radius, while it is enabled on an
    // active object) or a plain circle about a transform. Returns an id for RemoveTarget, or 0.
    int AddTarget(CircleCollider2D* collider);
    int AddTarget(Transform* transform, float radius);
    void RemoveTarget(int id);
    size_t TargetCount() const { return m_targets.size(); }

    // The game's rule for a bullet touching a target. Called after the step pass, bound to an owner
    // (skipped once the owner is gone). A bullet is reported once when it starts touching a target.
    void SetContactHandler(const Object* owner, ContactHandler handler);
    // Whether a bullet goes back to the pool once its hit was reported (on by default).
    void SetReleaseOnHit(bool release) { m_releaseOnHit = release; }
    bool releaseOnHit() const { return m_releaseOnHit; }

    // How far outside the camera's view a bullet may fly before it is released (world units).
    void SetViewMargin(float margin);
    float viewMargin() const { return m_viewMargin; }

    // Looks are shared by index so a bullet stays small; the same look gives the same index.
    uint16_t InternStyle(const BulletStyle& style);
    const BulletStyle& StyleAt(uint16_t index) const;

    // One pass over every live bullet: motion, auto-release, leaving the view, hits; then the hits
    // are reported. Run by the engine every step with the scaled delta; time scale 0 freezes it.
    void Step(float deltaTime);

    uint64_t spawnedTotal() const { return m_spawnedTotal; }
    uint64_t releasedTotal() const { return m_releasedTotal; }

private:
    struct Slot {
        uint32_t generation = 1;
        uint32_t dense = 0;
        bool live = false;
    };
    struct Target {
        int id = 0;
        Ref<CircleCollider2D> collider;
        Ref<Transform> transform;
        float radius = 0.0f;
        uint32_t bit = 0;
        bool usesCollider = false;
    };
    struct TargetCircle {
        Vec2 center;
        float radius = 0.0f;
        uint32_t bit = 0;
        size_t target = 0;  // index into m_targets
    };

    static constexpr size_t kNoBullet = static_cast<size_t>(-1);

    size_t DenseOf(BulletHandle bullet) const;
    // The record with the moving parts copied in from the step's arrays.
    const Bullet& Synced(size_t dense) const;
    int AddTargetEntry(Target target);
    void ReleaseAt(size_t dense);
    void Steer(float dt);
    void Compact();
    void ResolveTargets();
    void DeliverHits();
    void Draw(Renderer& renderer);
    static void UpdateVelocity(Bullet& b);
    static bool IsSteered(const Bullet& b);

    Engine* m_engine = nullptr;
    // Live bullets in firing order, with holes until the next compaction. What every step moves and
    // tests sits in plain arrays the compiler can vectorise (one entry per bullet, in the same
    // order); the record keeps the rest, and its copies of those fields are refreshed when read.
    mutable std::vector<Bullet> m_bullets;
    std::vector<float> m_x, m_y, m_vx, m_vy, m_age, m_autoRelease, m_radius;
    std::vector<uint32_t> m_touching;
    std::vector<uint32_t> m_live;  // 1 or 0, as wide as the numbers beside it for the vector passes
    std::vector<uint32_t> m_steered;  // bullets that turn, home, wave or change speed, in firing order
    // Per-step scratch, one entry per bullet.
    std::vector<uint32_t> m_hitNow, m_fresh, m_flags;
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_freeSlots;
    size_t m_liveCount = 0;
    bool m_holes = false;
    size_t m_holeCount = 0;
    std::vector<Target> m_targets;
    std::vector<TargetCircle> m_targetScratch;
    int m_nextTargetId = 1;
    uint32_t m_usedBits = 0;
    std::vector<BulletHit> m_hits;
    std::vector<BulletHit> m_delivering;
    Ref<Object> m_handlerOwner;
    bool m_handlerBound = false;
    ContactHandler m_handler;
    bool m_releaseOnHit = true;
    float m_viewMargin = kDefaultViewMargin;
    std::vector<BulletStyle> m_styles;
    int m_systemId = 0;
    int m_drawPassId = 0;
    uint64_t m_spawnedTotal = 0;
    uint64_t m_releasedTotal = 0;
    bool m_fullLogged = false;
    bool m_badSpawnLogged = false;
};

}  // namespace sky
