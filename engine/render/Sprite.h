#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace sky {

// A rectangle of a texture with a pivot and a pixels-per-unit scale. The rectangle is in texture
// pixels with the origin at the top-left corner; the pivot is normalised (0, 0) = bottom-left.
class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = kDefaultPixelsPerUnit, std::string name = {});
    // The whole texture with its pivot at the bottom-left corner (downloaded images, generated art).
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = kDefaultPixelsPerUnit);
    // Loads (once per engine) a sprite by resource path, e.g. "Sprites/Player/fighter1".
    static std::shared_ptr<Sprite> Load(const std::string& resourcePath);

    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    Rect rect() const { return m_rect; }
    Vec2 pivot() const { return m_pivot; }
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    const std::string& name() const { return m_name; }
    // Size in world units at scale 1.
    Vec2 size() const { return {m_rect.width / m_pixelsPerUnit, m_rect.height / m_pixelsPerUnit}; }
    // Normalised texture coordinates of the rectangle (origin top-left).
    Rect uvRect() const;

    // Corners of a quad of `size` around its pivot, in its own axes: bottom-left, bottom-right,
    // top-right, top-left. A flip mirrors them about the pivot.
    static void PivotCorners(Vec2 size, Vec2 pivot, bool flipX, bool flipY, Vec2 out[4]);

private:
    std::shared_ptr<Texture> m_texture;
    Rect m_rect;
    Vec2 m_pivot{0.5f, 0.5f};
    float m_pixelsPerUnit = kDefaultPixelsPerUnit;
    std::string m_name;
};

}  // namespace sky
