/*
 * Shortcuts on a transform that put up with a missing one: null is logged and nothing else
 * happens, otherwise the work goes to the transform or its game object.
 */
#include "game/collection/TransformExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Tovrin::Collection {

void TransformExtensions::SetScale(sky::Transform* transform, float s) {
    if (transform == nullptr) {
        sky::Log::Warning("TransformExtensions.SetScale: no transform");
        return;
    }
    transform->SetLocalScale({s, s, s});
}

void TransformExtensions::DestroyChildren(sky::Transform* transform) {
    if (transform == nullptr) {
        sky::Log::Warning("TransformExtensions.DestroyChildren: no transform");
        return;
    }
    // The transform's own object stays; only what hangs below it goes.
    transform->gameObject()->DestroyChildren();
}

}  // namespace Tovrin::Collection
