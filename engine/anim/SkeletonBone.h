#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace sky {

class SkeletonComponent;

// A bone found by name on a skeleton component; safe to keep across frames. Reads as invalid (and
// positions as zero) once the skeleton is gone or its data no longer has the bone.
class SkeletonBone {
public:
    SkeletonBone() = default;
    SkeletonBone(const SkeletonComponent* owner, std::string name);

    bool IsValid() const;
    const std::string& name() const { return m_name; }
    Vec3 worldPosition() const;
    Vec2 skeletonPosition() const;
    float worldRotation() const;  // degrees in skeleton space
    // Overrides the animation for the next pass (see SkeletonComponent::SetBoneLocalPosition).
    void SetLocalPosition(Vec2 local) const;

private:
    Ref<SkeletonComponent> m_owner;
    std::string m_name;
};

}  // namespace sky
