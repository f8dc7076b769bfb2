/*
 * Forwards physics queries and settings to the running engine's PhysicsWorld, looked up on each
 * call, so no state is kept here.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace sky {

namespace {
PhysicsWorld& World() { return Engine::Get().GetService<PhysicsWorld>(); }
}  // namespace

RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, int layerMask) { return World().Linecast(start, end, layerMask); }

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, int layerMask) {
    return World().OverlapCircleAll(center, radius, layerMask);
}

// With several hits the world picks the collider with the lowest slot index, not the nearest one.
Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, int layerMask) {
    return World().OverlapCircle(center, radius, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) { return World().OverlapPoint(point, layerMask); }

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    World().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) { return World().GetIgnoreLayerCollision(layerA, layerB); }

Vec2 Physics2D::gravity() { return World().gravity(); }

void Physics2D::SetGravity(Vec2 gravity) { World().SetGravity(gravity); }

// Every step syncs first; call this when a query must see objects moved since then.
void Physics2D::SyncTransforms() { World().SyncTransforms(); }

int Physics2D::LayerMask(std::initializer_list<int> layers) {
    uint32_t mask = 0;
    for (int layer : layers) {
        if (layer < 0 || layer > 31) {
            Log::Warning(Log::Format("Physics2D::LayerMask: layer %d is not in 0..31", layer));
            continue;
        }
        // Layers 0 and 3 give 1 | 8 = 9. The shift is unsigned so that layer 31 is well defined,
        // and an empty list gives 0, which matches no layer.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace sky
