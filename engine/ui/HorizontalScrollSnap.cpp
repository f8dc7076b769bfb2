/*
 * Turns a scroll view into pages by steering its content's horizontal position: page p rests at -p
 * times the view width. Every change of page goes through SetTarget, which clamps, starts the
 * glide and reports the new page. Update gives way to the scroll view while a finger drags, picks
 * a page on release, then eases the content there. The scroll view's own movement is stopped
 * during a glide so that the two do not pull against each other.
 */
#include "engine/ui/HorizontalScrollSnap.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace sky {

namespace {
// Closer than this (canvas units) the glide ends exactly on the page.
constexpr float kArriveDistance = 0.25f;
}  // namespace

ScrollRect* HorizontalScrollSnap::scroll() const { return GetComponent<ScrollRect>(); }

RectTransform* HorizontalScrollSnap::content() const {
    ScrollRect* s = scroll();
    return s != nullptr ? s->content() : nullptr;
}

void HorizontalScrollSnap::SetTransitionSpeed(float s) {
    // Zero would leave the glide standing still and a negative speed would drive it away from the
    // page, so both are ignored.
    if (Mathf::IsFinite(s) && s > 0.0f) m_transitionSpeed = s;
}

float HorizontalScrollSnap::PageStep() const {
    ScrollRect* s = scroll();
    RectTransform* v = s != nullptr ? s->viewport() : nullptr;
    return v != nullptr ? v->rect().width : 0.0f;
}

int HorizontalScrollSnap::PageCount() const {
    RectTransform* c = content();
    if (c == nullptr) return 0;
    int count = 0;
    for (Transform* t : c->transform()->Children()) {
        if (t->gameObject()->activeSelf()) ++count;
    }
    return count;
}

int HorizontalScrollSnap::ClampPage(int page) const {
    int n = PageCount();
    if (n == 0) return 0;
    return Mathf::Clamp(page, 0, n - 1);
}

int HorizontalScrollSnap::CurrentPage() const {
    RectTransform* c = content();
    float step = PageStep();
    if (c == nullptr || step <= 0.0f) return 0;
    // The content moves left as pages advance, hence the minus: at x = -900 with a step of 400
    // this rounds 2.25 to page 2.
    return ClampPage(Mathf::RoundToInt(-c->anchoredPosition().x / step));
}

void HorizontalScrollSnap::DistributePages() {
    RectTransform* c = content();
    float step = PageStep();
    if (c == nullptr || step <= 0.0f) return;
    int i = 0;
    for (Transform* t : c->transform()->Children()) {
        if (!t->gameObject()->activeSelf()) continue;
        auto* rt = t->GetComponent<RectTransform>();
        if (rt == nullptr) continue;
        rt->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        rt->SetSizeDelta({step, 0.0f});
        rt->SetPivot({0.5f, 0.5f});
        // The pivot is the page's centre, so page 1 with a step of 400 sits at 600 and covers 400
        // to 800. The index grows only for placed pages, so an inactive one leaves no gap.
        rt->SetAnchoredPosition({step * (static_cast<float>(i) + 0.5f), 0.0f});
        ++i;
    }
    // Read before the anchors and pivot change and written back after them, so laying out again
    // keeps the scroll offset.
    Vec2 pos = c->anchoredPosition();
    c->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    c->SetPivot({0.0f, 0.5f});
    c->SetSizeDelta({step * static_cast<float>(i), 0.0f});
    c->SetAnchoredPosition({pos.x, 0.0f});
}

void HorizontalScrollSnap::Start() {
    // Must come before the jump, which sets a position relative to the anchors and pivot given
    // here.
    DistributePages();
    JumpToScreen(m_startingScreen);
}

void HorizontalScrollSnap::SetTarget(int page) {
    m_target = ClampPage(page);
    m_moving = true;
    if (m_target != m_reported) {
        // Stored before the event fires, so a listener that asks for the same page again causes no
        // second event. It starts at -1, so the first target is reported even when it is page 0.
        m_reported = m_target;
        m_onPageChanged.Invoke(m_target);
    }
}

void HorizontalScrollSnap::GoToScreen(int page) {
    if (page < 0 || page >= PageCount()) {
        Log::Warning(Log::Format("HorizontalScrollSnap: no page %d of %d", page, PageCount()), gameObject());
        page = ClampPage(page);
    }
    if (ScrollRect* s = scroll()) s->StopMovement();
    SetTarget(page);
}

void HorizontalScrollSnap::JumpToScreen(int page) {
    SetTarget(page);
    if (RectTransform* c = content()) c->SetAnchoredPositionX(PagePosition(m_target));
    if (ScrollRect* s = scroll()) s->StopMovement();
    // SetTarget has just switched the glide on; the content is already in place, so it goes off
    // again.
    m_moving = false;
}

void HorizontalScrollSnap::Update() {
    ScrollRect* s = scroll();
    RectTransform* c = content();
    if (s == nullptr || c == nullptr) return;
    if (s->isDragging()) {
        // Remembers the page at the first update that sees the drag, for the swipe test on
        // release.
        if (!m_wasDragging) m_pageAtPress = CurrentPage();
        m_wasDragging = true;
        m_moving = false;
        return;
    }
    if (m_wasDragging) {
        // Released: the nearest page, or one page on in the swipe's direction.
        m_wasDragging = false;
        int page = CurrentPage();
        float vx = s->velocity().x;
        // Leftward movement means the next page. Pressed on page 1 with a step of 400 and let go
        // at x = -500 and -600 units per second, the nearest page is still 1, so the swipe makes
        // it 2. Let go at -620 the nearest is already 2 and nothing is added. SetTarget clamps a
        // swipe past either end.
        if (page == m_pageAtPress && std::fabs(vx) > kSwipeSpeed) page += vx < 0.0f ? 1 : -1;
        // Comes after the velocity has been read for the swipe test.
        s->StopMovement();
        SetTarget(page);
    }
    if (!m_moving) return;
    s->StopMovement();
    float x = c->anchoredPosition().x;
    float goal = PagePosition(m_target);
    // Each frame covers a share of what is left: at 1/60 s and speed 7.5 that is 0.125, so 400
    // units shrink by 50 and then by 43.75. The cap of 1 stops a long frame from overshooting, and
    // unscaled time keeps the glide running when game time is slowed or paused.
    float t = std::min(1.0f, Time::unscaledDeltaTime() * m_transitionSpeed);
    float next = x + (goal - x) * t;
    // Easing by shares gets ever closer without arriving, so the last bit is closed here and the
    // glide ends.
    if (std::fabs(goal - next) < kArriveDistance) {
        next = goal;
        m_moving = false;
    }
    c->SetAnchoredPositionX(next);
}

}  // namespace sky
