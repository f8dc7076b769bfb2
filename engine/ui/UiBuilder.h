#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextMesh.h"

namespace sky {

class Button;
class Canvas;
class Dropdown;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;
class Transform;

// Ready-made widgets the way the screens are put together: each returns its main component, with
// the usual children (labels, check marks, fill, viewport and content) already wired. Sizes and
// positions are canvas units; positions are anchored positions from the parent's centre.
class UiBuilder {
public:
    // An overlay canvas scaled from 1080x1920 (match 0 = width, 1 = height).
    static Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0, float matchWidthOrHeight = 0.0f);
    static RectTransform* CreateRect(const std::string& name, Transform* parent, Vec2 size = {100.0f, 100.0f},
                                     Vec2 position = {});
    static Image* CreateImage(const std::string& name, Transform* parent, Color color, Vec2 size, Vec2 position = {});
    static Text* CreateText(const std::string& name, Transform* parent, const std::string& text, int fontSize, Vec2 size,
                            Vec2 position = {}, TextAnchor alignment = TextAnchor::MiddleCenter);
    static Button* CreateButton(const std::string& name, Transform* parent, const std::string& label, Vec2 size,
                                Vec2 position = {}, Color background = Color::White());
    static Toggle* CreateToggle(const std::string& name, Transform* parent, const std::string& label, Vec2 size,
                                Vec2 position = {});
    static Slider* CreateSlider(const std::string& name, Transform* parent, Vec2 size, Vec2 position = {});
    // A clipped view with a content rectangle anchored to its top (vertical) or left (horizontal).
    static ScrollRect* CreateScrollView(const std::string& name, Transform* parent, Vec2 size, Vec2 position,
                                        bool vertical);
    static InputField* CreateInputField(const std::string& name, Transform* parent, Vec2 size, Vec2 position = {},
                                        const std::string& placeholder = {});
    static Dropdown* CreateDropdown(const std::string& name, Transform* parent, Vec2 size, Vec2 position,
                                    const std::vector<std::string>& options);
};

}  // namespace sky
