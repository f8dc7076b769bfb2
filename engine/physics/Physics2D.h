#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace sky {

class Collider2D;

// Static front to the running engine's PhysicsWorld, for game code.
class Physics2D {
public:
    static constexpr int kAllLayers = -1;

    static RaycastHit2D Linecast(Vec2 start, Vec2 end, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layerMask = kAllLayers);
    static Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = kAllLayers);
    static Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static Vec2 gravity();
    static void SetGravity(Vec2 gravity);
    static void SyncTransforms();
    // The mask with the given layers set; out-of-range layers are logged and skipped.
    static int LayerMask(std::initializer_list<int> layers);
};

}  // namespace sky
