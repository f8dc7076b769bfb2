/*
 * Creates and lays out the UI objects from which the level's HUD and popups are put together.
 * Anchored and Stretch place an object, Picture and Frame get their look from SetSprite, Term is a
 * Label with localisation added, and the button helpers add a text or an icon to an existing
 * button. The creating functions return the component they made, so a caller can adjust it
 * afterwards. A sprite that cannot be had gives a flat colour and no error.
 */
#include "game/scenes/HudWidgets.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedText.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace HudWidgets {

sky::Canvas* CreateCanvas(const std::string& name, sky::Transform* parent, int sortingOrder) {
    sky::GameObject* go = sky::GameObject::Create(name, parent);
    go->AddComponent<sky::RectTransform>();
    // A match of 0 makes the scale follow the width alone, so the canvas stays 1080 units wide and
    // only its height varies.
    go->AddComponent<sky::CanvasScaler>()->SetMatchWidthOrHeight(0.0f);
    auto* canvas = go->AddComponent<sky::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    canvas->UpdateScreenFit();
    return canvas;
}

// Both anchors are the same point, so the size delta is the size itself. An existing RectTransform
// is reused, which lets this re-place a widget made by Picture or ImageButton. With anchor {1, 1}
// and position {-24, -24} the top right corner ends up 24 inside the parent's.
sky::RectTransform* Anchored(sky::GameObject* obj, sky::Vec2 anchor, sky::Vec2 size, sky::Vec2 position) {
    auto* rect = obj->GetComponent<sky::RectTransform>();
    if (rect == nullptr) rect = obj->AddComponent<sky::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

sky::RectTransform* Stretch(sky::GameObject* obj) {
    auto* rect = obj->GetComponent<sky::RectTransform>();
    if (rect == nullptr) rect = obj->AddComponent<sky::RectTransform>();
    rect->StretchToParent();
    return rect;
}

// An empty path selects the fallback colour without a load, which is how flat strips and invisible
// buttons are made. A loaded sprite is tinted white to show its own colours. Either way the old
// colour and alpha are lost.
void SetSprite(sky::Image* image, const std::string& path, sky::Color fallback) {
    if (image == nullptr) return;
    std::shared_ptr<sky::Sprite> sprite = path.empty() ? nullptr : sky::Sprite::Load(path);
    image->SetSprite(sprite);
    image->SetColor(sprite ? sky::Color::White() : fallback);
}

sky::Image* Picture(const std::string& name, sky::Transform* parent, const std::string& path, sky::Vec2 size,
                    sky::Vec2 position, sky::Color fallback) {
    sky::Image* image = sky::UiBuilder::CreateImage(name, parent, sky::Color::White(), size, position);
    SetSprite(image, path, fallback);
    // Pictures let taps through; a caller that wants one to block input turns this back on.
    image->SetRaycastTarget(false);
    return image;
}

sky::Image* Frame(const std::string& name, sky::Transform* parent, const std::string& path, sky::Vec2 size,
                  sky::Vec2 position, sky::Color fallback) {
    sky::Image* image = Picture(name, parent, path, size, position, fallback);
    if (image->sprite()) {
        // Rounded frames keep their corners whatever the panel's size.
        const float border = std::min(40.0f, std::min(image->sprite()->rect().width, image->sprite()->rect().height) / 3.0f);
        // The border is a third of the sprite's shorter side, capped at 40: 30 for a sprite of 90
        // by 150, 40 for one of 256 by 256. A third leaves a middle part to stretch.
        image->SetType(sky::Image::Type::Sliced);
        image->SetBorder(border, border, border, border);
    }
    return image;
}

sky::Text* Label(const std::string& name, sky::Transform* parent, const std::string& text, sky::Vec2 size,
                 sky::Vec2 position, const LabelStyle& style) {
    sky::Text* label = sky::UiBuilder::CreateText(name, parent, text, style.fontSize, size, position, style.alignment);
    label->SetFontStyle(style.bold ? sky::Text::FontStyle::Bold : sky::Text::FontStyle::Normal);
    label->SetColor(style.color);
    label->SetWrap(style.wrap);
    // A text that does not fit shrinks to half its size, but not below 10: 52 can go down to 26,
    // and 16 to 10.
    label->SetBestFit(true, std::max(10, style.fontSize / 2), style.fontSize);
    if (style.outline) label->SetEffect(sky::Text::Effect::Outline, Palette::Outline, {3.0f, -3.0f});
    label->SetRaycastTarget(false);
    return label;
}

// The label starts empty and gets its text from a LocalizedText on the same object, so either
// component can be reached from the other.
sky::LocalizedText* Term(const std::string& name, sky::Transform* parent, const std::string& term, sky::Vec2 size,
                         sky::Vec2 position, const LabelStyle& style, bool upperCase) {
    sky::Text* label = Label(name, parent, {}, size, position, style);
    auto* loc = label->gameObject()->AddComponent<sky::LocalizedText>();
    loc->SetUpperCase(upperCase);
    loc->SetTerm(term);
    return loc;
}

sky::Button* ImageButton(const std::string& name, sky::Transform* parent, const std::string& sprite, sky::Vec2 size,
                         sky::Vec2 position, sky::Color fallback, bool sliced) {
    sky::Button* button = sky::UiBuilder::CreateButton(name, parent, {}, size, position, sky::Color::White());
    auto* image = button->GetComponent<sky::Image>();
    SetSprite(image, sprite, fallback);
    if (sliced && image != nullptr && image->sprite()) {
        const float border = std::min(40.0f, std::min(image->sprite()->rect().width, image->sprite()->rect().height) / 3.0f);
        image->SetType(sky::Image::Type::Sliced);
        image->SetBorder(border, border, border, border);
    }
    return button;
}

// Keeps 20 free at each side and 10 above and below. An inset narrows the text and moves its
// centre by half as much: on a 640 by 150 button an inset of 133 gives a label of 467 by 130,
// centred 66.5 to the right. It reads the size delta as the size, so the button must not be
// stretched.
sky::LocalizedText* ButtonLabel(sky::Button* button, const std::string& term, int fontSize, float leftInset) {
    auto* rect = button->GetComponent<sky::RectTransform>();
    const sky::Vec2 size = rect->sizeDelta();
    LabelStyle style;
    style.fontSize = fontSize;
    return Term("Label", button->transform(), term, {size.x - leftInset - 40.0f, size.y - 20.0f},
                {leftInset * 0.5f, 4.0f}, style, true);
}

sky::Image* ButtonIcon(sky::Button* button, const std::string& sprite, float size, float x) {
    return Picture("Icon", button->transform(), sprite, {size, size}, {x, 4.0f}, Palette::Gold);
}

// The cache is a weak pointer, so the sprite belongs to its users: it is shared while one of them
// holds it and drawn again after the last has let go.
std::shared_ptr<sky::Sprite> RingSprite() {
    static std::weak_ptr<sky::Sprite> cache;
    if (std::shared_ptr<sky::Sprite> sprite = cache.lock()) return sprite;
    constexpr int kSize = 256;
    constexpr float kOuter = 126.0f;
    constexpr float kInner = 104.0f;
    std::vector<uint8_t> pixels(static_cast<size_t>(kSize * kSize * 4), 0);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The half moves the sample to the pixel's centre, so the ring is symmetric about the
            // middle of the texture.
            const float dx = static_cast<float>(x) + 0.5f - kSize * 0.5f;
            const float dy = static_cast<float>(y) + 0.5f - kSize * 0.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // One pixel of soft edge on both rims.
            const float coverage = std::clamp(std::min(kOuter - d, d - kInner) + 0.5f, 0.0f, 1.0f);
            uint8_t* p = &pixels[static_cast<size_t>((y * kSize + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            // Coverage goes into the alpha of a white pixel, so the image's colour tints the ring.
            // At a distance of 125.5 the pixel is opaque, at 126 its alpha is 127 and at 126.5 it
            // is 0.
            p[3] = static_cast<uint8_t>(coverage * 255.0f);
        }
    }
    std::shared_ptr<sky::Sprite> sprite =
        sky::Sprite::FromTexture(sky::Texture::FromPixels(kSize, kSize, pixels.data(), "hud_ring"));
    cache = sprite;
    return sprite;
}

}  // namespace HudWidgets
