/*
 * Moves a content rectangle inside a view by dragging, coasting and springing back, and reports
 * the scroll position in normalised form. The drag handlers write the content's position, while
 * LateUpdate moves it between drags, measures the drag speed and raises the change event. Limits
 * come from CalculateOffset, which compares the view and content boxes in the viewport's local
 * space. Position writes end in SetContentPosition, which holds back a locked axis. A scroll bar
 * is tied in both directions, so its updates from here must stay silent.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace sky {

namespace {
// Below this speed (canvas units per second) coasting stops.
constexpr float kStopSpeed = 1.0f;

float SmoothTowards(float current, float target, float& velocity, float smoothTime, float dt) {
    // A critically damped spring (the usual smooth-damp).
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    return target + (change + temp) * e;
}
}  // namespace

RectTransform* ScrollRect::content() const { return m_content.get(); }
void ScrollRect::SetContent(RectTransform* content) { m_content = content; }

RectTransform* ScrollRect::viewport() const {
    RectTransform* v = m_viewport.get();
    return v != nullptr ? v : GetComponent<RectTransform>();
}
void ScrollRect::SetViewport(RectTransform* viewport) { m_viewport = viewport; }

void ScrollRect::SetElasticity(float e) {
    // This is the smoothing time of the spring back; 0 is accepted because SmoothTowards raises it
    // to 0.0001 before dividing.
    if (Mathf::IsFinite(e) && e >= 0.0f) m_elasticity = e;
}

void ScrollRect::SetDecelerationRate(float r) {
    if (Mathf::IsFinite(r)) m_deceleration = Mathf::Clamp01(r);
}

void ScrollRect::SetVelocity(Vec2 v) {
    if (v.IsFinite()) m_velocity = v;
}

void ScrollRect::SetVerticalScrollbar(Slider* bar) {
    // Without this the replaced bar would go on scrolling the view.
    if (Slider* old = m_verticalBar.get()) old->onValueChanged().RemoveListener(m_barListener);
    m_verticalBar = bar;
    if (bar == nullptr) return;
    // The range is set before the listener is added, since SetRange can notify and would then
    // scroll the content.
    bar->SetRange(0.0f, 1.0f);
    Ref<ScrollRect> self(this);
    m_barListener = bar->onValueChanged().AddListener(this, [self](float v) {
        if (ScrollRect* s = self.get()) s->SetVerticalNormalizedPosition(v);
    });
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* v = viewport();
    if (v == nullptr) return {};
    Rect r = v->rect();
    return {{r.x, r.y}, {r.XMax(), r.YMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = m_content.get();
    RectTransform* v = viewport();
    if (c == nullptr || v == nullptr) return {};
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    Bounds b;
    for (int i = 0; i < 4; ++i) {
        // The corners are brought into the viewport's space so they compare directly with
        // ViewBounds; taking all four keeps the box right when the content is rotated.
        Vec2 p = v->transform()->InverseTransformPoint(corners[i]).XY();
        if (i == 0) {
            b.min = b.max = p;
        } else {
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
        }
    }
    return b;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (m_movement == MovementType::Unrestricted || m_content.get() == nullptr) return offset;
    Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    RectTransform* c = m_content.get();
    // Content smaller than the view is pinned where its pivot says, as if it filled the view.
    Vec2 excess = view.size() - content.size();
    // With a view of 0..100, content of 40..100 and a pivot of 1, the excess of 40 goes below and
    // the box becomes 0..100, which needs no offset.
    if (excess.x > 0.0f) {
        content.min.x -= excess.x * c->pivot().x;
        content.max.x += excess.x * (1.0f - c->pivot().x);
    }
    if (excess.y > 0.0f) {
        content.min.y -= excess.y * c->pivot().y;
        content.max.y += excess.y * (1.0f - c->pivot().y);
    }
    auto axis = [&](float cmin, float cmax, float vmin, float vmax, float d) {
        cmin += d;
        cmax += d;
        // After the padding the box is at least as large as the view, so a gap can open at one end
        // only. Content starting at 5 in a view starting at 0 gives -5.
        if (cmin > vmin) return vmin - cmin;
        if (cmax < vmax) return vmax - cmax;
        return 0.0f;
    };
    if (m_horizontal) offset.x = axis(content.min.x, content.max.x, view.min.x, view.max.x, delta.x);
    if (m_vertical) offset.y = axis(content.min.y, content.max.y, view.min.y, view.max.y, delta.y);
    return offset;
}

float ScrollRect::NormalizedPosition(int axis) const {
    if (m_content.get() == nullptr) return 0.0f;
    Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    float contentSize = axis == 0 ? content.size().x : content.size().y;
    float viewSize = axis == 0 ? view.size().x : view.size().y;
    float room = contentSize - viewSize;
    if (!(room > 0.0f)) return 0.0f;
    float viewMin = axis == 0 ? view.min.x : view.min.y;
    float contentMin = axis == 0 ? content.min.x : content.min.y;
    // A view of 0..100 over content of -50..250 has room 200 and reads 0.25. Stretched past an
    // edge, the result leaves 0..1.
    return (viewMin - contentMin) / room;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = m_content.get();
    if (c == nullptr) return;
    if (!Mathf::IsFinite(value)) {
        Log::Warning("ScrollRect: non-finite normalised position ignored", gameObject());
        return;
    }
    Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    float contentSize = axis == 0 ? content.size().x : content.size().y;
    float viewSize = axis == 0 ? view.size().x : view.size().y;
    float room = contentSize - viewSize;
    if (!(room > 0.0f)) return;
    float viewMin = axis == 0 ? view.min.x : view.min.y;
    float contentMin = axis == 0 ? content.min.x : content.min.y;
    // Inverse of NormalizedPosition: 0.5 in that example wants the content to start at -100, so
    // from -50 it moves by -50. The value is not clamped, and the change event waits for
    // LateUpdate.
    float delta = (viewMin - value * room) - contentMin;
    Vec2 pos = c->anchoredPosition();
    if (axis == 0) {
        pos.x += delta;
    } else {
        pos.y += delta;
    }
    SetContentPosition(pos);
}

void ScrollRect::SetContentPosition(Vec2 pos) {
    RectTransform* c = m_content.get();
    if (c == nullptr) return;
    Vec2 cur = c->anchoredPosition();
    if (!m_horizontal) pos.x = cur.x;
    if (!m_vertical) pos.y = cur.y;
    if (pos != cur) c->SetAnchoredPosition(pos);
}

bool ScrollRect::PointerToView(Vec2 screen, Vec2& local) const {
    Canvas* canvas = GetComponentInParent<Canvas>();
    return RectTransform::ScreenPointToLocalPointInRectangle(viewport(), screen,
                                                             canvas != nullptr ? canvas->worldCamera() : nullptr, local);
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result grows with the pull but stays below viewSize: 100 past the edge of a view of 200
    // shows about 43.
    return (1.0f - 1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    RectTransform* c = m_content.get();
    if (c == nullptr || !PointerToView(data.position, m_pointerStart)) return;
    m_velocity = {};
    m_contentStart = c->anchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* c = m_content.get();
    Vec2 local;
    if (!m_dragging || c == nullptr || !PointerToView(data.position, local)) return;
    // Measured from the start of the drag, not from the last event, so the rubber effect does not
    // build up.
    Vec2 pos = m_contentStart + (local - m_pointerStart);
    Vec2 offset = CalculateOffset(pos - c->anchoredPosition());
    pos += offset;
    if (m_movement == MovementType::Elastic) {
        Bounds view = ViewBounds();
        // The offset has already put the content at the edge; subtracting the damped part, which
        // has the same sign, lets it stand a little way outside.
        if (offset.x != 0.0f) pos.x -= RubberDelta(offset.x, view.size().x);
        if (offset.y != 0.0f) pos.y -= RubberDelta(offset.y, view.size().y);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { m_dragging = false; }

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = m_content.get();
    if (c == nullptr) return;
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    Vec2 pos = c->anchoredPosition();
    if (!m_dragging && (offset != Vec2{} || m_velocity != Vec2{})) {
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? pos.x : pos.y;
            float& v = axis == 0 ? m_velocity.x : m_velocity.y;
            float off = axis == 0 ? offset.x : offset.y;
            if (m_movement == MovementType::Elastic && off != 0.0f) {
                p = SmoothTowards(p, p + off, v, m_elasticity, dt);
                if (std::fabs(v) < kStopSpeed) v = 0.0f;
            } else if (m_inertia) {
                // The rate is the share of speed left after one second, so 1000 at 0.135 falls to
                // 135 whatever the frame rate.
                v *= std::pow(m_deceleration, dt);
                if (std::fabs(v) < kStopSpeed) v = 0.0f;
                p += v * dt;
            } else {
                v = 0.0f;
            }
        }
        if (m_movement == MovementType::Clamped) {
            // CalculateOffset measures where the content is now, so the coasted position must be
            // written before the correction is taken.
            SetContentPosition(pos);
            pos += CalculateOffset({});
        }
        SetContentPosition(pos);
    }
    if (m_dragging && m_inertia && m_hasPrev && dt > 0.0f) {
        Vec2 newVelocity = (c->anchoredPosition() - m_prevPosition) / dt;
        m_velocity = Vec2::Lerp(m_velocity, newVelocity, dt * 10.0f);
    }
    // Recorded outside drags too, so the first drag frame does not measure a jump from an old
    // position.
    m_prevPosition = c->anchoredPosition();
    m_hasPrev = true;
    Vec2 n = normalizedPosition();
    if (n != m_lastNormalized) {
        m_lastNormalized = n;
        // Silent, or the bar's listener would write its clamped value back and fight the elastic
        // overshoot.
        if (Slider* bar = m_verticalBar.get()) bar->SetValueWithoutNotify(n.y);
        m_onValueChanged.Invoke(n);
    }
}

}  // namespace sky
