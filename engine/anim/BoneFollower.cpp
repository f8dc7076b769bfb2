/*
 * Copies a named bone's world position to the object, once when the target is set and again on
 * each Follow.
 */
#include "engine/anim/BoneFollower.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Transform.h"

namespace sky {

BoneFollower::BoneFollower() {
    m_receivesUpdates = false;
    AnimationSystem::Get().Register(this);
}

void BoneFollower::SetTarget(const SkeletonComponent* skeleton, std::string boneName) {
    m_skeleton = skeleton;
    m_bone = std::move(boneName);
    Follow();
}

void BoneFollower::Follow() {
    if (!isActiveAndEnabled() || m_bone.empty()) return;
    SkeletonComponent* s = m_skeleton.get();
    // Tested first because BoneWorldPosition answers with the skeleton object's own position for a
    // missing bone.
    if (s == nullptr || !s->HasBone(m_bone)) return;
    Vec3 p = s->BoneWorldPosition(m_bone);
    if (!m_followZ) p.z = transform()->position().z;
    transform()->SetPosition(p);
}

}  // namespace sky
