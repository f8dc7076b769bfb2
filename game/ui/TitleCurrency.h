#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/audio/SFXAudio.h"
#include "game/collection/Singleton.h"
#include "game/data/CurrencyType.h"
#include "game/data/ItemType.h"
#include "game/data/ItemValue.h"

namespace sky {
class Image;
class Text;
class Transform;
}  // namespace sky

namespace Game::UI {

// One counter of a title bar: the player's coins or gems.
class FrameCurrency : public sky::Behaviour {
public:
    FrameCurrency() { m_receivesUpdates = false; }
    Game::Data::CurrencyType type = Game::Data::CurrencyType::None;
    sky::Ref<sky::Text> txtValue;
    int currentValue = 0;

    void OnEnable() override { UpdateValue(); }
    void UpdateValue();
    // The plus button beside the counter: opens the shop on the coin or gem tab.
    void _OnClick_Add();
};

}  // namespace Game::UI

namespace Game::UI::Popup {

// A coin and gem title bar; registered with the scene's title-bar list while it is enabled.
class TitleCurrency : public sky::Behaviour {
public:
    TitleCurrency() { m_receivesUpdates = false; }
    sky::Ref<Game::UI::FrameCurrency> coin;
    sky::Ref<Game::UI::FrameCurrency> gem;

    // A bar across the top of a full-screen canvas rectangle.
    static TitleCurrency* Create(sky::Transform* parent, float topOffset = 70.0f);

    void OnEnable() override;
    void OnDisable() override;
    void UpdateValue();
    sky::Vec2 GetPostion(Game::Data::CurrencyType currency) const;
};

}  // namespace Game::UI::Popup

// The scene's registry of enabled title bars; the saves redraw them after every coin or gem change.
class TitleCurrencyControl : public Tovrin::Collection::Singleton<TitleCurrencyControl> {
public:
    TitleCurrencyControl() { m_receivesUpdates = false; }
    static constexpr sky::Vec2 kDefaultPosition{0.0f, 7.0f};

    void Awake() override;
    void OnDestroy() override;

    void Set(Game::UI::Popup::TitleCurrency* bar);
    void Remove(Game::UI::Popup::TitleCurrency* bar);
    void Clear();
    void UpdateValue();
    sky::Vec2 GetPostion(Game::Data::CurrencyType currency) const;
    int Count() const { return static_cast<int>(titles.size()); }

private:
    std::vector<sky::Ref<Game::UI::Popup::TitleCurrency>> titles;
};

namespace Game::UI {

// Reward icons that burst out and fly to the title bar's coin or gem counter.
class CollectItemEffect : public sky::Behaviour {
public:
    CollectItemEffect() { m_receivesUpdates = false; }
    float spreadoutRange = 0.5f;
    float spreadoutTime = 0.5f;
    float moveTime = 0.25f;
    int maxElementForEffect = 5;
    Game::Audio::SFXAudio collectCoinSound;
    Game::Audio::SFXAudio collecGemSound;
    Game::Audio::SFXAudio collectItemSound;
    sky::Ref<sky::Image> imgModel;

    // An effect object on its own overlay canvas, with the game's collect sounds.
    static CollectItemEffect* Create(sky::Transform* parent);

    void Inito(const Game::Data::ItemValue& item);
    void Inito(int amount, Game::Data::ItemType itemType);
    // Icons in flight now.
    int Flying() const;
    // Raised once per icon as it lands.
    int landed = 0;
};

}  // namespace Game::UI
