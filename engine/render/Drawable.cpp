/*
 * Registers each drawable with the renderer for its lifetime and resolves its sorting layer name
 * to an index on demand.
 */
#include "engine/render/Drawable.h"

#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"

namespace sky {

Drawable::Drawable() {
    m_receivesUpdates = false;
    m_creation = Renderer::Get().RegisterDrawable(this);
}

Drawable::~Drawable() {
    if (Renderer* r = Renderer::Find()) r->UnregisterDrawable(this);
}

void Drawable::SetSortingLayerName(const std::string& name) {
    m_layerName = name;
    m_layerVersion = -1;
}

int Drawable::sortingLayerIndex() const {
    int v = SortingLayers::Version();
    // The name is looked up again only after a rename, which resets the version to -1, or when the
    // layer table's version moves.
    if (m_layerVersion != v) {
        m_layerIndex = SortingLayers::IndexOf(m_layerName);
        m_layerVersion = v;
    }
    return m_layerIndex;
}

}  // namespace sky
