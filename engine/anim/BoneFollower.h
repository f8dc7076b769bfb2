#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace sky {

class SkeletonComponent;

// Puts its object on a skeleton's bone every animation pass (hand anchors, muzzle points). The
// object keeps its own z unless told to follow it too.
class BoneFollower : public Behaviour {
public:
    BoneFollower();

    void SetTarget(const SkeletonComponent* skeleton, std::string boneName);
    const std::string& boneName() const { return m_bone; }
    void SetFollowZ(bool follow) { m_followZ = follow; }
    void Follow();

private:
    Ref<SkeletonComponent> m_skeleton;
    std::string m_bone;
    bool m_followZ = false;
};

}  // namespace sky
