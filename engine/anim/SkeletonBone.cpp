/*
 * Resolves the bone by name through its owner on each query, so it follows a change of skeleton
 * data. With the owner or bone gone, queries give zero values and SetLocalPosition does nothing.
 */
#include "engine/anim/SkeletonBone.h"

#include "engine/anim/SkeletonComponent.h"

namespace sky {

SkeletonBone::SkeletonBone(const SkeletonComponent* owner, std::string name) : m_owner(owner), m_name(std::move(name)) {}

bool SkeletonBone::IsValid() const {
    SkeletonComponent* s = m_owner.get();
    return s != nullptr && s->HasBone(m_name);
}

Vec3 SkeletonBone::worldPosition() const { return IsValid() ? m_owner->BoneWorldPosition(m_name) : Vec3(); }

Vec2 SkeletonBone::skeletonPosition() const { return IsValid() ? m_owner->BoneSkeletonPosition(m_name) : Vec2(); }

float SkeletonBone::worldRotation() const { return IsValid() ? m_owner->BoneWorldRotation(m_name) : 0.0f; }

void SkeletonBone::SetLocalPosition(Vec2 local) const {
    if (IsValid()) m_owner->SetBoneLocalPosition(m_name, local);
}

}  // namespace sky
