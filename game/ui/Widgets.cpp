/*
 * Small display widgets: an icon with a count, a progress bar, a coloured button, a three-row grid
 * and an alternating image. Item icons, currency icons and button colours travel the same way,
 * from a data asset to a path to a sprite, and a gap on that way ends in a null sprite. The count
 * and progress widgets keep their numbers in fields and test their image and label refs before
 * drawing, so a partly wired one still holds its values.
 */
#include "game/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/collection/RVDebug.h"
#include "game/collection/StringUtilities.h"
#include "game/data/ButtonColorData.h"
#include "game/data/ItemData.h"
#include "game/ui/UiStyle.h"

namespace Game::UI {

using Game::Data::CurrencyUIType;
using Game::Data::ItemType;

namespace {

std::shared_ptr<sky::Sprite> SpriteAt(const std::string& path) {
    return path.empty() ? nullptr : UiStyle::OptionalSprite(path);
}

// The shortest decimal form of a value: 3 reads 3, 2.5 reads 2.5.
std::string Shortest(float v) {
    if (!std::isfinite(v)) return "0";
    char buf[32];
    // Four significant digits with trailing zeros dropped: 2.50 reads 2.5 and 33.333 reads 33.33.
    std::snprintf(buf, sizeof buf, "%.4g", static_cast<double>(v));
    return buf;
}

}  // namespace

std::shared_ptr<sky::Sprite> ItemIcon(ItemType itemType) {
    const auto* items = Game::Data::ItemData::Asset.Value();
    return items != nullptr ? SpriteAt(items->GetItemIcon(itemType)) : nullptr;
}

std::shared_ptr<sky::Sprite> CurrencyIcon(CurrencyUIType currency) {
    const auto* items = Game::Data::ItemData::Asset.Value();
    return items != nullptr ? SpriteAt(items->GetCurrencyIcon(currency)) : nullptr;
}

// ---- ItemCountShow ------------------------------------------------------------------------------

ItemCountShow* ItemCountShow::CreateRow(sky::Transform* parent, sky::Vec2 size, sky::Vec2 position, float fontScale) {
    // Takes the stacked layout from Create and sets the same two parts side by side. For 300 x 60
    // the icon is 60 square at x = -120, and the text, 240 wide and centred at 30, fills the rest
    // up to the right edge.
    ItemCountShow* w = Create(parent, size, position);
    const float icon = size.y;
    if (auto* img = w->imgReward.get()) {
        img->rectTransform()->SetSizeDelta({icon, icon});
        img->rectTransform()->SetAnchoredPosition({-size.x * 0.5f + icon * 0.5f, 0.0f});
    }
    if (auto* t = w->txtValue.get()) {
        t->SetFontSize(static_cast<int>(size.y * fontScale));
        t->rectTransform()->SetSizeDelta({size.x - icon, size.y});
        t->rectTransform()->SetAnchoredPosition({icon * 0.5f, 0.0f});
    }
    return w;
}

ItemCountShow* ItemCountShow::Create(sky::Transform* parent, sky::Vec2 size, sky::Vec2 position) {
    sky::RectTransform* rect = sky::UiBuilder::CreateRect("ItemCountShow", parent, size, position);
    auto* widget = rect->gameObject()->AddComponent<ItemCountShow>();
    // Limited by the width as well, so a narrow widget keeps its icon inside. A 100 x 100 widget
    // gets a 72 icon centred at y = 14, which leaves the lower part to the number.
    const float icon = std::min(size.x, size.y * 0.72f);
    sky::Image* image = sky::UiBuilder::CreateImage("Icon", rect->transform(), sky::Color::White(), {icon, icon},
                                                    {0.0f, size.y * 0.5f - icon * 0.5f});
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    widget->imgReward = image;
    widget->txtValue = UiStyle::CreateTitle("Value", rect->transform(), "0", static_cast<int>(size.y * 0.22f),
                                            {size.x + 40.0f, size.y * 0.3f}, {0.0f, -size.y * 0.5f + size.y * 0.14f},
                                            sky::Color::White());
    return widget;
}

void ItemCountShow::Inito(const Game::Data::ItemValue& item) { Inito(item.Type, item.Value); }

void ItemCountShow::Inito(ItemType itemType, int amount) {
    type = itemType;
    SetSprite(ItemIcon(itemType));
    SetValue(amount);
}

// Changes the text alone; value stays, and SetValueType and SetValueStyle format from value, not
// from what is shown.
void ItemCountShow::SetString(const std::string& text) {
    if (auto* t = txtValue.get()) t->SetText(text);
}

void ItemCountShow::SetColor(sky::Color color) {
    if (auto* t = txtValue.get()) t->SetColor(color);
}

void ItemCountShow::SetScale(float scale) {
    if (auto* i = imgReward.get()) i->transform()->SetLocalScale({scale, scale, 1.0f});
}

void ItemCountShow::SetSprite(std::shared_ptr<sky::Sprite> sprite) {
    if (auto* i = imgReward.get()) {
        i->SetSprite(std::move(sprite));
        i->SetColor(sky::Color::White());
    }
}

void ItemCountShow::SetSpriteCurrency(CurrencyUIType currency) { SetSprite(CurrencyIcon(currency)); }

void ItemCountShow::SetValueType(Tovrin::Collection::ValueType valueType, bool unConvertLower) {
    SetString(Tovrin::Collection::StringUtilities::ConvertValue(value, valueType, unConvertLower));
}

void ItemCountShow::SetValue(int amount) {
    value = amount;
    SetString(std::to_string(amount));
}

// Call it after Inito or SetValue, whose plain digits would overwrite the sign. Plus and DotPlus
// both turn 50 into +50; a style not named here leaves the text as it is.
void ItemCountShow::SetValueStyle(Tovrin::Collection::ValueStyle style) {
    using Tovrin::Collection::ValueStyle;
    if (style == ValueStyle::Plus || style == ValueStyle::DotPlus) SetString("+" + std::to_string(value));
    if (style == ValueStyle::Minus) SetString("-" + std::to_string(value));
}

// Returns a reference, so a missing label needs an empty string that outlives the call.
const std::string& ItemCountShow::Shown() const {
    static const std::string empty;
    const auto* t = txtValue.get();
    return t != nullptr ? t->text() : empty;
}

// Slot 0 of bounsIcons belongs to X2 and slot 1 to X4. Another tier hides the badge and leaves its
// sprite.
void ItemCountShowType2::SetBouns(Game::Data::BounsType tier) {
    auto* badge = imgBouns.get();
    if (badge == nullptr) return;
    const bool x2 = tier == Game::Data::BounsType::X2;
    const bool x4 = tier == Game::Data::BounsType::X4;
    badge->gameObject()->SetActive(x2 || x4);
    if (x2) badge->SetSprite(bounsIcons[0]);
    if (x4) badge->SetSprite(bounsIcons[1]);
}

// ---- ItemCustomConfig ---------------------------------------------------------------------------

ItemCustom ItemCustomConfig::Get(ItemType itemType) const {
    // The first match wins. An unlisted type gets the front entry, so the Type returned can differ
    // from the one asked for; an empty table gives a default entry.
    for (const ItemCustom& entry : data) {
        if (entry.Type == itemType) return entry;
    }
    return data.empty() ? ItemCustom{} : data.front();
}

ItemCustom ItemCustomConfig::Get(int index) const {
    if (index < 0 || index >= static_cast<int>(data.size())) {
        RVDebug::Log("ItemCustomConfig: no entry " + std::to_string(index) + "; the first one stands in");
        return data.empty() ? ItemCustom{} : data.front();
    }
    return data[static_cast<size_t>(index)];
}

// Built once on first use and then shared. Coin stands first, which makes it the entry both Get
// overloads fall back on.
const ItemCustomConfig& ItemCustomConfig::Default() {
    static const ItemCustomConfig table = [] {
        ItemCustomConfig t;
        t.data.push_back({ItemType::Coin, CurrencyUIType::Coin3, 1.0f, UiStyle::kGoldLight});
        t.data.push_back({ItemType::Gem, CurrencyUIType::Gem3, 1.0f, UiStyle::kGemLight});
        t.data.push_back({ItemType::VipPoint, CurrencyUIType::None, 0.9f, sky::Color::White()});
        return t;
    }();
    return table;
}

// ---- ProgressBar --------------------------------------------------------------------------------

void ProgressBar::Init(float current, float target) {
    currentValue = current;
    targetValue = target;
    UpdateDisplay();
}

void ProgressBar::UpdateValue(float current) {
    currentValue = current;
    UpdateDisplay();
}

float ProgressBar::Fill() const {
    // A target of nothing is reached by any value; a value of nothing fills nothing.
    if (!(targetValue > 0.0f)) return currentValue > 0.0f ? 1.0f : 0.0f;
    const float shown = std::min(currentValue, targetValue);
    // With a target of 20, a value of 5 gives 0.25, 30 is cut to 20 and gives 1, and -5 is clamped
    // to 0.
    return std::clamp(shown / targetValue, 0.0f, 1.0f);
}

void ProgressBar::UpdateDisplay() {
    // The text is capped like the fill: 30 of 20 reads 20/20.
    const float shown = std::min(currentValue, targetValue);
    if (auto* t = txt.get()) t->SetText(Shortest(shown) + "/" + Shortest(targetValue));
    if (auto* i = img.get()) i->SetFillAmount(Fill());
}

// ---- ButtonColorControl -------------------------------------------------------------------------

void ButtonColorControl::SetType(Game::Data::ButtonColorType value) {
    type = value;
    ChangeColor();
}

void ButtonColorControl::ChangeColor() {
    const auto* colours = Game::Data::ButtonColorData::Asset.Value();
    auto* image = imgBtn.get();
    if (colours == nullptr || image == nullptr) return;
    // A colour without art leaves the button's present sprite and tint in place.
    if (auto sprite = SpriteAt(colours->Get(type))) {
        image->SetSprite(sprite);
        image->SetColor(sky::Color::White());
    }
}

// ---- CustomGridControl --------------------------------------------------------------------------

CustomGridControl* CustomGridControl::Create(sky::Transform* parent, sky::Vec2 size, float rowHeight) {
    sky::RectTransform* rect = sky::UiBuilder::CreateRect("Grid", parent, size);
    auto* grid = rect->gameObject()->AddComponent<CustomGridControl>();
    for (int r = 0; r < 3; ++r) {
        // Rows run from the top: a rowHeight of 200 puts them at y = 200, 0 and -200. Inito relies
        // on this order and on there being three.
        sky::RectTransform* row = sky::UiBuilder::CreateRect("Row" + std::to_string(r), rect->transform(),
                                                             {size.x, rowHeight}, {0.0f, rowHeight * (1.0f - r)});
        auto* group = row->gameObject()->AddComponent<sky::HorizontalLayoutGroup>();
        group->SetChildAlignment(sky::TextAnchor::MiddleCenter);
        group->SetChildControlSize(false, false);
        group->SetChildForceExpand(false, false);
        group->SetSpacing(40.0f);
        grid->horGroup.emplace_back(group);
    }
    return grid;
}

// The copies start out under the grid itself, and Inito then moves them into the rows.
std::vector<sky::GameObject*> CustomGridControl::Create(int count, const sky::Template& model) {
    std::vector<sky::GameObject*> made;
    for (int i = 0; i < count; ++i) made.push_back(sky::Instantiate(model, transform(), false));
    Inito(made);
    return made;
}

// The objects may already sit in the rows: those are kept and placed again, while other children
// are destroyed. With fewer than three live rows it returns before destroying anything.
void CustomGridControl::Inito(const std::vector<sky::GameObject*>& objects) {
    std::vector<sky::HorizontalLayoutGroup*> rows;
    for (auto& ref : horGroup) {
        if (auto* row = ref.get()) rows.push_back(row);
    }
    if (rows.size() < 3) {
        RVDebug::LogWarning("CustomGridControl: three rows are needed; nothing is laid out");
        return;
    }
    for (auto* row : rows) {
        // Goes backwards so that a child leaving the list would not shift the ones still to be
        // visited.
        for (int i = row->transform()->childCount() - 1; i >= 0; --i) {
            sky::GameObject* child = row->transform()->GetChild(i)->gameObject();
            // Not one of the objects about to be placed again.
            if (std::find(objects.begin(), objects.end(), child) == objects.end()) sky::GameObject::Destroy(child);
        }
    }
    const int count = static_cast<int>(objects.size());
    // Every copy finds a place: two per row up to four, two-one-two for five, and past five the
    // rows take two, then two, then the rest, so nothing made is left lying about.
    for (int k = 0; k < count; ++k) {
        // Three objects go to rows 0, 0, 1; five to 0, 0, 1, 2, 2; seven to 0, 0, 1, 1, 2, 2, 2. A
        // null object still uses up its place.
        int row = 2;
        if (count == 5) {
            row = k < 2 ? 0 : (k == 2 ? 1 : 2);
        } else if (k / 2 < 2) {
            row = k / 2;
        }
        if (objects[static_cast<size_t>(k)] != nullptr) {
            objects[static_cast<size_t>(k)]->transform()->SetParent(rows[static_cast<size_t>(row)]->transform(), false);
        }
    }
    if (count > 5) RVDebug::Log("CustomGridControl: " + std::to_string(count) + " objects; the last row takes the rest");
    for (auto* row : rows) {
        // Counts the placed objects, not the children, because a destroyed child may still be
        // attached at this point. A row holding none of them is switched off.
        int held = 0;
        for (int i = 0; i < row->transform()->childCount(); ++i) {
            sky::GameObject* child = row->transform()->GetChild(i)->gameObject();
            if (std::find(objects.begin(), objects.end(), child) != objects.end()) ++held;
        }
        row->gameObject()->SetActive(held > 0);
        // Four and five objects set their own spacing; other counts leave it as it stands.
        if (count == 4) row->SetSpacing(25.0f);
        if (count == 5) row->SetSpacing(50.0f);
    }
}

// ---- AutoChangeImage ----------------------------------------------------------------------------

void AutoChangeImage::OnEnable() {
    if (playOnEnable) Change();
}

void AutoChangeImage::Change() {
    // Ends the running blink first; two routines at once would both flip isFirstImage and swap out
    // of step.
    if (m_started) StopRoutine(IE_CHANGE);
    IE_CHANGE = StartRoutine(Blink());
    m_started = true;
}

sky::Routine AutoChangeImage::Blink() {
    for (;;) {
        // Waiting first gives the sprite already on show its full changeTime. The loop has no exit
        // of its own, so it has to be stopped from outside.
        co_await sky::WaitSeconds(changeTime);
        if (auto* i = image.get()) i->SetSprite(sprites[isFirstImage ? 0 : 1]);
        isFirstImage = !isFirstImage;
    }
}

// Goes back to sprites[0] whichever was showing. isFirstImage keeps its value, and the next Change
// carries on from it.
void AutoChangeImage::Stop() {
    if (m_started) StopRoutine(IE_CHANGE);
    if (auto* i = image.get()) i->SetSprite(sprites[0]);
}

}  // namespace Game::UI
