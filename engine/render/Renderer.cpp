/*
 * Keeps the drawables, cameras and overlay passes of an engine and turns them into batched
 * triangles on a backend. In a frame, Simulate steps the registered simulators, UpdateVisibility
 * tells scripts what came into or left view, and RenderFrame draws the sorted world, then the
 * overlays. Quads are cut at texture repeats and gathered by AppendBatch while texture and blend
 * mode stay the same; Flush sends them to m_target. Code that bypasses the batch, or changes the
 * clip or target, must flush first to keep the drawing order. The screen size can change until it
 * is read or a backend is chosen.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/FontCache.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/render/Sprite.h"

namespace sky {

namespace {
// Particles and trails move before visibility is judged; both after LateUpdate.
constexpr int kSimulateOrder = -10;
constexpr int kVisibilityOrder = 0;
// A tiled quad is cut at most this many times per axis (a runaway tiling would otherwise flood the
// renderer with pieces).
constexpr int kMaxTilePieces = 64;
constexpr int kDotSize = 32;

// Batches are cut at this size to keep the vertex buffer modest.
constexpr size_t kMaxBatchVertices = 16384;

// Renderers alive in the process (one per engine; tests nest a few). A plain array, so textures
// released during static destruction still find a valid, empty list.
constexpr int kMaxLiveRenderers = 16;
// Entries below g_liveCount are filled without gaps; the rest are null.
Renderer* g_live[kMaxLiveRenderers] = {};
int g_liveCount = 0;

bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Maps to [0, 1): -0.25 gives 0.75. A tiny negative such as -1e-9 rounds up to exactly 1, which
// the last line folds back to 0.
float WrapUnit(float v) {
    if (!std::isfinite(v)) return 0.0f;
    float w = v - std::floor(v);
    return w >= 1.0f ? 0.0f : w;
}

// Cuts [r0, r1] of the pattern coordinate p(s) = offset + s * tiling where p crosses an integer.
// Each piece is {s0, s1, f0, f1}: the parameter range and the in-repeat coordinates at its ends.
// Fixed storage: this runs for every drawn quad.
struct Piece {
    float s0, s1, f0, f1;
};

struct PieceList {
    std::array<Piece, kMaxTilePieces + 2> items;
    int count = 0;
    // Pieces beyond the fixed capacity would be dropped, but CutAxis stays within it.
    void Add(Piece p) {
        if (count < static_cast<int>(items.size())) items[static_cast<size_t>(count++)] = p;
    }
    const Piece* begin() const { return items.data(); }
    const Piece* end() const { return items.data() + count; }
};

// Offset 0.25 and tiling 2 over 0..1 cover the pattern from 0.25 to 2.25. The cuts fall at s =
// 0.375 and 0.875, giving three pieces with in-repeat ranges 0.25..1, 0..1 and 0..0.25.
void CutAxis(float offset, float tiling, float r0, float r1, PieceList& out) {
    out.count = 0;
    if (!std::isfinite(tiling)) tiling = 1.0f;
    float p0 = offset + r0 * tiling;
    float p1 = offset + r1 * tiling;
    // With no tiling the whole range reads a single texture coordinate. An empty range also ends
    // here, before it could lead to a division by p1 - p0 = 0.
    if (tiling == 0.0f || r1 <= r0) {
        float f = WrapUnit(p0);
        out.Add({r0, r1, f, f});
        return;
    }
    float lo = std::min(p0, p1);
    float hi = std::max(p0, p1);
    if (hi - lo > static_cast<float>(kMaxTilePieces)) {
        // Too many repeats to cut: draw the first repeat stretched rather than thousands of pieces.
        out.Add({r0, r1, 0.0f, 1.0f});
        return;
    }
    std::array<float, kMaxTilePieces + 3> cuts{};
    int n = 0;
    cuts[static_cast<size_t>(n++)] = r0;
    // Starts at the first integer strictly above lo and stops short of hi, so a range that begins
    // or ends on a repeat gets no empty piece there.
    for (float k = std::floor(lo) + 1.0f; k < hi && n < kMaxTilePieces + 2; k += 1.0f) {
        cuts[static_cast<size_t>(n++)] = r0 + (k - p0) / (p1 - p0) * (r1 - r0);
    }
    cuts[static_cast<size_t>(n++)] = r1;
    // With negative tiling k rises while s falls, so the inner cuts come out back to front.
    if (p1 < p0) std::sort(cuts.begin(), cuts.begin() + n);
    for (int i = 0; i + 1 < n; ++i) {
        float s0 = cuts[static_cast<size_t>(i)];
        float s1 = cuts[static_cast<size_t>(i + 1)];
        // Rounding can put two cuts on the same value.
        if (s1 - s0 <= 0.0f) continue;
        // The repeat is taken from the middle of the piece, because at its ends, which sit on
        // integers, floor could fall either way. The clamp below trims the same rounding. Negative
        // tiling gives f0 above f1, which mirrors the piece.
        float k = std::floor(offset + (s0 + s1) * 0.5f * tiling);
        out.Add({s0, s1, std::clamp(offset + s0 * tiling - k, 0.0f, 1.0f), std::clamp(offset + s1 * tiling - k, 0.0f, 1.0f)});
    }
}

// Corners run bottom-left, bottom-right, top-right, top-left; s goes along the bottom edge and t
// upwards.
Vec2 Bilinear(const Vec2 c[4], float s, float t) {
    Vec2 bottom = c[0] + (c[1] - c[0]) * s;
    Vec2 top = c[3] + (c[2] - c[3]) * s;
    return bottom + (top - bottom) * t;
}

Color BilinearColor(const Color c[4], float s, float t) {
    Color bottom = Color::Lerp(c[0], c[1], s);
    Color top = Color::Lerp(c[3], c[2], s);
    return Color::Lerp(bottom, top, t);
}
}  // namespace

Renderer::Renderer() {
    if (g_liveCount < kMaxLiveRenderers) {
        g_live[g_liveCount++] = this;
    } else {
        Log::Warning("renderer: too many engines alive; texture release checks skip this one");
    }
    m_engine = Engine::Current();
    if (m_engine != nullptr) {
        m_screenWidth = m_engine->config().screenWidth;
        m_screenHeight = m_engine->config().screenHeight;
    }
    if (m_screenWidth <= 0 || m_screenHeight <= 0) {
        Log::Warning(Log::Format("renderer: screen %dx%d refused; using 1080x1920", m_screenWidth, m_screenHeight));
        m_screenWidth = 1080;
        m_screenHeight = 1920;
    }
    // A null backend is in place from the start, so m_target is valid before a real one is chosen.
    m_backend = std::make_unique<NullRenderBackend>(m_screenWidth, m_screenHeight);
    m_target = m_backend.get();
    // Without an engine there is nothing to hook into, and the destructor skips the removal by the
    // same test.
    if (m_engine == nullptr) return;
    m_systemIds.push_back(m_engine->AddSystem(EnginePhase::Visibility, [this] { Simulate(); }, kSimulateOrder));
    m_systemIds.push_back(m_engine->AddSystem(EnginePhase::Visibility, [this] { UpdateVisibility(); }, kVisibilityOrder));
    m_systemIds.push_back(m_engine->AddSystem(EnginePhase::Render, [this] { RenderFrame(); }));
    // When an object is reset for reuse, the drawables on it and below it drop their old state; a
    // ParticleSystem, for one, forgets its live particles.
    m_resetHookId = m_engine->AddResetHook([](GameObject& obj) {
        std::vector<Drawable*> list;
        obj.GetComponentsInChildren(list, true);
        for (Drawable* d : list) d->OnReuse();
    });
}

Renderer::~Renderer() {
    for (int i = 0; i < g_liveCount; ++i) {
        if (g_live[i] != this) continue;
        // The last entry fills the gap, which keeps the list packed for ForgetTexture; its order
        // carries no meaning.
        g_live[i] = g_live[--g_liveCount];
        g_live[g_liveCount] = nullptr;
        break;
    }
    // The systems and the hook are removed only while this engine is still the current one, since
    // the stored pointer alone does not show that it is alive.
    if (m_engine != nullptr && Engine::Current() == m_engine) {
        for (int id : m_systemIds) m_engine->RemoveSystem(id);
        m_engine->RemoveHook(m_resetHookId);
    }
    // The renderer lets go of its own textures while the backend still exists.
    m_white.reset();
    m_dot.reset();
    m_backend.reset();
}

Renderer& Renderer::Get() { return Engine::Get().GetService<Renderer>(); }

// Unlike Get, this reports a missing engine as null, which a destructor such as ~ParticleSystem
// needs.
Renderer* Renderer::Find() {
    Engine* e = Engine::Current();
    return e == nullptr ? nullptr : e->FindService<Renderer>();
}

std::pair<int, int> Renderer::ScreenSize() {
    // A caller may lay things out by this size, so from here on SetScreenSize refuses a different
    // one.
    m_screenLocked = true;
    return {m_screenWidth, m_screenHeight};
}

bool Renderer::SetScreenSize(int width, int height) {
    if (m_screenLocked) {
        if (width != m_screenWidth || height != m_screenHeight) {
            Log::Warning(Log::Format("Screen: size is fixed at %dx%d once read; %dx%d refused", m_screenWidth, m_screenHeight, width, height));
        }
        // Asking again for the size already in force counts as success.
        return width == m_screenWidth && height == m_screenHeight;
    }
    if (width <= 0 || height <= 0) {
        Log::Warning(Log::Format("Screen: size %dx%d refused", width, height));
        return false;
    }
    m_screenWidth = width;
    m_screenHeight = height;
    // A backend gets its size when it is constructed, so the null one is replaced rather than
    // resized. m_target pointed at the old one and has to be set again.
    if (!m_backend->draws()) m_backend = std::make_unique<NullRenderBackend>(width, height);
    m_target = m_backend.get();
    return true;
}

void Renderer::UseNullBackend() { UseBackend(std::make_unique<NullRenderBackend>(m_screenWidth, m_screenHeight)); }

void Renderer::UseSoftwareBackend() { UseBackend(std::make_unique<SoftwareRenderBackend>(m_screenWidth, m_screenHeight)); }

// Takes ownership; null keeps the current backend. The size is locked because the backend has been
// built with its own.
void Renderer::UseBackend(std::unique_ptr<RenderBackend> backend) {
    if (backend == nullptr) return;
    m_backend = std::move(backend);
    m_target = m_backend.get();
    m_screenLocked = true;
}

// The stored index lets UnregisterDrawable find the entry without a search. The returned number
// comes from a counter shared with cameras and later breaks ties in drawing and notification
// order.
uint64_t Renderer::RegisterDrawable(Drawable* d) {
    d->m_registryIndex = m_drawables.size();
    m_drawables.push_back(d);
    return m_nextCreation++;
}

void Renderer::UnregisterDrawable(Drawable* d) {
    size_t i = d->m_registryIndex;
    // Catches a drawable that is not in the list, for instance one already removed.
    if (i >= m_drawables.size() || m_drawables[i] != d) return;
    // The last drawable moves into the hole, so m_drawables does not stay in creation order; code
    // that needs that order sorts by m_creation.
    m_drawables[i] = m_drawables.back();
    m_drawables[i]->m_registryIndex = i;
    m_drawables.pop_back();
    UnregisterSimulator(d);
}

uint64_t Renderer::RegisterCamera(Camera* c) {
    m_cameras.push_back(c);
    return m_nextCreation++;
}

void Renderer::UnregisterCamera(Camera* c) { m_cameras.erase(std::remove(m_cameras.begin(), m_cameras.end(), c), m_cameras.end()); }

void Renderer::RegisterSimulator(Drawable* d) {
    // A second registration is ignored, otherwise the drawable would be stepped twice a frame.
    if (std::find(m_simulators.begin(), m_simulators.end(), d) == m_simulators.end()) m_simulators.push_back(d);
}

void Renderer::UnregisterSimulator(Drawable* d) {
    m_simulators.erase(std::remove(m_simulators.begin(), m_simulators.end(), d), m_simulators.end());
}

void Renderer::Simulate() {
    // Simulation may end a system and destroy or recycle anything: work over handles.
    std::vector<Ref<Drawable>> list(m_simulators.begin(), m_simulators.end());
    // Simulators registered during the loop wait for the next frame, because the list is a copy.
    for (const auto& ref : list) {
        Drawable* d = ref.get();
        if (d != nullptr && d->isActiveAndEnabled()) d->Simulate();
    }
}

// Works in two passes: changes are gathered first and scripts are called afterwards, since a
// callback may create or destroy drawables and so alter m_drawables during the walk. Calls go out
// in creation order, which keeps them independent of how the list was shuffled.
void Renderer::UpdateVisibility() {
    struct Change {
        uint64_t creation;
        Ref<Drawable> drawable;
        bool visible;
    };
    // With no active camera this stays empty and nothing counts as seen.
    std::vector<Rect> views;
    for (Camera* c : m_cameras) {
        if (c->isActiveAndEnabled()) views.push_back(c->ViewRect());
    }
    std::vector<Change> changes;
    for (Drawable* d : m_drawables) {
        bool seen = false;
        if (d->isActiveAndEnabled()) {
            Rect b;
            if (d->GetWorldBounds(b)) {
                for (const Rect& v : views) {
                    // Boxes that merely touch the view's edge count as seen.
                    if (b.x <= v.XMax() && b.XMax() >= v.x && b.y <= v.YMax() && b.YMax() >= v.y) {
                        seen = true;
                        break;
                    }
                }
            }
        } else if (d->m_visible) {
            // Switched off or deactivated: it is no longer seen, but its scripts are asleep, so no call.
            d->m_visible = false;
            continue;
        }
        // Only a change is recorded, so scripts hear once on entering and once on leaving.
        if (seen != d->m_visible) changes.push_back({d->m_creation, Ref<Drawable>(d), seen});
    }
    std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.creation < b.creation; });
    for (const Change& ch : changes) {
        Drawable* d = ch.drawable.get();
        // An earlier callback in this loop may have destroyed it.
        if (d == nullptr) continue;
        // Set before the calls, so the flag already holds the new state while the scripts run.
        d->m_visible = ch.visible;
        GameObject* go = d->gameObject();
        // Handles again, because a callback may remove or destroy its neighbours; each one is
        // checked just before its call.
        std::vector<Ref<Component>> comps;
        for (const auto& c : go->Components()) comps.emplace_back(c.get());
        for (const auto& ref : comps) {
            Component* c = ref.get();
            if (c == nullptr || !c->isActiveAndEnabled()) continue;
            if (ch.visible) {
                c->OnBecameVisible();
            } else {
                c->OnBecameInvisible();
            }
        }
    }
}

void Renderer::RenderFrame() { DrawFrameInto(*m_backend, true); }

void Renderer::DrawFrameInto(RenderBackend& target, bool endFrame) {
    Flush();  // anything drawn outside a frame goes where it was meant to
    // Put back at the end: SaveScreenshot may draw into a local backend, and m_target must not go
    // on pointing at it.
    RenderBackend* previous = m_target;
    m_target = &target;
    m_clips.clear();
    Camera* cam = Camera::main();
    target.BeginFrame(cam != nullptr ? cam->backgroundColor() : Color::Black());
    // Headless without pixels, the world pass is skipped; overlays still run (their draws are no-ops).
    if (target.draws()) DrawWorld(cam);
    // A copy, so a pass may add or remove overlays while it runs; the change takes effect in the
    // next frame.
    std::vector<Overlay> passes = m_overlays;
    for (const Overlay& o : passes) o.pass(*this);
    // The last batch goes out under the clip it was drawn with. Clips left pushed are then dropped
    // so they cannot reach into the next frame.
    Flush();
    m_clips.clear();
    target.SetClip(nullptr);
    if (endFrame) target.EndFrame();
    m_target = previous;
}

// Without a camera nothing is drawn and the background colour from BeginFrame remains.
void Renderer::DrawWorld(const Camera* camera) {
    m_lastItems = 0;
    if (camera == nullptr) return;
    ViewTransform view = camera->View();
    m_sortScratch.clear();
    for (Drawable* d : m_drawables) {
        if (!d->isActiveAndEnabled() || d->m_drawnByOwner) continue;
        m_sortScratch.push_back({d->sortingLayerIndex(), d->m_sortingOrder, d->transform()->position().z, d->m_creation, d});
    }
    // Creation is the final tie-break because std::sort is not stable and removals shuffle
    // m_drawables; without it, equal items could swap places between frames.
    std::sort(m_sortScratch.begin(), m_sortScratch.end(), [](const SortItem& a, const SortItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;  // farther from the camera first
        return a.creation < b.creation;
    });
    // Drawing is not allowed to change the scene; the list is used as built.
    for (const SortItem& item : m_sortScratch) item.drawable->DrawWith(*this, view);
    m_lastItems = static_cast<int>(m_sortScratch.size());
}

int Renderer::AddOverlayPass(int order, std::function<void(Renderer&)> pass) {
    int id = m_nextOverlayId++;
    Overlay o{id, order, std::move(pass)};
    // upper_bound places a new pass after those of equal order, so they run in the order they were
    // added. Adding 10 to 0, 10, 20 puts it just before 20.
    auto pos = std::upper_bound(m_overlays.begin(), m_overlays.end(), o, [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    m_overlays.insert(pos, std::move(o));
    return id;
}

void Renderer::RemoveOverlayPass(int id) {
    m_overlays.erase(std::remove_if(m_overlays.begin(), m_overlays.end(), [id](const Overlay& o) { return o.id == id; }), m_overlays.end());
}

// Redraws the frame instead of keeping the last one. If the current backend has no pixels, a
// temporary software backend of the same size is used, so headless runs can save images too.
bool Renderer::SaveScreenshot(const std::string& path) {
    if (m_backend->draws()) {
        DrawFrameInto(*m_backend, false);
        return m_backend->SavePng(path);
    }
    SoftwareRenderBackend temp(m_screenWidth, m_screenHeight);
    DrawFrameInto(temp, false);
    return temp.SavePng(path);
}

// --- Drawing API ---

void Renderer::DrawQuad(const Texture* texture, const Vec2 corners[4], Rect uv, Color color, BlendMode blend) {
    const Color colors[4] = {color, color, color, color};
    DrawTiledQuad(texture, corners, colors, uv, {1.0f, 1.0f}, {0.0f, 0.0f}, blend);
}

// Corners run bottom-left, bottom-right, top-right, top-left. sRange and tRange say which part of
// the tiled pattern the quad shows, which lets LineStrip give each segment its share. Plain
// upright rectangles may go out as copies; the rest become a mesh cut at repeats. Cutting, rather
// than sending coordinates beyond uvBase, lets a sub-rectangle of a texture repeat without showing
// its neighbours.
void Renderer::DrawTiledQuad(const Texture* texture, const Vec2 corners[4], const Color colors[4], Rect uvBase, Vec2 tiling,
                             Vec2 offset, BlendMode blend, Vec2 sRange, Vec2 tRange) {
    if (!m_target->draws()) return;
    for (int i = 0; i < 4; ++i) {
        // A single NaN or infinite corner drops the whole quad.
        if (!corners[i].IsFinite()) return;
    }
    // Plain means the texture is shown exactly once: a whole-number offset such as 3 wraps to 0
    // and still qualifies.
    bool plain = tiling.x == 1.0f && tiling.y == 1.0f && WrapUnit(offset.x) == 0.0f && WrapUnit(offset.y) == 0.0f &&
                 sRange.x == 0.0f && sRange.y == 1.0f && tRange.x == 0.0f && tRange.y == 1.0f;
    bool axisAligned = corners[0].y == corners[1].y && corners[3].y == corners[2].y && corners[0].x == corners[3].x &&
                       corners[1].x == corners[2].x;
    bool oneColor = SameColor(colors[0], colors[1]) && SameColor(colors[0], colors[2]) && SameColor(colors[0], colors[3]);
    if (plain && axisAligned && oneColor && texture != nullptr && m_target->prefersRectCopies()) {
        // DrawRect bypasses the batch, so what was queued earlier has to reach the target first.
        Flush();
        // The cheap path: a straight (possibly mirrored) rectangle.
        float x0 = std::min(corners[0].x, corners[1].x);
        float x1 = std::max(corners[0].x, corners[1].x);
        float y0 = std::min(corners[0].y, corners[3].y);
        float y1 = std::max(corners[0].y, corners[3].y);
        float tw = static_cast<float>(texture->width());
        float th = static_cast<float>(texture->height());
        Rect src{uvBase.x * tw, uvBase.y * th, uvBase.width * tw, uvBase.height * th};
        // The destination is kept at positive size, so mirroring shows up as flips, read from the
        // corner order.
        m_target->DrawRect(texture, src, {x0, y0, x1 - x0, y1 - y0}, colors[0], corners[1].x < corners[0].x,
                           corners[3].y < corners[0].y, blend);
        return;
    }
    PieceList sp;
    PieceList tp;
    CutAxis(WrapUnit(offset.x), tiling.x, sRange.x, sRange.y, sp);
    CutAxis(WrapUnit(offset.y), tiling.y, tRange.x, tRange.y, tp);
    float sSpan = sRange.y - sRange.x;
    float tSpan = tRange.y - tRange.x;
    m_vertexScratch.clear();
    m_indexScratch.clear();
    for (const Piece& a : sp) {
        for (const Piece& b : tp) {
            int base = static_cast<int>(m_vertexScratch.size());
            // Piece edges are in sRange units and are mapped back to 0..1 across the corners: in a
            // range of 0.25..0.5, an edge at 0.375 becomes 0.5. An empty range stretches its one
            // piece over the whole quad.
            const float ss[2] = {sSpan > 0.0f ? (a.s0 - sRange.x) / sSpan : 0.0f, sSpan > 0.0f ? (a.s1 - sRange.x) / sSpan : 1.0f};
            const float ts[2] = {tSpan > 0.0f ? (b.s0 - tRange.x) / tSpan : 0.0f, tSpan > 0.0f ? (b.s1 - tRange.x) / tSpan : 1.0f};
            const float fu[2] = {a.f0, a.f1};
            const float fv[2] = {b.f0, b.f1};
            // bl, br, tr, tl of the piece.
            const int si[4] = {0, 1, 1, 0};
            const int ti[4] = {0, 0, 1, 1};
            for (int k = 0; k < 4; ++k) {
                Vertex v;
                v.position = Bilinear(corners, ss[si[k]], ts[ti[k]]);
                v.color = BilinearColor(colors, ss[si[k]], ts[ti[k]]);
                // The pattern's t runs up the quad while texture v runs down, hence 1 - fv.
                v.uv = {uvBase.x + fu[si[k]] * uvBase.width, uvBase.y + (1.0f - fv[ti[k]]) * uvBase.height};
                m_vertexScratch.push_back(v);
            }
            // Points into m_vertexScratch, so it must not be used after the centre is pushed,
            // which may move the storage.
            const Vertex* piece = &m_vertexScratch[static_cast<size_t>(base)];
            // A straight rectangle whose texture runs along the screen's height (a vertical line)
            // would be taken for a plain picture copy by a backend that copies rectangles, which
            // lays the texture across the line; a centre point keeps it a true mesh.
            const bool turnedRect = piece[0].position.x == piece[1].position.x && piece[3].position.x == piece[2].position.x &&
                                    piece[0].position.y == piece[3].position.y && piece[1].position.y == piece[2].position.y;
            if (turnedRect) {
                Vertex centre;
                centre.position = (piece[0].position + piece[1].position + piece[2].position + piece[3].position) * 0.25f;
                centre.uv = (piece[0].uv + piece[1].uv + piece[2].uv + piece[3].uv) * 0.25f;
                centre.color = Color::Lerp(Color::Lerp(piece[0].color, piece[2].color, 0.5f), Color::Lerp(piece[1].color, piece[3].color, 0.5f), 0.5f);
                m_vertexScratch.push_back(centre);
                // Vertex 4 is the centre; four triangles fan around it, one for each edge.
                for (int idx : {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0}) m_indexScratch.push_back(base + idx);
                continue;
            }
            for (int idx : {0, 1, 2, 0, 2, 3}) m_indexScratch.push_back(base + idx);
        }
    }
    // All pieces go in one call, so a heavily tiled quad is never split between batches.
    AppendBatch(texture, blend, m_vertexScratch.data(), static_cast<int>(m_vertexScratch.size()), m_indexScratch.data(),
                static_cast<int>(m_indexScratch.size()));
}

void Renderer::DrawRotatedQuad(const Texture* texture, Vec2 position, Vec2 size, float degrees, Vec2 pivot, Rect uv, Color color,
                               BlendMode blend, bool flipX, bool flipY) {
    float c = Mathf::CosDeg(degrees);
    float s = Mathf::SinDeg(degrees);
    Vec2 local[4];
    Sprite::PivotCorners(size, pivot, flipX, flipY, local);
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        // Turns each corner about the pivot, then moves it to position. With y up, positive
        // degrees turn counter-clockwise: at 90, (1, 0) becomes (0, 1).
        corners[i] = {position.x + local[i].x * c - local[i].y * s, position.y + local[i].x * s + local[i].y * c};
    }
    DrawQuad(texture, corners, uv, color, blend);
}

void Renderer::DrawTexture(const Texture* texture, Rect dst, Color color, Rect uv, BlendMode blend) {
    const Vec2 corners[4] = {{dst.x, dst.y}, {dst.XMax(), dst.y}, {dst.XMax(), dst.YMax()}, {dst.x, dst.YMax()}};
    DrawQuad(texture, corners, uv, color, blend);
}

void Renderer::DrawSprite(const Sprite& sprite, Rect dst, Color color, BlendMode blend) {
    DrawTexture(sprite.texture().get(), dst, color, sprite.uvRect(), blend);
}

void Renderer::FillRect(Rect dst, Color color, BlendMode blend) {
    if (!m_target->draws()) return;
    // The fill goes straight to the target, so the queued geometry must be drawn first to end up
    // beneath it.
    Flush();
    m_target->FillRect(dst, color, blend);
}

void Renderer::DrawLine(Vec2 from, Vec2 to, float width, Color color) {
    Vec2 d = to - from;
    float len = d.Length();
    // A zero length would be divided by below; the negated test also refuses a NaN width.
    if (len <= 0.0f || !(width > 0.0f)) return;
    // Perpendicular to the line and half its width long: from (0, 0) to (10, 0) with width 4, n is
    // (0, 2).
    Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f / len);
    const Vec2 corners[4] = {from - n, to - n, to + n, from + n};
    const Color colors[4] = {color, color, color, color};
    DrawTiledQuad(nullptr, corners, colors, {0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, BlendMode::Alpha);
}

// The vertices and indices are copied into the batch, so the caller may reuse its buffers as soon
// as this returns.
void Renderer::DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                             BlendMode blend) {
    if (!m_target->draws() || vertices == nullptr || indices == nullptr) return;
    AppendBatch(texture, blend, vertices, vertexCount, indices, indexCount);
}

void Renderer::AppendBatch(const Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount, const int* indices,
                           int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    // The size limit is tested only against a batch already begun. One call with more vertices
    // than the limit still goes out whole, as with 5000 particles and their 20000 vertices.
    if (!m_batchVertices.empty() &&
        (texture != m_batchTexture || blend != m_batchBlend || m_batchVertices.size() + static_cast<size_t>(vertexCount) > kMaxBatchVertices)) {
        Flush();
    }
    m_batchTexture = texture;
    m_batchBlend = blend;
    // Incoming indices count from the caller's own first vertex: with 8 vertices already queued,
    // index 2 becomes 10.
    int base = static_cast<int>(m_batchVertices.size());
    m_batchVertices.insert(m_batchVertices.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) {
        int idx = indices[i];
        if (idx < 0 || idx >= vertexCount) continue;  // a bad index list must not read past the vertices
        m_batchIndices.push_back(base + idx);
    }
}

void Renderer::Flush() {
    if (m_batchVertices.empty()) return;
    m_target->DrawGeometry(m_batchTexture, m_batchVertices.data(), static_cast<int>(m_batchVertices.size()), m_batchIndices.data(),
                           static_cast<int>(m_batchIndices.size()), m_batchBlend);
    m_batchVertices.clear();
    m_batchIndices.clear();
    // The pointer is not owned, so it is not kept past the batch. The blend mode can stay, since
    // AppendBatch sets it each time.
    m_batchTexture = nullptr;
}

// Must run while the texture is still valid: batches hold a bare pointer to it, so any live
// renderer with queued geometry using it draws that now.
void Renderer::ForgetTexture(const Texture* texture) {
    for (int i = 0; i < g_liveCount; ++i) {
        Renderer* r = g_live[i];
        if (r->m_batchTexture == texture && !r->m_batchVertices.empty()) r->Flush();
    }
}

void Renderer::PushClipRect(Rect clip) {
    if (!m_clips.empty()) {
        const Rect& top = m_clips.back();
        float x0 = std::max(top.x, clip.x);
        float y0 = std::max(top.y, clip.y);
        float x1 = std::min(top.XMax(), clip.XMax());
        float y1 = std::min(top.YMax(), clip.YMax());
        // A nested clip can only shrink the current one: 0..100 with a push of 80..130 leaves
        // 80..100. Areas that do not overlap give size 0 instead of a negative one.
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    m_clips.push_back(clip);
    ApplyClip();
}

void Renderer::PopClipRect() {
    if (m_clips.empty()) {
        Log::Warning("Renderer::PopClipRect without a matching push");
        return;
    }
    m_clips.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    // Queued geometry belongs to the old clip and has to be drawn before it changes.
    Flush();
    m_target->SetClip(m_clips.empty() ? nullptr : &m_clips.back());
}

std::shared_ptr<Texture> Renderer::CreateTextTexture(const std::string& utf8, int pixelSize, bool bold) {
    return FontCache::Get().Render(utf8, pixelSize, bold);
}

Vec2 Renderer::MeasureText(const std::string& utf8, int pixelSize, bool bold) { return FontCache::Get().Measure(utf8, pixelSize, bold); }

const std::shared_ptr<Texture>& Renderer::WhiteTexture() {
    // Built on first use and kept until the renderer goes.
    if (m_white == nullptr) {
        const uint8_t px[4] = {255, 255, 255, 255};
        m_white = Texture::FromPixels(1, 1, px, "white");
    }
    return m_white;
}

const std::shared_ptr<Texture>& Renderer::DotTexture() {
    if (m_dot == nullptr) {
        // All bytes start at 255 and only the fourth of each pixel is changed, so the dot stays
        // white and fades through alpha alone.
        std::vector<uint8_t> px(static_cast<size_t>(kDotSize * kDotSize * 4), 255);
        float r = kDotSize * 0.5f;
        for (int y = 0; y < kDotSize; ++y) {
            for (int x = 0; x < kDotSize; ++x) {
                // Measured at the pixel's centre, in units of the radius, which keeps the dot
                // symmetric.
                float dx = (static_cast<float>(x) + 0.5f - r) / r;
                float dy = (static_cast<float>(y) + 0.5f - r) / r;
                float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                // Doubling before the cap gives a solid core out to half the radius and a linear
                // fade from there to the rim: at three quarters of the radius a is 0.25, stored as
                // 127.
                px[static_cast<size_t>((y * kDotSize + x) * 4 + 3)] = static_cast<uint8_t>(std::min(255.0f, a * 2.0f * 255.0f));
            }
        }
        m_dot = Texture::FromPixels(kDotSize, kDotSize, px.data(), "dot");
    }
    return m_dot;
}

}  // namespace sky
