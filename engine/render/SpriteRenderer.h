#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace sky {

// Draws a sprite at its transform: tinted by colour (alpha included), mirrored by flipX/flipY
// about its pivot, and with the material's texture offset and tiling (scrolling backgrounds).
class SpriteRenderer : public Drawable {
public:
    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
    Color color() const { return m_color; }
    void SetColor(Color c);
    bool flipX() const { return m_flipX; }
    void SetFlipX(bool v) { m_flipX = v; }
    bool flipY() const { return m_flipY; }
    void SetFlipY(bool v) { m_flipY = v; }

    // The material's texture is unused (the sprite's is drawn); its offset, tiling, colour and
    // blend mode apply.
    Material& material() { return m_material; }
    const Material& material() const { return m_material; }

    // Size of the drawn sprite in world units, scale included.
    Vec2 worldSize() const;

    // World bounding box (empty at the object's position without a sprite).
    Rect bounds() const;

    bool GetWorldBounds(Rect& out) const override;
    void DrawWith(Renderer& renderer, const ViewTransform& view) override;

private:
    void WorldCorners(Vec3 out[4]) const;

    std::shared_ptr<Sprite> m_sprite;
    Color m_color = Color::White();
    bool m_flipX = false;
    bool m_flipY = false;
    Material m_material;
};

}  // namespace sky
