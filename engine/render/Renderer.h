#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/render/ViewTransform.h"

namespace sky {

class Camera;
class Drawable;
class Sprite;

// The drawing service of the engine: owns the backend, the logical screen size, the registry of
// cameras and drawables, the world pass (sorted) and the overlay passes drawn after it (UI canvases,
// then the debug GUI). Other facilities draw through the small public API below during the render
// phase. All positions are logical screen pixels with the origin at the bottom-left corner;
// texture coordinates are normalised with the origin at the top-left corner of the image.
class Renderer : public EngineService {
public:
    static constexpr int kCanvasPassOrder = 0;
    static constexpr int kDebugGuiPassOrder = 1000;

    Renderer();
    ~Renderer() override;

    static Renderer& Get();
    static Renderer* Find();  // null when no engine or the service was never made

    // Logical screen size, fixed at first read.
    std::pair<int, int> ScreenSize();
    bool SetScreenSize(int width, int height);

    // Backends. Headless engines start with the null backend.
    void UseNullBackend();
    void UseSoftwareBackend();
    void UseBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *m_backend; }
    // Whether drawing calls made now reach pixels: false on the null backend, true while a
    // screenshot of a headless engine is drawn. Passes check this, not the backend.
    bool drawing() const { return m_target != nullptr && m_target->draws(); }

    // The render phase: world pass (sorted), overlay passes, end of frame.
    void RenderFrame();
    // Draws every world drawable as the camera sees it (or nothing without a camera).
    void DrawWorld(const Camera* camera);
    // Passes run after the world, lowest order first (ties in adding order).
    int AddOverlayPass(int order, std::function<void(Renderer&)> pass);
    void RemoveOverlayPass(int id);

    // Draws the current state once more into an image and writes it as PNG (the null backend
    // renders into a temporary software image for this).
    bool SaveScreenshot(const std::string& path);
    // One pixel of the last drawn frame (software backend).
    bool ReadPixel(int x, int y, Color& out) { return m_backend->ReadPixel(x, y, out); }

    // --- Drawing API (render phase) ---
    // corners: bottom-left, bottom-right, top-right, top-left of the image.
    void DrawQuad(const Texture* texture, const Vec2 corners[4], Rect uv, Color color, BlendMode blend = BlendMode::Alpha);
    // The image repeated `tiling` times with `offset` (wrapped to [0, 1)); one piece per repeat, as
    // SDL does not wrap texture coordinates. sRange/tRange pick the part of the repeat pattern this
    // quad covers (a segment of a longer line).
    void DrawTiledQuad(const Texture* texture, const Vec2 corners[4], const Color colors[4], Rect uvBase, Vec2 tiling,
                       Vec2 offset, BlendMode blend = BlendMode::Alpha, Vec2 sRange = {0.0f, 1.0f},
                       Vec2 tRange = {0.0f, 1.0f});
    // A rectangle of `size` pixels turned by `degrees` (counter-clockwise) about its pivot, which sits at `position`.
    void DrawRotatedQuad(const Texture* texture, Vec2 position, Vec2 size, float degrees, Vec2 pivot, Rect uv, Color color,
                         BlendMode blend = BlendMode::Alpha, bool flipX = false, bool flipY = false);
    void DrawTexture(const Texture* texture, Rect dst, Color color = Color::White(), Rect uv = {0.0f, 0.0f, 1.0f, 1.0f},
                     BlendMode blend = BlendMode::Alpha);
    void DrawSprite(const Sprite& sprite, Rect dst, Color color = Color::White(), BlendMode blend = BlendMode::Alpha);
    void FillRect(Rect dst, Color color, BlendMode blend = BlendMode::Alpha);
    void DrawLine(Vec2 from, Vec2 to, float width, Color color);
    void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       BlendMode blend = BlendMode::Alpha);
    // Nested clips intersect.
    void PushClipRect(Rect clip);
    void PopClipRect();

    // White text on transparent pixels (tint it when drawing); '\n' breaks lines.
    std::shared_ptr<Texture> CreateTextTexture(const std::string& utf8, int pixelSize, bool bold = false);
    // Size in pixels the text would have, without rasterising it.
    Vec2 MeasureText(const std::string& utf8, int pixelSize, bool bold = false);
    const std::shared_ptr<Texture>& WhiteTexture();
    // A soft round dot, the default particle image.
    const std::shared_ptr<Texture>& DotTexture();

    // --- Registry (used by the components) ---
    uint64_t RegisterDrawable(Drawable* d);
    void UnregisterDrawable(Drawable* d);
    uint64_t RegisterCamera(Camera* c);
    void UnregisterCamera(Camera* c);
    const std::vector<Camera*>& Cameras() const { return m_cameras; }
    // Per-step simulation (particles, trails) after LateUpdate, before visibility.
    void RegisterSimulator(Drawable* d);
    void UnregisterSimulator(Drawable* d);

    // Called by a texture as it dies, so a batch never draws freed pixels.
    static void ForgetTexture(const Texture* texture);

    int lastDrawnItems() const { return m_lastItems; }
    size_t drawableCount() const { return m_drawables.size(); }

private:
    struct Overlay {
        int id;
        int order;
        std::function<void(Renderer&)> pass;
    };
    struct SortItem {
        int layer;
        int order;
        float depth;
        uint64_t creation;
        Drawable* drawable;
    };

    void Simulate();
    void UpdateVisibility();
    void DrawFrameInto(RenderBackend& target, bool endFrame);
    void ApplyClip();
    // Consecutive geometry with one texture and blend mode goes out as one call.
    void AppendBatch(const Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount);
    void Flush();

    Engine* m_engine = nullptr;
    std::unique_ptr<RenderBackend> m_backend;
    RenderBackend* m_target = nullptr;  // where drawing calls go right now
    int m_screenWidth = 1080;
    int m_screenHeight = 1920;
    bool m_screenLocked = false;
    std::vector<Drawable*> m_drawables;
    std::vector<Drawable*> m_simulators;
    std::vector<Camera*> m_cameras;
    uint64_t m_nextCreation = 1;
    std::vector<Overlay> m_overlays;
    int m_nextOverlayId = 1;
    std::vector<Rect> m_clips;
    std::vector<SortItem> m_sortScratch;
    std::vector<Vertex> m_vertexScratch;
    std::vector<int> m_indexScratch;
    std::vector<Vertex> m_batchVertices;
    std::vector<int> m_batchIndices;
    const Texture* m_batchTexture = nullptr;
    BlendMode m_batchBlend = BlendMode::Alpha;
    std::shared_ptr<Texture> m_white;
    std::shared_ptr<Texture> m_dot;
    std::vector<int> m_systemIds;
    int m_resetHookId = 0;
    int m_lastItems = 0;
};

}  // namespace sky
