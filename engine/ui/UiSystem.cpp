/*
 * Turns the registered canvases into one flat list of items in back-to-front order, which drawing
 * walks forwards and raycasts walk backwards, so what is seen on top is also hit first. Each item
 * carries the alpha, raycast blocking and clip it inherits from the groups and masks above it.
 * Each frame, layout runs in the visibility phase and drawing in the renderer's overlay pass.
 * Both, like the raycasts, work from m_canvases, which holds plain pointers, so a canvas must
 * unregister before it goes away.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace sky {

namespace {
// After LateUpdate and before the renderer's visibility pass.
constexpr int kLayoutOrder = -100;

// What a subtree inherits. Visit takes it by value, so changes made for one child never reach its
// siblings.
struct State {
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
};

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.XMax(), b.XMax());
    float y1 = std::min(a.YMax(), b.YMax());
    // Rectangles that do not meet give a zero size, never a negative one: x ranges 0 to 100 and
    // 150 to 200 give 100 - 150 = -50, so width 0. Draw skips such items.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void ApplyGroup(const CanvasGroup* g, State& s) {
    // Normally alphas multiply (0.5 inside 0.5 gives 0.25) and one group that does not block turns
    // blocking off below it. A group that ignores its parents starts afresh with its own values.
    if (g->ignoreParentGroups()) {
        s.alpha = g->alpha();
        s.blocks = g->blocksRaycasts();
    } else {
        s.alpha *= g->alpha();
        s.blocks = s.blocks && g->blocksRaycasts();
    }
}

void ApplyMask(const RectMask2D* m, const UiDrawContext& ctx, State& s) {
    Rect r = m->ScreenRect(ctx);
    s.clip = s.clipped ? Intersect(s.clip, r) : r;
    s.clipped = true;
}

// Walks the tree depth first, so a parent's items come before its children's and later siblings
// end up on top.
void Visit(GameObject* go, Canvas* canvas, const UiDrawContext& ctx, State s, bool isCanvasRoot,
           std::vector<UiSystem::Item>& out) {
    if (!go->activeInHierarchy() || go->IsPendingDestroy()) return;
    const RectMask2D* mask = nullptr;
    // This pass finishes before any item is added, so a group affects the graphics on its own
    // object wherever it stands in the component order.
    for (const auto& comp : go->Components()) {
        Component* c = comp.get();
        if (!c->enabled()) continue;
        if (!isCanvasRoot) {
            // A nested canvas with its own sorting takes its whole subtree out of this list, and
            // is collected separately with its own place in the order. The flag spares the canvas
            // the walk started from.
            if (auto* nested = CachedCast<Canvas>(c); nested != nullptr && nested->overrideSorting()) return;
        }
        if (auto* g = CachedCast<CanvasGroup>(c)) ApplyGroup(g, s);
        if (auto* m = CachedCast<RectMask2D>(c)) mask = m;
    }
    for (const auto& comp : go->Components()) {
        if (auto* g = CachedCast<Graphic>(comp.get()); g != nullptr && g->isActiveAndEnabled()) {
            out.push_back({g, nullptr, canvas, s.alpha, s.blocks, s.clipped, s.clip});
        } else if (auto* d = CachedCast<Drawable>(comp.get()); d != nullptr && d->isActiveAndEnabled()) {
            d->SetDrawnByOwner(true);
            // Blocking is false and the graphic is null, so a drawable is never a raycast hit.
            out.push_back({nullptr, d, canvas, s.alpha, false, s.clipped, s.clip});
        }
    }
    // Applied only now, so a mask clips the children but not the graphics on its own object.
    if (mask != nullptr) ApplyMask(mask, ctx, s);
    for (const auto& child : go->ChildObjects()) Visit(child.get(), canvas, ctx, s, false, out);
}

// Compares the bounding box of the four screen corners, so a rotated element may be kept although
// it is just outside, but one that is partly visible is never dropped. Touching the edge counts as
// inside.
bool OutsideClip(const Graphic& g, const UiDrawContext& ctx, Rect clip) {
    Vec2 c[4];
    g.ScreenCorners(ctx, c);
    float x0 = c[0].x;
    float x1 = c[0].x;
    float y0 = c[0].y;
    float y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return x1 < clip.x || x0 > clip.XMax() || y1 < clip.y || y0 > clip.YMax();
}

}  // namespace

UiSystem::UiSystem() {
    Engine& e = Engine::Get();
    EventSystem::Get();
    // Both callbacks capture this, so the destructor has to remove them.
    m_systemIds.push_back(e.AddSystem(EnginePhase::Visibility, [this] { RunLayout(); }, kLayoutOrder));
    m_overlayId = Renderer::Get().AddOverlayPass(Renderer::kCanvasPassOrder, [this](Renderer& r) { Draw(r); });
}

UiSystem::~UiSystem() {
    Engine* e = Engine::Current();
    if (e == nullptr) return;
    for (int id : m_systemIds) e->RemoveSystem(id);
    // FindService rather than Get, so that tearing down does not bring a renderer into being.
    if (Renderer* r = e->FindService<Renderer>()) r->RemoveOverlayPass(m_overlayId);
}

UiSystem& UiSystem::Get() { return Engine::Get().GetService<UiSystem>(); }

UiSystem* UiSystem::Find() {
    Engine* e = Engine::Current();
    return e == nullptr ? nullptr : e->FindService<UiSystem>();
}

void UiSystem::Register(Canvas* canvas) {
    if (std::find(m_canvases.begin(), m_canvases.end(), canvas) == m_canvases.end()) m_canvases.push_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) {
    m_canvases.erase(std::remove(m_canvases.begin(), m_canvases.end(), canvas), m_canvases.end());
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
    std::vector<Canvas*> list;
    for (Canvas* c : m_canvases) {
        if (c->isActiveAndEnabled() && c->drawsSeparately()) list.push_back(c);
    }
    auto key = [](const Canvas* c) {
        // World-space canvases sit in the world, under every overlay.
        bool overlay = c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay;
        // Compared from left to right: a world-space canvas with order 50 still comes before an
        // overlay with order 0, as the first field decides. The creation index settles ties, which
        // std::sort alone would leave in no fixed order.
        return std::make_tuple(overlay ? 1 : 0, SortingLayers::IndexOf(c->sortingLayerName()), c->sortingOrder(),
                               c->creationIndex());
    };
    std::sort(list.begin(), list.end(), [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
    return list;
}

// On false, out is left untouched and callers keep the context's view null, which makes world
// coordinates count as screen pixels.
bool UiSystem::ViewFor(const Canvas* canvas, ViewTransform& out) {
    const Camera* cam = canvas != nullptr ? canvas->worldCamera() : nullptr;
    if (cam == nullptr) return false;
    out = cam->View();
    return true;
}

void UiSystem::CollectCanvas(Canvas* canvas, std::vector<Item>& out) const {
    ViewTransform view;
    UiDrawContext ctx;
    if (ViewFor(canvas, view)) ctx.view = &view;
    // A nested canvas still fades and clips with the groups and masks above it.
    State s;
    std::vector<GameObject*> above;
    // Nearest parent first.
    for (Transform* t = canvas->transform()->parent(); t != nullptr; t = t->parent()) above.push_back(t->gameObject());
    bool groupsDone = false;
    for (GameObject* go : above) {
        auto* g = go->GetComponent<CanvasGroup>();
        if (!groupsDone && g != nullptr && g->enabled()) {
            s.alpha *= g->alpha();
            s.blocks = s.blocks && g->blocksRaycasts();
            // A group that ignores its parents ends the fading here: at alpha 0.5 under a parent
            // of 0.2, the result is 0.5. Masks further up still clip, hence the separate loop for
            // them.
            groupsDone = g->ignoreParentGroups();
        }
    }
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        auto* m = (*it)->GetComponent<RectMask2D>();
        if (m != nullptr && m->enabled()) ApplyMask(m, ctx, s);
    }
    Visit(canvas->gameObject(), canvas, ctx, s, true, out);
}

void UiSystem::CollectItems(std::vector<Item>& out) const {
    out.clear();
    for (Canvas* c : SortedCanvases()) CollectCanvas(c, out);
}

std::vector<Graphic*> UiSystem::RaycastAll(Vec2 p) const {
    std::vector<Graphic*> hits;
    // The scratch list is shared by all raycasts, so a HitTest must not start another one while
    // this loop walks it.
    CollectItems(m_scratch);
    Canvas* viewCanvas = nullptr;
    ViewTransform view;
    UiDrawContext ctx;
    for (auto it = m_scratch.rbegin(); it != m_scratch.rend(); ++it) {
        // Alpha is not looked at, so a fully faded element can still be hit unless its group stops
        // blocking.
        if (it->graphic == nullptr || !it->graphic->raycastTarget() || !it->blocksRaycasts) continue;
        // Items of one canvas are adjacent, so the view is fetched once per canvas.
        if (it->canvas != viewCanvas) {
            viewCanvas = it->canvas;
            ctx.view = ViewFor(viewCanvas, view) ? &view : nullptr;
        }
        ctx.clipped = it->clipped;
        ctx.clip = it->clip;
        if (it->graphic->HitTest(p, ctx)) hits.push_back(it->graphic);
    }
    return hits;
}

Graphic* UiSystem::Raycast(Vec2 p) const {
    std::vector<Graphic*> hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front();
}

void UiSystem::RunLayout() {
    // A copy, so canvases may register or leave while layout code runs.
    std::vector<Canvas*> canvases = m_canvases;
    for (Canvas* c : canvases) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdateScreenFit();
    }
    // A second loop, so that every root canvas has its screen fit before the first rebuild.
    for (Canvas* c : canvases) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) LayoutRebuilder::ForceRebuildLayoutImmediate(c->rectTransform());
    }
}

void UiSystem::Draw(Renderer& renderer) {
    for (Canvas* c : m_canvases) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdateScreenFit();
    }
    std::vector<Item> items;
    CollectItems(items);
    Canvas* viewCanvas = nullptr;
    ViewTransform view;
    UiDrawContext ctx;
    ctx.renderer = &renderer;
    bool clipOn = false;
    Rect clipNow;
    m_lastDrawn = 0;
    for (const Item& item : items) {
        if (item.canvas != viewCanvas) {
            viewCanvas = item.canvas;
            ctx.view = ViewFor(viewCanvas, view) ? &view : nullptr;
        }
        // At most one clip is pushed at a time. An item's rectangle is already the intersection of
        // all masks above it, so a change replaces the old clip instead of nesting in it, and runs
        // of items with equal clips share one push.
        if (item.clipped != clipOn || (item.clipped && (item.clip.x != clipNow.x || item.clip.y != clipNow.y ||
                                                        item.clip.width != clipNow.width ||
                                                        item.clip.height != clipNow.height))) {
            if (clipOn) renderer.PopClipRect();
            clipOn = item.clipped;
            clipNow = item.clip;
            if (clipOn) renderer.PushClipRect(clipNow);
        }
        if (item.clipped && (item.clip.width <= 0.0f || item.clip.height <= 0.0f)) continue;
        if (item.drawable != nullptr) {
            // Overlay canvases: world space is screen pixels.
            static const ViewTransform kIdentity{{0.0f, 0.0f}, 1.0f, 0.0f, 1.0f, {0.0f, 0.0f}, 0.0f};
            item.drawable->DrawWith(renderer, ctx.view != nullptr ? *ctx.view : kIdentity);
            ++m_lastDrawn;
            continue;
        }
        if (item.clipped && OutsideClip(*item.graphic, ctx, item.clip)) continue;  // a list row scrolled away
        ctx.alpha = item.alpha;
        ctx.clipped = item.clipped;
        ctx.clip = item.clip;
        if (ctx.alpha <= 0.0f) continue;
        item.graphic->Draw(ctx);
        ++m_lastDrawn;
    }
    // The last item may have left its clip on, which would carry over to whatever the renderer
    // draws next.
    if (clipOn) renderer.PopClipRect();
}

}  // namespace sky
