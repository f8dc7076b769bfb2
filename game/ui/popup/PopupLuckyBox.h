/*
 * Declares the lucky box screen, its cells, and the drop-rate popup with its rows. Each class has
 * a static Create that builds the objects and returns the component, and data is filled in by a
 * later Init, Show or UpdateState. PopupLuckyBox keeps the cells, and each cell points back to it
 * so that an info press can reach the shared drop-rate popup. Links between widgets are sky::Ref
 * values, to be read with get() and tested for null.
 */
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/ItemType.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class Button;
class GameObject;
class Image;
class LocalizedText;
class SkeletonGraphic;
class Sprite;
class Text;
class Transform;
}  // namespace sky
namespace Game::Data {
struct LuckyBoxInfo;
}

namespace Game::UI::Popup {

class PopupLuckyBox;
class PopupOpenBox;

// One line of a drop table: the icon, the chance and the amount (or a name).
class FrameDropRate : public sky::Behaviour {
public:
    FrameDropRate() { m_receivesUpdates = false; }
    sky::Ref<sky::Image> iconItem;
    sky::Ref<sky::Text> txtPercent;
    sky::Ref<sky::Text> txtValue;
    sky::Ref<sky::Text> txtName;
    // Holders of the amount and the name; Init activates exactly one of the two.
    sky::Ref<sky::GameObject> objValue;
    sky::Ref<sky::GameObject> objName;

    static FrameDropRate* Create(sky::Transform* parent, sky::Vec2 position);
    void Init(std::shared_ptr<sky::Sprite> icon, float scale, int percent, bool isName, int value,
              const std::string& name);
};

// The chances and amounts of one box's drop table.
class PopupLuckyBoxDropRate : public BasePopup {
public:
    // The box whose table is listed. Show sets it, and UpdateState reads it to choose the data.
    int currentId = 0;
    sky::Ref<sky::Image> imgBox;
    sky::Ref<sky::Transform> listParent;

    static PopupLuckyBoxDropRate* Create(sky::Transform* parent);
    // This overload hides the base class's Show() for callers holding this type, so the popup is
    // opened with a box id.
    void Show(int id);
    void _OnClick_Close() override;
    int Rows() const;

protected:
    void UpdateState() override;
};

// One box kind: its look, its name and details, and the free, gem and ad ways to open it.
class LuckyBoxFrame : public sky::Behaviour {
public:
    LuckyBoxFrame() { m_receivesUpdates = false; }
    sky::Ref<sky::SkeletonGraphic> skeletonBox;
    sky::Ref<sky::Image> nameFrame;
    sky::Ref<sky::LocalizedText> locName;
    sky::Ref<sky::LocalizedText> locDetail;
    // The free button's label, which takes the held count as its "VALUE" parameter.
    sky::Ref<sky::LocalizedText> paramFree;
    sky::Ref<sky::Text> txtName;
    sky::Ref<sky::Text> txtGems;
    sky::Ref<sky::Text> txtAds;
    sky::Ref<sky::Button> btnFree;
    sky::Ref<sky::GameObject> btnsPrice;
    sky::Ref<sky::Button> btnGems;
    sky::Ref<sky::Button> btnAds;

    // The id finds the box in LuckyBoxData, while the type is the key for held boxes and remaining
    // ads in the save. Both come from Init and must describe the same box.
    int id = 0;
    Game::Data::ItemType type = Game::Data::ItemType::BoxNormal;
    int gemRequire = 0;
    int adsRequire = 0;
    sky::Ref<PopupLuckyBox> popupLuckyBox;

    static LuckyBoxFrame* Create(sky::Transform* parent, sky::Vec2 position);
    void Init(const Game::Data::LuckyBoxInfo& info, PopupLuckyBox* owner);
    // Public, unlike in the popups, because PopupLuckyBox calls it on its cells.
    void UpdateState();
    void _OnClick_OpenByFree();
    void _OnClick_OpenByGems();
    void _OnClick_OpenByAds();
    void _OnClick_DropInfo();

private:
    // Grants and shows the gifts without asking for payment, so it stays private to the handlers
    // that have settled the price.
    void OpenBox();
    void OnCompleted_WatchAds(bool isSuccess);
    void SoundClick();
};

// The lucky boxes: one cell per box kind.
class PopupLuckyBox : public BasePopup {
public:
    sky::Ref<sky::Transform> listParent;
    std::vector<sky::Ref<LuckyBoxFrame>> frames;
    sky::Ref<PopupLuckyBoxDropRate> popupDropRate;

    static PopupLuckyBox* Create(sky::Transform* parent, PopupLuckyBoxDropRate* dropRate);
    void ShowDropRate(int id);
    void _OnClick_Close() override;

protected:
    void Init() override;
    void UpdateState() override;
};

}  // namespace Game::UI::Popup
