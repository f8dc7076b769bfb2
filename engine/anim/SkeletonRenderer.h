#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/Drawable.h"

namespace sky {

class Sprite;
class SkeletonComponent;

// Draws the posed attachments of the SkeletonAnimation (or SkeletonGraphic) on the same object, in
// slot order, sorted in the world like any drawable; a UI canvas sets drawnByOwner and calls
// DrawWith in its own order. Attachments whose sprite does not exist yet are drawn as tinted
// placeholder quads, so a rig is visible before its art lands.
class SkeletonRenderer : public Drawable {
public:
    bool GetWorldBounds(Rect& out) const override;
    void DrawWith(Renderer& renderer, const ViewTransform& view) override;

private:
    SkeletonComponent* Skeleton() const;
    const Sprite* SpriteFor(const std::string& path);

    std::map<std::string, std::shared_ptr<Sprite>> m_sprites;  // null: no art, placeholder
};

}  // namespace sky
