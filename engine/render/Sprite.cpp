/*
 * Builds sprites and works out their texture coordinates and quad corners. FromTexture and
 * SpriteLibrary::Load both end in Create, which checks the input and fills in the fields. The
 * corners are relative to the pivot, and the caller moves them into the world.
 */
#include "engine/render/Sprite.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace sky {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
                                       std::string name) {
    if (texture == nullptr) {
        Log::Error(Log::Format("Sprite '%s': no texture", name.c_str()));
        return nullptr;
    }
    // NaN fails the comparison, so the negated form refuses it along with zero and negatives.
    // size() divides by this value.
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) {
        Log::Warning(Log::Format("Sprite '%s': pixels per unit %g refused; using 100", name.c_str(), pixelsPerUnit));
        pixelsPerUnit = kDefaultPixelsPerUnit;
    }
    if (!pivot.IsFinite()) pivot = {0.5f, 0.5f};
    auto s = std::make_shared<Sprite>();
    s->m_texture = std::move(texture);
    s->m_rect = rect;
    s->m_pivot = pivot;
    s->m_pixelsPerUnit = pixelsPerUnit;
    // The parameter was moved from above, so the texture's name has to be read through the member.
    s->m_name = name.empty() ? s->m_texture->name() : std::move(name);
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    // Create logs the missing texture and returns null; the check is here because the next line
    // reads its size.
    if (texture == nullptr) return Create(nullptr, {}, {}, pixelsPerUnit);
    Rect r{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), r, {0.0f, 0.0f}, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& resourcePath) { return SpriteLibrary::Load(resourcePath); }

Rect Sprite::uvRect() const {
    float w = static_cast<float>(m_texture->width());
    float h = static_cast<float>(m_texture->height());
    // An empty texture gives the full 0 to 1 range instead of a division by zero.
    if (w <= 0.0f || h <= 0.0f) return {0.0f, 0.0f, 1.0f, 1.0f};
    return {m_rect.x / w, m_rect.y / h, m_rect.width / w, m_rect.height / h};
}

// With size (2, 1) and pivot (0.25, 0), x runs from -0.5 to 1.5; flipX turns that into 0.5 and
// -1.5. The order of the corners does not change, so out[0] then lies on the right and the image
// comes out mirrored.
void Sprite::PivotCorners(Vec2 size, Vec2 pivot, bool flipX, bool flipY, Vec2 out[4]) {
    float x0 = -pivot.x * size.x;
    float x1 = (1.0f - pivot.x) * size.x;
    float y0 = -pivot.y * size.y;
    float y1 = (1.0f - pivot.y) * size.y;
    if (flipX) {
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY) {
        y0 = -y0;
        y1 = -y1;
    }
    out[0] = {x0, y0};
    out[1] = {x1, y0};
    out[2] = {x1, y1};
    out[3] = {x0, y1};
}

}  // namespace sky
