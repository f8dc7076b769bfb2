/*
 * Draws a star field that scrolls downward without end, in two layers that move at their own
 * speeds. Each layer's picture is taken from optional art or, when there is none, painted pixel by
 * pixel into a texture. Create builds the layers once and leaves the object inactive until TurnOn.
 * From then on Update moves two stacked tiles per layer and lifts a tile back to the top once it
 * has dropped a full tile height.
 */
#include "game/ui/SpaceBackgroundControl.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/ui/UiStyle.h"

namespace Game::UI {

namespace {

// The view is 5.625 x 10 units; a tile covers it with a little to spare at the sides.
constexpr float kTileHeight = 10.0f;
constexpr int kTexWidth = 180;
constexpr int kTexHeight = 320;
constexpr float kPixelsPerUnit = kTexHeight / kTileHeight;

// Pixels outside the tile are dropped, so callers may draw up to and past the edge. Alpha is added
// and capped at 255, which keeps the byte from overflowing.
void Put(std::vector<uint8_t>& px, int x, int y, sky::Color c) {
    if (x < 0 || y < 0 || x >= kTexWidth || y >= kTexHeight) return;
    uint8_t* p = &px[static_cast<size_t>((y * kTexWidth + x) * 4)];
    // Alpha-over onto what is there.
    const float a = c.a;
    p[0] = static_cast<uint8_t>(p[0] * (1.0f - a) + 255.0f * c.r * a);
    p[1] = static_cast<uint8_t>(p[1] * (1.0f - a) + 255.0f * c.g * a);
    p[2] = static_cast<uint8_t>(p[2] * (1.0f - a) + 255.0f * c.b * a);
    p[3] = static_cast<uint8_t>(std::fmin(255.0f, p[3] + 255.0f * a));
}

// The pivot is the middle, so a tile's local position is its centre. At 32 pixels per unit, 180 x
// 320 pixels come to 5.625 x 10 units.
std::shared_ptr<sky::Sprite> CenteredSprite(std::shared_ptr<sky::Texture> texture) {
    const sky::Rect rect{0.0f, 0.0f, static_cast<float>(kTexWidth), static_cast<float>(kTexHeight)};
    return sky::Sprite::Create(std::move(texture), rect, {0.5f, 0.5f}, kPixelsPerUnit);
}

// Deep space: a vertical blend of the palette's night colours with soft violet haze.
std::shared_ptr<sky::Sprite> FarTile() {
    if (auto art = UiStyle::OptionalSprite("Sprites/Background/space_0")) return art;
    std::vector<uint8_t> px(static_cast<size_t>(kTexWidth * kTexHeight * 4));
    for (int y = 0; y < kTexHeight; ++y) {
        // Mirrored blend, so the tile wraps without a seam.
        const float t = 1.0f - std::fabs(2.0f * static_cast<float>(y) / kTexHeight - 1.0f);
        // Row 0 gives t = 0, row 160 gives t = 1 and row 319 about 0.006, so both edges meet in
        // kSpaceTop.
        const sky::Color c = sky::Color::Lerp(UiStyle::kSpaceTop, UiStyle::kSpaceBottom, t);
        for (int x = 0; x < kTexWidth; ++x) {
            uint8_t* p = &px[static_cast<size_t>((y * kTexWidth + x) * 4)];
            p[0] = static_cast<uint8_t>(255.0f * c.r);
            p[1] = static_cast<uint8_t>(255.0f * c.g);
            p[2] = static_cast<uint8_t>(255.0f * c.b);
            p[3] = 255;
        }
    }
    // The seed is fixed, so the stars are not scattered anew on each run.
    sky::Rng rng(21);
    for (int i = 0; i < 140; ++i) {
        sky::Color c = i % 9 == 0 ? UiStyle::kGemLight : sky::Color::White();
        c.a = rng.Range(0.2f, 0.6f);
        Put(px, rng.Range(0, kTexWidth), rng.Range(0, kTexHeight), c);
    }
    return CenteredSprite(sky::Texture::FromPixels(kTexWidth, kTexHeight, px.data(), "space_far"));
}

// Near stars on a clear tile: small crosses and dots.
std::shared_ptr<sky::Sprite> NearTile() {
    if (auto art = UiStyle::OptionalSprite("Sprites/Background/stars_near")) return art;
    std::vector<uint8_t> px(static_cast<size_t>(kTexWidth * kTexHeight * 4), 0);
    sky::Rng rng(42);
    for (int i = 0; i < 46; ++i) {
        const int x = rng.Range(1, kTexWidth - 1);
        const int y = rng.Range(1, kTexHeight - 1);
        // The test for 5 comes first, so star 20 is gold although 4 divides it too.
        sky::Color c = i % 5 == 0 ? UiStyle::kGoldLight : (i % 4 == 0 ? UiStyle::kGemLight : sky::Color::White());
        c.a = rng.Range(0.6f, 1.0f);
        Put(px, x, y, c);
        // Every third star becomes a cross, with arms at 45% of its centre's alpha.
        if (i % 3 == 0) {
            sky::Color arm = c;
            arm.a *= 0.45f;
            Put(px, x - 1, y, arm);
            Put(px, x + 1, y, arm);
            Put(px, x, y - 1, arm);
            Put(px, x, y + 1, arm);
        }
    }
    return CenteredSprite(sky::Texture::FromPixels(kTexWidth, kTexHeight, px.data(), "space_near"));
}

}  // namespace

SpaceBackgroundControl* SpaceBackgroundControl::Create(sky::Transform* parent) {
    sky::GameObject* obj = sky::GameObject::Create("SpaceBackground", parent);
    auto* control = obj->AddComponent<SpaceBackgroundControl>();
    control->BuildLayers();
    obj->SetActive(false);
    return control;
}

// Appends to m_layers without clearing it, so a second call would stack another set of tiles.
// Speeds are copied into the layers here, and Update reads only those copies.
void SpaceBackgroundControl::BuildLayers() {
    const std::shared_ptr<sky::Sprite> sprites[] = {FarTile(), NearTile()};
    const float speeds[] = {farSpeed, nearSpeed};
    for (int l = 0; l < 2; ++l) {
        Layer layer;
        layer.speed = speeds[l];
        for (int i = 0; i < 2; ++i) {
            sky::GameObject* tile = sky::GameObject::Create(l == 0 ? "Far" : "Near", transform());
            auto* renderer = tile->AddComponent<sky::SpriteRenderer>();
            renderer->SetSprite(sprites[l]);
            // Far gets -1000 and near -999, so the near stars are drawn over the far tile.
            renderer->SetSortingOrder(-1000 + l);
            // The tile fills the view height; art of another size is scaled to it.
            const sky::Vec2 size = sprites[l] != nullptr ? sprites[l]->size() : sky::Vec2{5.625f, kTileHeight};
            const float scale = size.y > 0.0f ? kTileHeight / size.y : 1.0f;
            const float width = size.x * scale;
            // Narrow tiles are stretched sideways only, to 5.8 units: a width of 5.625 at scale 1
            // gives sx of about 1.031. The height must stay at 10 for the tiles to meet.
            const float sx = width > 0.0f && width < 5.8f ? scale * 5.8f / width : scale;
            tile->transform()->SetLocalScale({sx, scale, 1.0f});
            tile->transform()->SetLocalPosition({0.0f, kTileHeight * static_cast<float>(i), 0.0f});
            layer.tiles.emplace_back(tile->transform());
        }
        m_layers.push_back(std::move(layer));
    }
}

void SpaceBackgroundControl::TurnOn() {
    m_on = true;
    gameObject()->SetActive(true);
}

// Tile positions are kept, so the next TurnOn resumes the scroll where it stopped.
void SpaceBackgroundControl::TurnOff() {
    m_on = false;
    gameObject()->SetActive(false);
}

void SpaceBackgroundControl::Update() {
    const float dt = sky::Time::deltaTime();
    for (Layer& layer : m_layers) {
        for (auto& ref : layer.tiles) {
            sky::Transform* tile = ref.get();
            if (tile == nullptr) continue;
            sky::Vec3 p = tile->localPosition();
            // The wrap below adds 20 rather than setting a fixed position, which keeps the
            // overshoot: -10.1 becomes 9.9, still exactly 10 from its partner, so no gap opens.
            p.y -= layer.speed * dt;
            // A tile that left the bottom goes back on top of its partner.
            if (p.y <= -kTileHeight) p.y += 2.0f * kTileHeight;
            tile->SetLocalPosition(p);
        }
    }
}

}  // namespace Game::UI
