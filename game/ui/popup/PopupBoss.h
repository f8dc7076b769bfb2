#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "game/collection/BasicToggle.h"
#include "game/collection/BasicToggleGroup.h"
#include "game/data/DifficultType.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class GameObject;
class HorizontalScrollSnap;
class Image;
class LocalizedText;
class RectTransform;
class ScrollRect;
class SkeletonGraphic;
class Sprite;
class Transform;
}  // namespace sky

namespace Game::UI {
class ButtonColorControl;
class ItemCountShow;
}  // namespace Game::UI

namespace Game::UI {

// One boss of a boss-screen strip.
class ButtonChooseBoss : public Tovrin::Collection::BasicToggle {
public:
    ButtonChooseBoss() { m_receivesUpdates = false; }
    sky::Ref<sky::Image> graphic;
    sky::Ref<ButtonColorControl> btnColor;
    // The lock marker over a boss the player has not reached yet.
    sky::Ref<sky::GameObject> objLock;
    int id = 0;
    int bossID = 0;
    std::function<void(int)> onClick;

    int BossId() const { return bossID; }
    void Inito(int index, int boss, std::function<void(int)> callback);
    void SetOn() override;
    void SetOff() override;
};

// A difficulty of the chosen boss: its reward, its first-clear marker and its gate.
class ButtonChooseBossDifficult : public sky::Behaviour {
public:
    ButtonChooseBossDifficult() { m_receivesUpdates = false; }
    Game::Data::DifficultType difficultType = Game::Data::DifficultType::Normal;
    std::shared_ptr<sky::Sprite> sprOn, sprOff;
    std::function<void(int, Game::Data::DifficultType)> onClick;
    std::vector<sky::Ref<sky::Image>> topImgs;
    sky::Ref<sky::GameObject> objBouns;
    // Shown over the button while the difficulty is closed to the player.
    sky::Ref<sky::GameObject> objLock;
    sky::Ref<ItemCountShow> itemCoin, itemGem;
    int id = 0;
    int coin = 0;
    int gem = 0;
    bool isNew = true;

    void Inito(int bossId);
    void _OnClick();
    // Whether a tap would start the run now.
    bool IsOpen() const;

private:
    void CalculateGift();
};

// The big picture of a boss on the boss screen, dimmed behind a lock until the player reaches it.
class BossLockUI : public sky::Behaviour {
public:
    BossLockUI() { m_receivesUpdates = false; }
    int id = 0;
    sky::Color fadeColor = sky::Color::White();
    std::vector<std::string> skinNames;
    sky::Ref<sky::SkeletonGraphic> anim;
    sky::Ref<sky::GameObject> objLock;
    std::vector<sky::Ref<sky::SkeletonGraphic>> extraAnims;
    // Canvas units per skeleton unit; bosses of different sizes fill the same stage.
    float bigScale = 1.0f;
    float miniScale = 1.0f;

    int Id() const { return id; }
    void Inito(int bossId);
    bool IsLocked() const;
};

}  // namespace Game::UI

namespace Game::UI::Tab {

// A boss tab: the strip of bosses, the picture of the chosen one, its name and its three difficulties.
class BaseTabBoss : public sky::Behaviour {
public:
    sky::Ref<sky::ScrollRect> scrollRect;
    // The boss pictures, one page each; a swipe turns to the next or previous boss.
    sky::Ref<sky::HorizontalScrollSnap> scrollSnap;
    std::vector<sky::Ref<sky::Image>> pageImages;
    sky::Ref<sky::RectTransform> btnParent;
    sky::Ref<Tovrin::Collection::BasicToggleGroup> toggleGroup;
    sky::Ref<Game::UI::BossLockUI> preview;
    std::vector<sky::Ref<Game::UI::ButtonChooseBossDifficult>> btnDifficults;
    sky::Ref<sky::LocalizedText> locName;
    std::vector<sky::Ref<Game::UI::ButtonChooseBoss>> btnToggles;
    int currentPage = -1;
    std::function<void(int, Game::Data::DifficultType)> onPlay;

    bool IsInited() const { return isInited; }
    void Active();
    void Deactive();
    virtual void Inito();
    virtual void UpdateState();
    void ChangeBossByClick(int index);
    // The picture's page change: a swipe on it goes to the boss of that page.
    void ChangeBossByDrag(int page);
    void _OnClick_Next();
    void _OnClick_Pre();
    int CurrentBossId() const;
    virtual int AutoBossId() const = 0;
    // The animated boss stands in for its still page once the pages rest.
    void Update() override;

protected:
    virtual int Count() const = 0;
    virtual int BossIdAt(int index) const = 0;
    bool isInited = false;
};

class TabBoss : public BaseTabBoss {
public:
    int AutoBossId() const override;

protected:
    int Count() const override;
    int BossIdAt(int index) const override;
};

class TabMiniBoss : public BaseTabBoss {
public:
    int AutoBossId() const override;

protected:
    int Count() const override;
    int BossIdAt(int index) const override;
};

}  // namespace Game::UI::Tab

namespace Game::UI::Popup {

// Boss mode: choose a big boss or a mini-boss and the difficulty to fight it at.
class PopupBoss : public BasePopup {
public:
    std::vector<sky::Ref<Game::UI::Tab::BaseTabBoss>> tabs;
    std::vector<sky::Ref<Game::UI::ButtonColorControl>> tabButtons;
    int currentTab = 0;

    static PopupBoss* Create(sky::Transform* parent);

    void Show() override;
    void ShowTab(int tab);
    void PlayGame(int id, Game::Data::DifficultType type);
    void _OnClick_Close() override;
    Game::UI::Tab::BaseTabBoss* CurrentTab() const;

protected:
    void UpdateState() override;
};

}  // namespace Game::UI::Popup
