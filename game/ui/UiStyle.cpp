/*
 * Builds the shared look of the game's screens out of toolkit images and texts. The backdrop,
 * logo, button and loading bar first ask OptionalSprite for art and draw flat shapes when there is
 * none, so callers get a usable node either way. CreateLoadingBar and SetBarFill belong together:
 * the first picks how the fill is drawn, and the second reads that choice back from the image
 * type.
 */
#include "game/ui/UiStyle.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"

namespace Game::UI::UiStyle {

// The path carries no extension; an .svg or a .png on disk will do. The error_code overload makes
// a failed lookup count as a missing file instead of throwing.
std::shared_ptr<sky::Sprite> OptionalSprite(const std::string& path) {
    const std::string base = sky::SpriteLibrary::ResourceRoot() + "/" + path;
    std::error_code ec;
    if (!std::filesystem::exists(base + ".svg", ec) && !std::filesystem::exists(base + ".png", ec)) return nullptr;
    return sky::SpriteLibrary::Load(path);
}

void CreateSpaceBackdrop(sky::Transform* parent, unsigned seed) {
    sky::Image* base = sky::UiBuilder::CreateImage("Space", parent, kSpaceTop, {0.0f, 0.0f});
    base->rectTransform()->StretchToParent();
    base->SetRaycastTarget(false);
    if (auto art = OptionalSprite("Sprites/Background/space_0")) {
        base->SetSprite(art);
        // The tint goes back to white, or the dark kSpaceTop given at creation would colour the
        // art.
        base->SetColor(sky::Color::White());
    } else {
        // Bands from the deep top to the violet bottom: a soft vertical gradient.
        constexpr int kBands = 12;
        // With 12 bands h is 160 and the centres step from 880 down to -880. A band is 162 tall,
        // so neighbours overlap by 2 and no seam shows. Dividing by kBands - 1 lets t reach 1 on
        // the last band.
        for (int i = 0; i < kBands; ++i) {
            const float t = static_cast<float>(i) / (kBands - 1);
            sky::Color c = sky::Color::Lerp(kSpaceTop, kSpaceBottom, t);
            const float h = 1920.0f / kBands;
            sky::Image* band = sky::UiBuilder::CreateImage("Band", base->transform(), c, {1080.0f, h + 2.0f},
                                                           {0.0f, 960.0f - h * (static_cast<float>(i) + 0.5f)});
            band->SetRaycastTarget(false);
        }
    }
    // The same seed gives the same sky. The draws come in a fixed order (x, y, size, alpha), so
    // adding or moving one changes the stars that follow.
    sky::Rng rng(seed);
    for (int i = 0; i < 90; ++i) {
        const float x = rng.Range(-540.0f, 540.0f);
        const float y = rng.Range(-960.0f, 960.0f);
        const float s = rng.Range(3.0f, 8.0f);
        // Sevens are tested first, so stars 0 and 77, which divide by both, turn out gem coloured:
        // 13 gem, 7 gold and 70 white in total.
        sky::Color c = i % 7 == 0 ? kGemLight : (i % 11 == 0 ? kGoldLight : sky::Color::White());
        c.a = rng.Range(0.35f, 0.95f);
        sky::Image* star = sky::UiBuilder::CreateImage("Star", base->transform(), c, {s, s}, {x, y});
        star->SetRaycastTarget(false);
    }
}

// size is the inner body; the returned rim is 16 larger both ways, so a 400 x 92 panel takes up
// 416 x 108. The rim is the node to position and to hang content on.
sky::Image* CreatePanel(const std::string& name, sky::Transform* parent, sky::Vec2 size, sky::Vec2 position,
                        sky::Color fill) {
    sky::Image* rim = sky::UiBuilder::CreateImage(name, parent, kInk, {size.x + 16.0f, size.y + 16.0f}, position);
    sky::Image* body = sky::UiBuilder::CreateImage("Fill", rim->transform(), fill, size);
    body->SetRaycastTarget(false);
    sky::Color shine = sky::Color::White();
    shine.a = 0.12f;
    sky::Image* top = sky::UiBuilder::CreateImage("Shine", rim->transform(), shine, {size.x - 24.0f, size.y * 0.22f},
                                                  {0.0f, size.y * 0.5f - size.y * 0.11f - 12.0f});
    top->SetRaycastTarget(false);
    return rim;
}

sky::Text* CreateTitle(const std::string& name, sky::Transform* parent, const std::string& text, int fontSize,
                       sky::Vec2 size, sky::Vec2 position, sky::Color color) {
    sky::Text* label = sky::UiBuilder::CreateText(name, parent, text, fontSize, size, position);
    label->SetFontStyle(sky::Text::FontStyle::Bold);
    label->SetColor(color);
    label->SetEffect(sky::Text::Effect::Outline, kInk, {4.0f, -4.0f});
    // Lets a press on the label reach what lies beneath it, such as the button it names.
    label->SetRaycastTarget(false);
    return label;
}

sky::RectTransform* CreateLogo(sky::Transform* parent, sky::Vec2 position, float width) {
    if (auto art = OptionalSprite("Sprites/UI/logo")) {
        const sky::Vec2 native = art->size();
        // The art's proportions set the height: 800 x 400 art at width 600 is 300 tall. Art that
        // reports no width gets half the asked width as its height.
        const float height = native.x > 0.0f ? width * native.y / native.x : width * 0.5f;
        sky::Image* logo = sky::UiBuilder::CreateImage("Logo", parent, sky::Color::White(), {width, height}, position);
        logo->SetSprite(art);
        logo->SetPreserveAspect(true);
        logo->SetRaycastTarget(false);
        return logo->rectTransform();
    }
    sky::RectTransform* logo = sky::UiBuilder::CreateRect("Logo", parent, {width, width * 0.42f}, position);
    CreateTitle("Sky", logo->transform(), "SKY", 170, {width, 190.0f}, {0.0f, 70.0f}, kGold);
    CreateTitle("Burst", logo->transform(), "BURST", 170, {width, 190.0f}, {0.0f, -90.0f}, kGem);
    return logo;
}

sky::Button* CreateButton(const std::string& name, sky::Transform* parent, const std::string& label, sky::Vec2 size,
                          sky::Vec2 position, const std::string& colour) {
    sky::Button* button = sky::UiBuilder::CreateButton(name, parent, "", size, position, sky::Color::White());
    if (auto* image = button->GetComponent<sky::Image>()) {
        if (auto art = OptionalSprite("Sprites/Icons/ui_button_" + colour)) {
            image->SetSprite(art);
        } else {
            // The flat fallback is green whatever colour was asked for.
            image->SetColor(kGreen);
        }
    }
    // The builder's own label is replaced by an outlined one.
    for (sky::Text* old : button->gameObject()->GetComponentsInChildren<sky::Text>(true)) old->SetText("");
    // Made after the loop above, which would blank this label too. The font follows the height: a
    // button 120 tall gets size 50.
    CreateTitle("Label", button->transform(), label, static_cast<int>(size.y * 0.42f), size, {0.0f, 4.0f},
                sky::Color::White());
    return button;
}

sky::Image* CreateLoadingBar(sky::Transform* parent, sky::Vec2 size, sky::Vec2 position) {
    sky::Image* frame = sky::UiBuilder::CreateImage("LoadingBar", parent, kInk, size, position);
    frame->SetRaycastTarget(false);
    if (auto art = OptionalSprite("Sprites/UI/loading_bar_frame")) {
        frame->SetSprite(art);
        frame->SetColor(sky::Color::White());
    }
    sky::Image* track = sky::UiBuilder::CreateImage("Track", frame->transform(), kSpaceTop,
                                                    {size.x - 20.0f, size.y - 20.0f});
    track->SetRaycastTarget(false);
    const float inner = size.x - 20.0f;
    sky::Image* fill = sky::UiBuilder::CreateImage("Fill", frame->transform(), kGold, {inner, size.y - 20.0f});
    fill->SetRaycastTarget(false);
    if (auto art = OptionalSprite("Sprites/UI/loading_bar_fill")) {
        fill->SetSprite(art);
        fill->SetColor(sky::Color::White());
        fill->SetType(sky::Image::Type::Filled);
        fill->SetFillMethod(sky::Image::FillMethod::Horizontal);
    } else {
        // The flat bar grows from the left edge of its track.
        fill->rectTransform()->SetPivot({0.0f, 0.5f});
        // With the pivot on the left edge, a frame 600 wide has an inner length of 580 and the
        // fill starts at x = -290; a change of width then moves the right end alone.
        fill->rectTransform()->SetAnchoredPosition({-inner * 0.5f, 0.0f});
        sky::Color shine = sky::Color::White();
        shine.a = 0.3f;
        sky::Image* gloss = sky::UiBuilder::CreateImage("Gloss", fill->transform(), shine, {0.0f, (size.y - 20.0f) * 0.3f});
        // Anchored to both upper corners of the fill, the gloss follows its width; the -12 below
        // leaves 6 free at either side.
        gloss->rectTransform()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        gloss->rectTransform()->SetPivot({0.5f, 1.0f});
        gloss->rectTransform()->SetAnchoredPosition({0.0f, -6.0f});
        gloss->rectTransform()->SetSizeDelta({-12.0f, (size.y - 20.0f) * 0.3f});
        gloss->SetRaycastTarget(false);
    }
    SetBarFill(fill, 0.0f);
    return fill;
}

void SetBarFill(sky::Image* fill, float amount) {
    if (fill == nullptr) return;
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (fill->type() == sky::Image::Type::Filled) {
        fill->SetFillAmount(amount);
        return;
    }
    fill->SetFillAmount(amount);
    sky::Transform* parent = fill->transform()->parent();
    // The full length is worked out from the parent frame with the same margin of 20 that
    // CreateLoadingBar uses, so the two must change together. A frame 600 wide at 0.25 gives 580 *
    // 0.25 = 145. Without a parent image the width becomes 0.
    const sky::Image* frame = parent != nullptr ? parent->gameObject()->GetComponent<sky::Image>() : nullptr;
    const float inner = frame != nullptr ? frame->rectTransform()->sizeDelta().x - 20.0f : 0.0f;
    sky::Vec2 size = fill->rectTransform()->sizeDelta();
    size.x = inner * amount;
    fill->rectTransform()->SetSizeDelta(size);
    fill->SetEnabled(amount > 0.0f);
}

}  // namespace Game::UI::UiStyle
