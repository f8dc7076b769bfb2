#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace sky {

// Placement of a game object and its place in the hierarchy. Child order is insertion order and
// changes only by re-parenting or the sibling-index calls. World values are cached and refreshed
// lazily, so a read after a parent's write is always current.
class Transform : public Component {
public:
    Transform() { m_receivesUpdates = false; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 local);

    Quat rotation() const;
    void SetRotation(Quat world);
    Quat localRotation() const { return m_localRotation; }
    void SetLocalRotation(Quat local);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    Vec3 localEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

    Vec3 localScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s);
    Vec3 lossyScale() const;

    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const {
        Refresh();
        return InverseWorldRotation() * world;
    }
    void Translate(Vec3 delta) { SetPosition(position() + delta); }
    void Rotate(Vec3 eulerDelta) { SetLocalRotation(m_localRotation * Quat::Euler(eulerDelta)); }
    void RotateAround(Vec3 worldPoint, Vec3 axis, float degrees);

    // Hierarchy.
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;  // null (and a log line) when out of range
    Transform* GetChildFromEnd(int indexFromEnd) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* Find(const std::string& childName) const;  // direct children; "a/b" paths allowed
    bool IsChildOf(const Transform* other) const;         // true for itself too
    Transform* root() const;
    std::vector<Transform*> Children() const;

private:
    friend class GameObject;
    void MarkDirty();
    void Refresh() const;
    // Quat::Inverse of the world rotation, kept until the world rotation changes: every write of a
    // child's world position goes through its parent's.
    const Quat& InverseWorldRotation() const {
        if (m_inverseStale) {
            m_worldRotationInverse = Quat::Inverse(m_worldRotation);
            m_inverseStale = false;
        }
        return m_worldRotationInverse;
    }

    Vec3 m_localPosition;
    Quat m_localRotation;
    Vec3 m_localScale{1.0f, 1.0f, 1.0f};
    // The parent object's transform, kept by GameObject as it re-parents, so a write or read here
    // does not have to go through the objects.
    Transform* m_parentTransform = nullptr;

    mutable bool m_dirty = true;
    mutable Vec3 m_worldPosition;
    mutable Quat m_worldRotation;
    mutable Vec3 m_worldScale{1.0f, 1.0f, 1.0f};
    mutable bool m_inverseStale = true;
    mutable Quat m_worldRotationInverse;
};

}  // namespace sky
