#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace sky {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of a tree of UI elements, drawn after the world. An overlay canvas covers the screen
// (its size is the screen divided by the scaler's factor, its world space is screen pixels); a
// world-space canvas sits in the world and is drawn through the main camera. Canvases draw in
// sorting-layer, then sort-order, then creation order; a nested canvas with override sorting
// leaves its parent's pass and draws (and takes pointers) in its own place in that order.
class Canvas : public Behaviour {
public:
    Canvas() { m_receivesUpdates = false; }

    RenderMode renderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode);
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    const std::string& sortingLayerName() const { return m_sortingLayer; }
    void SetSortingLayerName(std::string name) { m_sortingLayer = std::move(name); }
    bool overrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool v) { m_overrideSorting = v; }

    // No canvas above it.
    bool isRootCanvas() const;
    // Takes part in the canvas order on its own: a root, or a nested canvas overriding sorting.
    bool drawsSeparately() const;
    Canvas* rootCanvas() const;
    // Screen-pixel factor of canvas units (1 for world space).
    float scaleFactor() const { return m_scaleFactor; }
    // The camera mapping world points to the screen: null for overlays.
    const Camera* worldCamera() const;
    RectTransform* rectTransform() const;
    uint64_t creationIndex() const { return m_creation; }

    // Fits an overlay root to the screen (size, position and scale); done every UI pass.
    void UpdateScreenFit();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    int m_sortingOrder = 0;
    std::string m_sortingLayer = "Default";
    bool m_overrideSorting = false;
    float m_scaleFactor = 1.0f;
    uint64_t m_creation = 0;
};

}  // namespace sky
