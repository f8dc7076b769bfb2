#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"

namespace sky {
class Canvas;
class GameObject;
class Image;
class LocalizedText;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace sky

// Small builders for the level's HUD and popups, laid out on the 1080-wide reference canvas.
namespace HudWidgets {

// The palette of the in-level screens.
namespace Palette {
inline constexpr sky::Color Navy{0.106f, 0.165f, 0.290f, 0.92f};
inline constexpr sky::Color Panel{0.133f, 0.188f, 0.353f, 1.0f};
inline constexpr sky::Color Header{0.263f, 0.380f, 0.933f, 1.0f};
inline constexpr sky::Color Gold{1.0f, 0.788f, 0.235f, 1.0f};
inline constexpr sky::Color LightBlue{0.722f, 0.933f, 1.0f, 1.0f};
inline constexpr sky::Color GemBlue{0.298f, 0.788f, 0.941f, 1.0f};
inline constexpr sky::Color Red{0.902f, 0.224f, 0.275f, 1.0f};
inline constexpr sky::Color Green{0.180f, 0.769f, 0.714f, 1.0f};
inline constexpr sky::Color Outline{0.169f, 0.176f, 0.259f, 1.0f};
inline constexpr sky::Color Dim{0.0f, 0.0f, 0.02f, 1.0f};
// Text on the light inside of a panel.
inline constexpr sky::Color Ink{0.169f, 0.176f, 0.259f, 1.0f};
inline constexpr sky::Color Steel{0.290f, 0.435f, 0.647f, 1.0f};
}  // namespace Palette

// An overlay canvas under `parent`, scaled from 1080 wide (a taller phone gets a taller canvas).
sky::Canvas* CreateCanvas(const std::string& name, sky::Transform* parent, int sortingOrder);

// A rectangle anchored at `anchor` of its parent with its pivot there too, `position` away.
sky::RectTransform* Anchored(sky::GameObject* obj, sky::Vec2 anchor, sky::Vec2 size, sky::Vec2 position);
sky::RectTransform* Stretch(sky::GameObject* obj);

// An image showing the sprite at `path`; while the sprite is missing, the flat `fallback` colour.
sky::Image* Picture(const std::string& name, sky::Transform* parent, const std::string& path, sky::Vec2 size,
                    sky::Vec2 position = {}, sky::Color fallback = Palette::Panel);
// As Picture, nine-sliced so the corners keep their size.
sky::Image* Frame(const std::string& name, sky::Transform* parent, const std::string& path, sky::Vec2 size,
                  sky::Vec2 position = {}, sky::Color fallback = Palette::Panel);
void SetSprite(sky::Image* image, const std::string& path, sky::Color fallback);

struct LabelStyle {
    int fontSize = 40;
    bool bold = true;
    sky::Color color = sky::Color::White();
    bool outline = true;
    sky::TextAnchor alignment = sky::TextAnchor::MiddleCenter;
    // Off: one line, shrunk to fit.
    bool wrap = false;
};

sky::Text* Label(const std::string& name, sky::Transform* parent, const std::string& text, sky::Vec2 size,
                 sky::Vec2 position, const LabelStyle& style);
// A label showing a localisation term (with its named parameters set later).
sky::LocalizedText* Term(const std::string& name, sky::Transform* parent, const std::string& term, sky::Vec2 size,
                         sky::Vec2 position, const LabelStyle& style, bool upperCase = false);

// A button with a sprite, an optional icon at its left and a localised label.
sky::Button* ImageButton(const std::string& name, sky::Transform* parent, const std::string& sprite, sky::Vec2 size,
                         sky::Vec2 position, sky::Color fallback, bool sliced = true);
sky::LocalizedText* ButtonLabel(sky::Button* button, const std::string& term, int fontSize, float leftInset = 0.0f);
sky::Image* ButtonIcon(sky::Button* button, const std::string& sprite, float size, float x);

// A flat ring (for countdowns), drawn once and shared.
std::shared_ptr<sky::Sprite> RingSprite();

// Binds a click to a public method of a behaviour; the binding dies with the behaviour.
template <class T>
void Bind(sky::Button* button, T* target, void (T::*method)()) {
    if (button == nullptr || target == nullptr) return;
    sky::Ref<T> ref(target);
    button->onClick().AddListener(target, [ref, method] {
        if (T* t = ref.get()) (t->*method)();
    });
}

}  // namespace HudWidgets
