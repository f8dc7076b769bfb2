/*
 * Works out the colour a UI element draws with, where it lies on screen and whether a point hits
 * it. Authored colour, state tint and context alpha stay separate until drawing, so none
 * overwrites another. Local points go through the transform and then the draw context, and hit
 * testing uses those same corners, so touches follow rotation and scale.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace sky {

namespace {
bool FiniteColor(Color c) {
    return Mathf::IsFinite(c.r) && Mathf::IsFinite(c.g) && Mathf::IsFinite(c.b) && Mathf::IsFinite(c.a);
}
}  // namespace

void Graphic::Awake() {
    if (gameObject() != nullptr && GetComponent<RectTransform>() == nullptr) gameObject()->AddComponent<RectTransform>();
}

void Graphic::SetColor(Color c) {
    // One bad channel rejects the whole colour and the old one stays; finite values outside 0..1
    // pass unclamped.
    if (!FiniteColor(c)) {
        Log::Warning("Graphic: non-finite colour ignored", gameObject());
        return;
    }
    m_color = c;
}

void Graphic::SetAlpha(float a) { SetColor(m_color.WithAlpha(a)); }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

Color Graphic::DrawColor(const UiDrawContext& ctx) const {
    Color c = m_color * m_stateTint;
    // Alphas multiply: 0.8 authored, 0.5 tint and 0.5 from the context give 0.2. The context
    // leaves r, g and b alone.
    c.a *= ctx.alpha;
    return c;
}

Vec2 Graphic::LocalToScreen(const UiDrawContext& ctx, Vec2 local) const {
    return ctx.ToScreen(transform()->TransformPoint(Vec3(local.x, local.y, 0.0f)));
}

void Graphic::ScreenCorners(const UiDrawContext& ctx, Vec2 out[4]) const {
    RectTransform* rt = rectTransform();
    Rect r = rt != nullptr ? rt->rect() : Rect{};
    out[0] = LocalToScreen(ctx, {r.x, r.y});
    out[1] = LocalToScreen(ctx, {r.XMax(), r.y});
    out[2] = LocalToScreen(ctx, {r.XMax(), r.YMax()});
    out[3] = LocalToScreen(ctx, {r.x, r.YMax()});
}

bool Graphic::HitTest(Vec2 p, const UiDrawContext& ctx) const {
    if (ctx.clipped && !ctx.clip.Contains(p)) return false;
    RectTransform* rt = rectTransform();
    if (rt == nullptr || rt->rect().width <= 0.0f || rt->rect().height <= 0.0f) return false;
    Vec2 c[4];
    ScreenCorners(ctx, c);
    // Inside a convex quad: the same side of every edge (either winding, so mirrored scales work).
    bool anyPos = false;
    bool anyNeg = false;
    // With corners (0,0), (10,0), (10,10), (0,10), the point (5,5) gets the same sign four times
    // and hits, while (15,5) gets opposite signs on the bottom and right edges and misses. A zero
    // sets neither flag, so a point on the border hits.
    for (int i = 0; i < 4; ++i) {
        float cross = Vec2::Cross(c[(i + 1) % 4] - c[i], p - c[i]);
        if (cross > 0.0f) anyPos = true;
        if (cross < 0.0f) anyNeg = true;
    }
    return !(anyPos && anyNeg);
}

}  // namespace sky
