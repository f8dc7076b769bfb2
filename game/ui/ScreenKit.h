#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/ui/popup/PopupType.h"

namespace sky {
class Button;
class GameObject;
class Image;
class LocalizedText;
class RectTransform;
class Text;
class Transform;
}  // namespace sky

namespace Game::UI::Popup {
class BasePopup;
}

namespace Game::UI {

// The pieces the home scene's screens are built from, on top of the shared style.
namespace ScreenKit {

// A screen's object with its show/hide animation and its own overlay canvas; `content` is the
// full-screen rectangle the animation switches on and off.
struct Screen {
    sky::GameObject* root = nullptr;
    sky::RectTransform* content = nullptr;
};
Screen CreateScreen(const std::string& name, sky::Transform* parent, int sortingOrder);
// Starts a built screen hidden.
void FinishScreen(const Screen& screen);

// An outlined label showing a localisation term, relabelled when the language changes.
sky::Text* LocTitle(const std::string& name, sky::Transform* parent, const std::string& term, int fontSize,
                    sky::Vec2 size, sky::Vec2 position, sky::Color color, bool upper = false);
sky::LocalizedText* Localize(sky::Text* text, const std::string& term, bool upper = false);
// A picture that keeps its sprite's proportions and takes no taps.
sky::Image* Picture(const std::string& name, sky::Transform* parent, const std::string& sprite, sky::Vec2 size,
                    sky::Vec2 position);
// A button drawn by one sprite (a round icon button).
sky::Button* IconButton(const std::string& name, sky::Transform* parent, const std::string& sprite, sky::Vec2 size,
                        sky::Vec2 position);
// A coloured button with a localised label.
sky::Button* LocButton(const std::string& name, sky::Transform* parent, const std::string& term, sky::Vec2 size,
                       sky::Vec2 position, const std::string& colour);
// A red badge dot on the upper right of a button.
sky::GameObject* Badge(sky::Transform* button, sky::Vec2 buttonSize);
// A dialog: a dimmed screen, a panel with a header naming it and a close button on its corner.
struct Dialog {
    sky::Image* panel = nullptr;
    sky::Button* close = nullptr;
};
Dialog CreateDialog(sky::Transform* content, const std::string& titleTerm, sky::Vec2 size, sky::Vec2 position = {});

// A full screen's top bar: the band across the top, the title term in the middle and the back
// button on the left. `titleOffset` moves the title when the bar carries more on one side.
struct TopBar {
    sky::RectTransform* bar = nullptr;
    sky::Button* back = nullptr;
};
TopBar CreateTopBar(sky::Transform* content, const std::string& titleTerm, sky::Vec2 titleOffset = {});

// Opens the registered popup of a type; false (logged) when the scene has none, so a caller that
// would hide its own screen first keeps it.
bool IsRegistered(Game::UI::Popup::PopupType type);
bool Open(Game::UI::Popup::PopupType type);
// Opens the shop on a tab (0 coins, 1 gems; -1 leaves its tab); logged and nothing when the scene
// has no shop.
bool OpenShop(int tab);

}  // namespace ScreenKit

}  // namespace Game::UI
