#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace sky {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace sky

namespace Game::UI {

// The look shared by the game's own screens: the palette, the space backdrop, panels, buttons
// and titles, built from the engine's UI toolkit on a 1080 x 1920 canvas.
namespace UiStyle {

inline constexpr sky::Color kInk{0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f, 1.0f};
inline constexpr sky::Color kSpaceTop{0x12 / 255.0f, 0x14 / 255.0f, 0x2B / 255.0f, 1.0f};
inline constexpr sky::Color kSpaceBottom{0x23 / 255.0f, 0x1B / 255.0f, 0x4A / 255.0f, 1.0f};
inline constexpr sky::Color kGold{0xFF / 255.0f, 0xC9 / 255.0f, 0x3C / 255.0f, 1.0f};
inline constexpr sky::Color kGoldLight{0xFF / 255.0f, 0xE7 / 255.0f, 0x9A / 255.0f, 1.0f};
inline constexpr sky::Color kGoldDeep{0xF2 / 255.0f, 0x9E / 255.0f, 0x02 / 255.0f, 1.0f};
inline constexpr sky::Color kGem{0x4C / 255.0f, 0xC9 / 255.0f, 0xF0 / 255.0f, 1.0f};
inline constexpr sky::Color kGemLight{0xB8 / 255.0f, 0xEE / 255.0f, 0xFF / 255.0f, 1.0f};
inline constexpr sky::Color kGemDeep{0x43 / 255.0f, 0x61 / 255.0f, 0xEE / 255.0f, 1.0f};
inline constexpr sky::Color kGreen{0x2E / 255.0f, 0xC4 / 255.0f, 0xB6 / 255.0f, 1.0f};
inline constexpr sky::Color kTeal{0x0F / 255.0f, 0x9D / 255.0f, 0x8F / 255.0f, 1.0f};
inline constexpr sky::Color kSteel{0x4A / 255.0f, 0x6F / 255.0f, 0xA5 / 255.0f, 1.0f};
inline constexpr sky::Color kPurple{0x9D / 255.0f, 0x4E / 255.0f, 0xDD / 255.0f, 1.0f};

// The sprite at a resource path when its file exists; null (and no warning) when it does not,
// so a screen can draw its own flat shape until the art lands.
std::shared_ptr<sky::Sprite> OptionalSprite(const std::string& path);

// A full-screen space backdrop: two bands of deep blue and a seeded field of stars.
void CreateSpaceBackdrop(sky::Transform* parent, unsigned seed);

// A rounded-looking flat panel: an ink rim around a fill.
sky::Image* CreatePanel(const std::string& name, sky::Transform* parent, sky::Vec2 size, sky::Vec2 position,
                        sky::Color fill);

// A bold label with a dark outline.
sky::Text* CreateTitle(const std::string& name, sky::Transform* parent, const std::string& text, int fontSize,
                       sky::Vec2 size, sky::Vec2 position, sky::Color color);

// The game's logo: the logo art when present, else the name drawn in the logo's colours.
sky::RectTransform* CreateLogo(sky::Transform* parent, sky::Vec2 position, float width);

// A big rounded button in one of the icon-set button colours ("green", "orange", ...).
sky::Button* CreateButton(const std::string& name, sky::Transform* parent, const std::string& label, sky::Vec2 size,
                          sky::Vec2 position, const std::string& colour);

// A loading bar: frame and left-to-right fill; returns the fill.
sky::Image* CreateLoadingBar(sky::Transform* parent, sky::Vec2 size, sky::Vec2 position);
// Sets a loading bar's fill, 0 to 1.
void SetBarFill(sky::Image* fill, float amount);

}  // namespace UiStyle

}  // namespace Game::UI
