#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/ViewTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace sky {

class Canvas;
class Drawable;
class Graphic;
class Renderer;

// The UI of the running engine: the registry of canvases, the layout pass after LateUpdate, the
// canvas pass of the renderer and the raycast that pointer routing uses. Elements are drawn and
// hit in one order: canvases by sorting layer, sort order and creation; inside a canvas, depth
// first in sibling order, so later siblings are on top.
class UiSystem : public EngineService {
public:
    // One element in drawing order, with what the hierarchy above it contributes.
    // A drawable of the world (particles, a skeleton) under a canvas is drawn here, in canvas order,
    // instead of by the world pass; it takes no pointers.
    struct Item {
        Graphic* graphic = nullptr;
        Drawable* drawable = nullptr;
        Canvas* canvas = nullptr;
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip;
    };

    UiSystem();
    ~UiSystem() override;

    static UiSystem& Get();
    static UiSystem* Find();

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

    // Canvases that draw on their own (roots and overriding nested ones), in drawing order.
    std::vector<Canvas*> SortedCanvases() const;
    // Every drawable element, back to front.
    void CollectItems(std::vector<Item>& out) const;
    // Raycast targets under the point, topmost first; blocked ones included when asked.
    std::vector<Graphic*> RaycastAll(Vec2 screenPoint) const;
    Graphic* Raycast(Vec2 screenPoint) const;

    // Fits overlay canvases to the screen and rebuilds every layout group and size fitter.
    void RunLayout();
    // The canvas pass of the renderer (also callable by a tool that draws outside the frame).
    void Draw(Renderer& renderer);

    int lastDrawnElements() const { return m_lastDrawn; }
    uint64_t NextCreationIndex() { return m_nextCreation++; }

    // The mapping a canvas draws with (null for overlays; the main camera's for world space).
    static bool ViewFor(const Canvas* canvas, ViewTransform& out);

private:
    void CollectCanvas(Canvas* canvas, std::vector<Item>& out) const;

    std::vector<Canvas*> m_canvases;
    std::vector<int> m_systemIds;
    int m_overlayId = 0;
    uint64_t m_nextCreation = 1;
    int m_lastDrawn = 0;
    mutable std::vector<Item> m_scratch;
};

}  // namespace sky
