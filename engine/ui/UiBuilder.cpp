/*
 * Assembles each widget from game objects and components, with the larger builders stacked on the
 * small ones: CreateRect makes the object, CreateImage and CreateText add a graphic to it, and the
 * rest add the behaviour component and hand it its parts. Inner sizes are derived from the
 * requested size, mostly from the height, so a widget keeps its proportions at different scales.
 * These proportions are computed once, at creation; resizing a widget later does not recompute
 * font sizes or the toggle's box. Parents own the hierarchy, and callers get back a plain pointer
 * to the main component.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace sky {

namespace {
// Shared palette: kDark is the text colour on the light backgrounds, kField the background of
// editable controls, kTrack and kFill the two parts of a slider.
const Color kDark{0.15f, 0.15f, 0.2f, 1.0f};
const Color kTrack{0.3f, 0.3f, 0.35f, 1.0f};
const Color kFill{0.3f, 0.75f, 0.35f, 1.0f};
const Color kField{1.0f, 1.0f, 1.0f, 1.0f};
const Color kPlaceholder{0.5f, 0.5f, 0.5f, 1.0f};
}  // namespace

Canvas* UiBuilder::CreateCanvas(const std::string& name, int sortingOrder, float match) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->SetMatchWidthOrHeight(match);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    // Runs last, once the match value and the canvas are in place. UiSystem repeats the fit for
    // active root canvases before layout and again before drawing.
    canvas->UpdateScreenFit();
    return canvas;
}

RectTransform* UiBuilder::CreateRect(const std::string& name, Transform* parent, Vec2 size, Vec2 position) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

Image* UiBuilder::CreateImage(const std::string& name, Transform* parent, Color color, Vec2 size, Vec2 position) {
    RectTransform* rt = CreateRect(name, parent, size, position);
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Text* UiBuilder::CreateText(const std::string& name, Transform* parent, const std::string& text, int fontSize, Vec2 size,
                            Vec2 position, TextAnchor alignment) {
    RectTransform* rt = CreateRect(name, parent, size, position);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetAlignment(alignment);
    return t;
}

Button* UiBuilder::CreateButton(const std::string& name, Transform* parent, const std::string& label, Vec2 size,
                                Vec2 position, Color background) {
    Image* bg = CreateImage(name, parent, background, size, position);
    auto* button = bg->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(bg);
    if (!label.empty()) {
        // The font size is 45% of the height, cut to a whole number: a button 50 high gets 22.5,
        // so 22. An empty label creates no Text child at all.
        Text* t = CreateText("Text", bg->transform(), label, static_cast<int>(size.y * 0.45f), size);
        t->rectTransform()->StretchToParent();
        t->SetColor(kDark);
        // The label lets the pointer through, so a press on it hits the background, which is also
        // the button's target graphic.
        t->SetRaycastTarget(false);
    }
    return button;
}

Toggle* UiBuilder::CreateToggle(const std::string& name, Transform* parent, const std::string& label, Vec2 size,
                                Vec2 position) {
    RectTransform* rt = CreateRect(name, parent, size, position);
    auto* toggle = rt->gameObject()->AddComponent<Toggle>();
    float box = size.y;
    // The square box sits flush with the left edge. For a size of 300x60 the box is 60 wide and
    // its centre is at (60 - 300) / 2 = -120, so it spans -150 to -90.
    Image* background = CreateImage("Background", rt->transform(), kField, {box, box}, {(box - size.x) * 0.5f, 0.0f});
    Image* check = CreateImage("Checkmark", background->transform(), kFill, {box * 0.6f, box * 0.6f});
    check->SetRaycastTarget(false);
    toggle->SetTargetGraphic(background);
    // A new toggle is off, so SetGraphic hides the check mark at once.
    toggle->SetGraphic(check);
    if (!label.empty()) {
        // Fills the rest of the row after a gap of a fifth of the box. For 300x60 the width is 300
        // - 72 = 228 and the centre is at 36, so the label spans -78 to 150: 12 units after the
        // box, ending at the right edge.
        Text* t = CreateText("Label", rt->transform(), label, static_cast<int>(size.y * 0.5f), {size.x - box * 1.2f, size.y},
                             {box * 0.6f, 0.0f}, TextAnchor::MiddleLeft);
        t->SetColor(kDark);
    }
    return toggle;
}

Slider* UiBuilder::CreateSlider(const std::string& name, Transform* parent, Vec2 size, Vec2 position) {
    Image* track = CreateImage(name, parent, kTrack, size, position);
    auto* slider = track->gameObject()->AddComponent<Slider>();
    RectTransform* area = CreateRect("Fill Area", track->transform());
    area->StretchToParent();
    // The zero size does not matter, as the fill is stretched over its area below. It takes no
    // raycasts, so presses land on the track.
    Image* fill = CreateImage("Fill", area->transform(), kFill, {0.0f, 0.0f});
    fill->SetRaycastTarget(false);
    fill->rectTransform()->StretchToParent();
    slider->SetTargetGraphic(track);
    slider->SetFillRect(fill->rectTransform());
    return slider;
}

ScrollRect* UiBuilder::CreateScrollView(const std::string& name, Transform* parent, Vec2 size, Vec2 position,
                                        bool vertical) {
    Image* frame = CreateImage(name, parent, Color{0.0f, 0.0f, 0.0f, 0.25f}, size, position);
    auto* scroll = frame->gameObject()->AddComponent<ScrollRect>();
    RectTransform* viewport = CreateRect("Viewport", frame->transform());
    viewport->StretchToParent();
    // The mask sits on the viewport and not on the frame, so it clips the content below it while
    // the frame's own image stays unclipped.
    viewport->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = CreateRect("Content", viewport->transform());
    if (vertical) {
        // Anchored along the whole top edge, the content takes the viewport's width (a size delta
        // of 0 adds nothing) and has its own height, at first the view's. With the pivot on the
        // top edge, a taller content grows downwards: in a view 600 high, a height of 1000 leaves
        // 400 below the view. The horizontal case is the same turned sideways, growing to the
        // right from the left edge.
        content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content->SetPivot({0.5f, 1.0f});
        content->SetSizeDelta({0.0f, size.y});
    } else {
        content->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        content->SetPivot({0.0f, 0.5f});
        content->SetSizeDelta({size.x, 0.0f});
    }
    // Comes after the anchors and the pivot, because the position is measured from them.
    content->SetAnchoredPosition({0.0f, 0.0f});
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    // Exactly one axis scrolls: the one the content can grow along.
    scroll->SetAxes(!vertical, vertical);
    return scroll;
}

InputField* UiBuilder::CreateInputField(const std::string& name, Transform* parent, Vec2 size, Vec2 position,
                                        const std::string& placeholder) {
    Image* bg = CreateImage(name, parent, kField, size, position);
    auto* field = bg->gameObject()->AddComponent<InputField>();
    field->SetTargetGraphic(bg);
    int fontSize = static_cast<int>(size.y * 0.5f);
    // Both texts are 20 units narrower than the field and centred in it, which leaves a margin of
    // 10 on each side.
    Vec2 inner{size.x - 20.0f, size.y};
    if (!placeholder.empty()) {
        Text* p = CreateText("Placeholder", bg->transform(), placeholder, fontSize, inner, {}, TextAnchor::MiddleLeft);
        p->SetColor(kPlaceholder);
        p->SetRaycastTarget(false);
        field->SetPlaceholder(p);
    }
    Text* t = CreateText("Text", bg->transform(), {}, fontSize, inner, {}, TextAnchor::MiddleLeft);
    t->SetColor(kDark);
    t->SetRaycastTarget(false);
    // Keeps what is typed on one line instead of breaking it at the field's width.
    t->SetWrap(false);
    field->SetTextComponent(t);
    return field;
}

Dropdown* UiBuilder::CreateDropdown(const std::string& name, Transform* parent, Vec2 size, Vec2 position,
                                    const std::vector<std::string>& options) {
    Image* bg = CreateImage(name, parent, kField, size, position);
    auto* dropdown = bg->gameObject()->AddComponent<Dropdown>();
    dropdown->SetTargetGraphic(bg);
    Text* caption = CreateText("Label", bg->transform(), {}, static_cast<int>(size.y * 0.45f), {size.x - 20.0f, size.y},
                               {}, TextAnchor::MiddleLeft);
    caption->SetColor(kDark);
    caption->SetRaycastTarget(false);
    dropdown->SetCaptionText(caption);
    dropdown->SetItemHeight(size.y);
    dropdown->SetItemFontSize(static_cast<int>(size.y * 0.45f));
    // Options go in last, when the caption and the item sizes they are shown with are already set.
    dropdown->SetOptions(options);
    return dropdown;
}

}  // namespace sky
