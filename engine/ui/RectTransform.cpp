/*
 * Keeps an anchored rectangle and its object's Transform in agreement. Setters first call Sync to
 * take in moves made directly on the Transform, then change a field, then write the local position
 * back through ApplyPosition or ApplyTree. Sizes are not stored: rect() derives them from the
 * parent's rectangle on each call. The shared state is m_written, the local position last seen or
 * written, which is how an outside move is recognised.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace sky {

namespace {
bool Finite(Vec2 v, const char* what, const Object* who) {
    // A rejected value leaves the old one in force; once stored, a NaN would reach the descendants
    // through rect().
    if (v.IsFinite()) return true;
    Log::Warning(Log::Format("RectTransform: non-finite %s ignored on '%s'", what, who->Name().c_str()), who);
    return false;
}
}  // namespace

void RectTransform::Awake() {
    if (gameObject() != nullptr) SetName(gameObject()->Name());
}

RectTransform* RectTransform::parentRect() const {
    Transform* t = transform();
    Transform* p = t != nullptr ? t->parent() : nullptr;
    // Only the immediate parent counts, so a plain Transform in between cuts the rectangle off
    // from those above it.
    return p != nullptr ? p->GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::Reference() const {
    RectTransform* p = parentRect();
    if (p == nullptr) return {};
    Rect pr = p->rect();
    Vec2 amin{pr.x + m_anchorMin.x * pr.width, pr.y + m_anchorMin.y * pr.height};
    Vec2 amax{pr.x + m_anchorMax.x * pr.width, pr.y + m_anchorMax.y * pr.height};
    // The pivot picks the point between the two anchors. For a 200 by 100 parent with a centred
    // pivot, both anchors at (0, 1) give (-100, 50).
    return {amin.x + (amax.x - amin.x) * m_pivot.x, amin.y + (amax.y - amin.y) * m_pivot.y};
}

// Const because getters call it too; the fields it updates are mutable.
void RectTransform::Sync() const {
    Transform* t = transform();
    if (t == nullptr) return;
    Vec2 local = t->localPosition().XY();
    const Transform* parent = t->parent();
    if (!m_synced || parent != m_syncedParent) {
        // First read, or a new parent: keep where the object is and derive the anchored position.
        m_anchoredPosition = local - Reference();
        m_syncedParent = parent;
        m_synced = true;
    } else if (local.x != m_written.x || local.y != m_written.y) {
        // Someone moved the Transform directly: from a written x of 10 to 15 adds 5 to the
        // anchored x.
        m_anchoredPosition += local - m_written;
    }
    m_written = local;
}

void RectTransform::ApplyPosition() {
    Transform* t = transform();
    if (t == nullptr) return;
    Vec2 p = Reference() + m_anchoredPosition;
    t->SetLocalPosition({p.x, p.y, t->localPosition().z});
    m_written = p;
}

void RectTransform::ApplyTree() {
    // Picks up outside moves before ApplyPosition overwrites the local position.
    Sync();
    ApplyPosition();
    Transform* t = transform();
    if (t == nullptr) return;
    int n = t->childCount();
    for (int i = 0; i < n; ++i) {
        Transform* c = t->GetChild(i);
        if (c == nullptr) continue;
        // The parent is applied before its children, and the walk does not go past a child without
        // a RectTransform.
        if (auto* rt = c->GetComponent<RectTransform>()) rt->ApplyTree();
    }
}

void RectTransform::ForceUpdateRectTransforms() { ApplyTree(); }

Vec2 RectTransform::anchoredPosition() const {
    Sync();
    return m_anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (!Finite(v, "anchored position", this)) return;
    Sync();
    m_anchoredPosition = v;
    // Children need no update: their reference point depends on this rectangle's size and pivot,
    // not on its position.
    ApplyPosition();
}

void RectTransform::SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition().y}); }
void RectTransform::SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition().x, y}); }

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, m_anchorMax); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(m_anchorMin, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (!Finite(min, "anchor", this) || !Finite(max, "anchor", this)) return;
    // Must come before the new anchors are stored, because a first Sync derives the anchored
    // position through Reference(), which reads them.
    Sync();
    m_anchorMin = min;
    m_anchorMax = max;
    ApplyTree();
}

void RectTransform::SetPivot(Vec2 v) {
    if (!Finite(v, "pivot", this)) return;
    Sync();
    m_pivot = v;
    ApplyTree();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (!Finite(v, "size", this)) return;
    Sync();
    m_sizeDelta = v;
    ApplyTree();
}

Vec2 RectTransform::offsetMin() const {
    Vec2 ap = anchoredPosition();
    return {ap.x - m_sizeDelta.x * m_pivot.x, ap.y - m_sizeDelta.y * m_pivot.y};
}

Vec2 RectTransform::offsetMax() const {
    Vec2 ap = anchoredPosition();
    return {ap.x + m_sizeDelta.x * (1.0f - m_pivot.x), ap.y + m_sizeDelta.y * (1.0f - m_pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
    if (!Finite(v, "offset", this)) return;
    Vec2 delta = v - offsetMin();
    Sync();
    m_sizeDelta -= delta;
    // Keeps the upper-right corner still. With width 100 and a centred pivot, moving the left edge
    // by 10 gives width 90 and shifts the pivot by 5, so the right edge stays put.
    m_anchoredPosition += Vec2{delta.x * (1.0f - m_pivot.x), delta.y * (1.0f - m_pivot.y)};
    ApplyTree();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    if (!Finite(v, "offset", this)) return;
    Vec2 delta = v - offsetMax();
    Sync();
    m_sizeDelta += delta;
    // The mirror case: the pivot moves by its own share of the growth, which keeps the lower-left
    // corner still.
    m_anchoredPosition += Vec2{delta.x * m_pivot.x, delta.y * m_pivot.y};
    ApplyTree();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    if (!Mathf::IsFinite(size)) {
        Log::Warning(Log::Format("RectTransform: non-finite size ignored on '%s'", Name().c_str()), gameObject());
        return;
    }
    RectTransform* p = parentRect();
    Vec2 parentSize = p != nullptr ? Vec2{p->rect().width, p->rect().height} : Vec2{};
    Vec2 sd = m_sizeDelta;
    if (axis == Axis::Horizontal) {
        // Subtracts what the anchors already contribute: under a 400-wide parent, anchors 0.25 to
        // 0.75 span 200, so a width of 300 needs a delta of 100.
        sd.x = size - parentSize.x * (m_anchorMax.x - m_anchorMin.x);
    } else {
        sd.y = size - parentSize.y * (m_anchorMax.y - m_anchorMin.y);
    }
    SetSizeDelta(sd);
}

void RectTransform::StretchToParent() {
    // Records the current parent; without this, the Sync inside ApplyTree could take the call for
    // a first read and replace the zero position.
    Sync();
    m_anchorMin = {0.0f, 0.0f};
    m_anchorMax = {1.0f, 1.0f};
    m_sizeDelta = {0.0f, 0.0f};
    m_anchoredPosition = {0.0f, 0.0f};
    ApplyTree();
}

// Recurses up through the parent rectangles without caching, so the cost grows with depth. Without
// a parent rectangle the size is simply m_sizeDelta.
Rect RectTransform::rect() const {
    RectTransform* p = parentRect();
    Vec2 size = m_sizeDelta;
    if (p != nullptr) {
        Rect pr = p->rect();
        size.x += (m_anchorMax.x - m_anchorMin.x) * pr.width;
        size.y += (m_anchorMax.y - m_anchorMin.y) * pr.height;
    }
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

void RectTransform::GetLocalCorners(Vec3 out[4]) const {
    Rect r = rect();
    out[0] = {r.x, r.y, 0.0f};
    out[1] = {r.x, r.YMax(), 0.0f};
    out[2] = {r.XMax(), r.YMax(), 0.0f};
    out[3] = {r.XMax(), r.y, 0.0f};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    GetLocalCorners(out);
    Transform* t = transform();
    if (t == nullptr) return;
    for (int i = 0; i < 4; ++i) out[i] = t->TransformPoint(out[i]);
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vec2 screenPoint, const Camera* camera,
                                                       Vec2& localOut) {
    if (rt == nullptr || rt->transform() == nullptr || !screenPoint.IsFinite()) return false;
    Vec3 world = camera != nullptr ? camera->ScreenToWorldPoint(Vec3(screenPoint.x, screenPoint.y, 0.0f))
                                   : Vec3(screenPoint.x, screenPoint.y, 0.0f);
    Vec3 local = rt->transform()->InverseTransformPoint(world);
    // On failure localOut is left untouched, so callers must check the result before using it.
    if (!local.IsFinite()) return false;
    localOut = local.XY();
    return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform* rt, Vec2 screenPoint, const Camera* camera) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rt, screenPoint, camera, local)) return false;
    return rt->rect().Contains(local);
}

}  // namespace sky
