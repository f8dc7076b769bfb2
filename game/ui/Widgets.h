#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/collection/ValueType.h"
#include "game/data/BounsType.h"
#include "game/data/ButtonColorType.h"
#include "game/data/CurrencyUIType.h"
#include "game/data/ItemType.h"
#include "game/data/ItemValue.h"

namespace sky {
class GameObject;
class HorizontalLayoutGroup;
class Image;
class Sprite;
class Template;
class Text;
class Transform;
}  // namespace sky

namespace Tovrin::Collection {
enum class ValueStyle { None = 0, Dot = 1, Plus = 2, DotPlus = 3, Minus = 4, DotMinus = 5 };
}

namespace Game::UI {

// The icon and amount of one reward or price.
class ItemCountShow : public sky::Behaviour {
public:
    ItemCountShow() { m_receivesUpdates = false; }

    sky::Ref<sky::Image> imgReward;
    sky::Ref<sky::Text> txtValue;
    Game::Data::ItemType type = Game::Data::ItemType::None;
    int value = 0;
    bool useAction = false;

    // A widget with an icon above or beside its amount, ready to be a row or a cell.
    static ItemCountShow* Create(sky::Transform* parent, sky::Vec2 size, sky::Vec2 position = {});
    // An amount read in one line: the icon on the left as high as the row, the figure beside it at
    // `fontScale` of the row's height.
    static ItemCountShow* CreateRow(sky::Transform* parent, sky::Vec2 size, sky::Vec2 position, float fontScale);

    void Inito(const Game::Data::ItemValue& item);
    void Inito(Game::Data::ItemType itemType, int amount);
    void SetString(const std::string& text);
    void SetColor(sky::Color color);
    void SetScale(float scale);
    void SetSprite(std::shared_ptr<sky::Sprite> sprite);
    void SetSpriteCurrency(Game::Data::CurrencyUIType currency);
    void SetValueType(Tovrin::Collection::ValueType valueType, bool unConvertLower);
    void SetValue(int amount);
    void SetValueStyle(Tovrin::Collection::ValueStyle style);
    const std::string& Shown() const;
};

// The daily-challenge tier badge over the widget.
class ItemCountShowType2 : public ItemCountShow {
public:
    std::shared_ptr<sky::Sprite> bounsIcons[2];
    sky::Ref<sky::Image> imgBouns;
    void SetBouns(Game::Data::BounsType tier);
};

struct ItemCustom {
    Game::Data::ItemType Type = Game::Data::ItemType::None;
    Game::Data::CurrencyUIType CurrencyType = Game::Data::CurrencyUIType::None;
    float Scale = 1.0f;
    sky::Color Color = sky::Color::White();
};

// How each reward kind is drawn in lists: an icon variant, a scale and an amount colour.
struct ItemCustomConfig {
    std::vector<ItemCustom> data;
    // The first entry of the type; the first entry of the table for a type it lacks.
    ItemCustom Get(Game::Data::ItemType itemType) const;
    ItemCustom Get(int index) const;
    // The table the reward lists use: coin and gem piles by size, the rest as their own icon.
    static const ItemCustomConfig& Default();
};

// A value against a target, as "3/5" and a filled image.
class ProgressBar : public sky::Behaviour {
public:
    ProgressBar() { m_receivesUpdates = false; }
    sky::Ref<sky::Text> txt;
    sky::Ref<sky::Image> img;
    float targetValue = 0.0f;
    float currentValue = 0.0f;

    void Init(float current, float target);
    void UpdateValue(float current);
    void UpdateDisplay();
    // The fill shown: 0 to 1.
    float Fill() const;
};

// A button's skin from the shared button colour table.
class ButtonColorControl : public sky::Behaviour {
public:
    ButtonColorControl() { m_receivesUpdates = false; }
    sky::Ref<sky::Image> imgBtn;

    Game::Data::ButtonColorType Type() const { return type; }
    void SetType(Game::Data::ButtonColorType value);
    void ChangeColor();

private:
    Game::Data::ButtonColorType type = Game::Data::ButtonColorType::Green;
};

// Lays one to five objects out in rows: two per row up to four, two-one-two for five.
class CustomGridControl : public sky::Behaviour {
public:
    CustomGridControl() { m_receivesUpdates = false; }
    std::vector<sky::Ref<sky::HorizontalLayoutGroup>> horGroup;

    // Three rows under `parent`, stacked from the top, `rowHeight` apart.
    static CustomGridControl* Create(sky::Transform* parent, sky::Vec2 size, float rowHeight);

    std::vector<sky::GameObject*> Create(int count, const sky::Template& model);
    void Inito(const std::vector<sky::GameObject*>& objects);
};

// Swaps an image between two sprites every `changeTime` seconds.
class AutoChangeImage : public sky::Behaviour {
public:
    AutoChangeImage() { m_receivesUpdates = false; }
    sky::Ref<sky::Image> image;
    std::shared_ptr<sky::Sprite> sprites[2];
    float changeTime = 0.3f;
    bool playOnEnable = false;

    void OnEnable() override;
    void Change();
    void Stop();
    bool IsFirstImage() const { return isFirstImage; }

private:
    sky::Routine Blink();
    bool isFirstImage = true;
    sky::RoutineHandle IE_CHANGE{};
    bool m_started = false;
};

// The icon of an item kind, from the item table (the first entry's for a kind it lacks).
std::shared_ptr<sky::Sprite> ItemIcon(Game::Data::ItemType itemType);
std::shared_ptr<sky::Sprite> CurrencyIcon(Game::Data::CurrencyUIType currency);

}  // namespace Game::UI
