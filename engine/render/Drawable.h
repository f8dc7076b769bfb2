#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ViewTransform.h"

namespace sky {

class Renderer;

// Base of everything drawn in the world: sprites, lines, trails, particles and world text. Sorted by
// sorting layer, then sorting order, then depth (farther first), then creation order.
class Drawable : public Component {
public:
    Drawable();
    ~Drawable() override;

    const std::string& sortingLayerName() const { return m_layerName; }
    void SetSortingLayerName(const std::string& name);
    int sortingLayerIndex() const;
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // Set while the camera saw the bounds at the last visibility pass.
    bool isVisible() const { return m_visible; }

    // When set, the world pass skips this one: its owner (a UI canvas) draws it in its own order
    // with DrawWith.
    bool drawnByOwner() const { return m_drawnByOwner; }
    void SetDrawnByOwner(bool v) { m_drawnByOwner = v; }

    // World bounds of what would be drawn; false when there is nothing (no sprite, no points).
    virtual bool GetWorldBounds(Rect& out) const = 0;
    // Draws with the given mapping of world points to screen pixels.
    virtual void DrawWith(Renderer& renderer, const ViewTransform& view) = 0;

    uint64_t creationIndex() const { return m_creation; }

protected:
    // Per-step work of the particle and trail components (registered with the renderer).
    virtual void Simulate() {}
    // The object went back to a pool and is about to be reused.
    virtual void OnReuse() {}

private:
    friend class Renderer;

    std::string m_layerName = "Default";
    mutable int m_layerIndex = 0;
    mutable int m_layerVersion = -1;
    int m_sortingOrder = 0;
    bool m_visible = false;
    bool m_drawnByOwner = false;
    uint64_t m_creation = 0;
    size_t m_registryIndex = 0;
};

}  // namespace sky
