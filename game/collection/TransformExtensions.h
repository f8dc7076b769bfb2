#pragma once

namespace sky {
class Transform;
}

namespace Tovrin::Collection {

// Small helpers on transforms.
class TransformExtensions {
public:
    // Uniform local scale (s, s, s).
    static void SetScale(sky::Transform* transform, float s);
    // Destroys every direct child (at the end of the frame); the children are collected first, so
    // the list is not walked while it changes.
    static void DestroyChildren(sky::Transform* transform);
};

}  // namespace Tovrin::Collection
