/*
 * Holds an object's placement relative to its parent and works out the world placement only when
 * it is needed. Setters store local values and mark the object and its descendants dirty; a world
 * read refreshes the ancestors first, then combines their result with the local values. World
 * setters convert into the parent's space and go through the local setters. The hierarchy calls
 * work on the GameObject tree, where a parent owns its children, and SetParent moves that
 * ownership.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace sky {

namespace {
bool Finite(Vec3 v) { return v.IsFinite(); }
bool Finite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
}  // namespace

// Keeps the rule that no clean node sits below a dirty one, which lets the walk stop early.
// Refresh keeps it from the other side by cleaning the ancestors first.
void Transform::MarkDirty() {
    if (m_dirty) return;  // a dirty node's subtree is dirty already
    m_dirty = true;
    for (const auto& child : gameObject()->m_children) child->m_transform->MarkDirty();
}

void Transform::Refresh() const {
    if (!m_dirty) return;
    const Transform* p = m_parentTransform;
    if (p == nullptr) {
        m_worldPosition = m_localPosition;
        m_worldRotation = m_localRotation;
        m_worldScale = m_localScale;
    } else {
        p->Refresh();
        // Scale, then rotate, then move: with an unrotated parent at x = 10 and scale 2, local x =
        // 3 lands at 10 + 2 * 3 = 16.
        m_worldPosition = p->m_worldPosition + p->m_worldRotation * Vec3::Scale(p->m_worldScale, m_localPosition);
        m_worldRotation = p->m_worldRotation * m_localRotation;
        // Scales multiply per axis, so the skew of a rotated child under an uneven scale is not
        // represented.
        m_worldScale = Vec3::Scale(p->m_worldScale, m_localScale);
    }
    m_inverseStale = true;
    m_dirty = false;
}

Vec3 Transform::position() const {
    Refresh();
    return m_worldPosition;
}

void Transform::SetPosition(Vec3 world) {
    if (!Finite(world)) {
        Log::Warning("Transform::SetPosition ignored a non-finite value", gameObject());
        return;
    }
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetLocalPosition(Vec3 local) {
    if (!Finite(local)) {
        Log::Warning("Transform::SetLocalPosition ignored a non-finite value", gameObject());
        return;
    }
    m_localPosition = local;
    MarkDirty();
}

Quat Transform::rotation() const {
    Refresh();
    return m_worldRotation;
}

// A non-finite rotation stays non-finite through the product with the parent's inverse, so
// SetLocalRotation refuses it on both paths.
void Transform::SetRotation(Quat world) {
    Transform* p = parent();
    if (p == nullptr) {
        SetLocalRotation(world);
        return;
    }
    p->Refresh();
    SetLocalRotation(p->InverseWorldRotation() * world);
}

void Transform::SetLocalRotation(Quat local) {
    if (!Finite(local)) {
        Log::Warning("Transform::SetLocalRotation ignored a non-finite value", gameObject());
        return;
    }
    m_localRotation = local.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    if (!Finite(s)) {
        Log::Warning("Transform::SetLocalScale ignored a non-finite value", gameObject());
        return;
    }
    m_localScale = s;
    MarkDirty();
}

Vec3 Transform::lossyScale() const {
    Refresh();
    return m_worldScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Refresh();
    return m_worldPosition + m_worldRotation * Vec3::Scale(m_worldScale, local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Refresh();
    Vec3 v = InverseWorldRotation() * (world - m_worldPosition);
    // An axis of zero scale cannot be inverted and gives 0 instead of infinity or NaN; at scale 2
    // an offset of 6 gives 3.
    auto div = [](float a, float s) { return s == 0.0f ? 0.0f : a / s; };
    return {div(v.x, m_worldScale.x), div(v.y, m_worldScale.y), div(v.z, m_worldScale.z)};
}

void Transform::RotateAround(Vec3 worldPoint, Vec3 axis, float degrees) {
    Quat q = Quat::AngleAxis(degrees, axis);
    Vec3 offset = position() - worldPoint;
    SetPosition(worldPoint + q * offset);
    SetRotation(q * rotation());
}

Transform* Transform::parent() const { return m_parentTransform; }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = gameObject();
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    if (self == nullptr) return;
    // IsChildOf counts an object as its own child, so this also refuses parenting an object to
    // itself. Either case would close a loop in the parent chain.
    if (target != nullptr && newParent->IsChildOf(this)) {
        Log::Warning("Transform::SetParent refused: the new parent is inside this object", self);
        return;
    }
    if (target == self->m_parent) return;
    // World values have to be taken while the old parent still applies.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    std::unique_ptr<GameObject> owned = self->DetachFromOwner();
    if (!owned) return;
    self->AttachTo(target, std::move(owned));
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Transform* p = parent();
        if (p != nullptr) {
            Vec3 ps = p->lossyScale();
            auto div = [](float a, float s) { return s == 0.0f ? 0.0f : a / s; };
            // World scale 6 under a parent of scale 2 becomes local scale 3.
            SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
        } else {
            SetLocalScale(ws);
        }
    }
    // Needed when worldPositionStays is false: no setter has run here, and the cached world values
    // came from the old parent.
    MarkDirty();
    // Done last, so callbacks caused by the new parent's active state find the object already
    // placed.
    self->RefreshHierarchyState();
}

int Transform::childCount() const { return static_cast<int>(gameObject()->m_children.size()); }

Transform* Transform::GetChild(int index) const {
    const auto& ch = gameObject()->m_children;
    if (index < 0 || index >= static_cast<int>(ch.size())) {
        Log::Warning(Log::Format("Transform::GetChild(%d) out of range (%zu children)", index, ch.size()),
                     gameObject());
        return nullptr;
    }
    return ch[static_cast<size_t>(index)]->m_transform;
}

// Index 0 is the last child: with 5 children, 1 gives GetChild(3). Values out of range get
// GetChild's warning and null.
Transform* Transform::GetChildFromEnd(int indexFromEnd) const { return GetChild(childCount() - 1 - indexFromEnd); }

int Transform::GetSiblingIndex() const {
    GameObject* self = gameObject();
    const std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (self->m_parent) list = &self->m_parent->m_children;
    if (list == nullptr) return 0;
    for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == self) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* self = gameObject();
    if (self->m_parent == nullptr) return;
    auto& list = self->m_parent->m_children;
    int from = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == index) return;
    Engine::NoteUpdateOrderChange();
    // The pointer is moved out first, so erasing the slot does not destroy the object. The index
    // is the final position in both directions: moving A to 2 in A B C D leaves B C D, then gives
    // B C A D.
    auto owned = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(owned));
}

// Relies on the clamp in SetSiblingIndex to bring the huge index down to the last slot.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Follows a path such as a/b/c one name at a time. The first child with a matching name decides:
// if the rest is not found below it, a later sibling of the same name is not tried.
Transform* Transform::Find(const std::string& childName) const {
    size_t slash = childName.find('/');
    std::string head = childName.substr(0, slash);
    for (const auto& child : gameObject()->m_children) {
        if (child->Name() == head) {
            if (slash == std::string::npos) return child->m_transform;
            return child->m_transform->Find(childName.substr(slash + 1));
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
    if (other == nullptr) return false;
    for (const GameObject* g = gameObject(); g != nullptr; g = g->m_parent) {
        if (g->m_transform == other) return true;
    }
    return false;
}

Transform* Transform::root() const {
    const GameObject* g = gameObject();
    while (g->m_parent) g = g->m_parent;
    return g->m_transform;
}

std::vector<Transform*> Transform::Children() const {
    std::vector<Transform*> out;
    for (const auto& child : gameObject()->m_children) out.push_back(child->m_transform);
    return out;
}

}  // namespace sky
