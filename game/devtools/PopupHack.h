#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/devtools/HackMode.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class GameObject;
}

namespace Game::Hack {

class HackRaidBoss;

// The testers' cheat panel of the home scene: grants items, sets campaign progress, moves the day
// rollover, wipes the saved data and flips the developer switches. It opens from a secret tap
// sequence on two hidden buttons and draws in the developer window, so it only exists in builds
// that carry the cheat tools. The fields stand for the panel's widgets; the panel reads them when
// a button is pressed and applies the toggles when it closes.
class PopupHack : public Game::UI::Popup::BasePopup {
public:
    // The campaign the level cheat covers (indices 0 to 59).
    static constexpr int kCampaignLevels = 60;

    // Item chooser: the option index is the ItemType value.
    std::vector<std::string> dropDownItemOptions;
    int dropDownItem = 0;
    std::string inputItem;
    std::string inputLevel;
    sky::Ref<sky::GameObject> objDebug;
    bool toggleRemoveAds = false;
    bool toggleRemoveReward = false;
    bool toggleHackMode = false;
    bool toggleDebug = false;
    bool toggleFps = false;
    bool toggleTime = false;
    int countLeft = 0;
    int countRight = 0;
    // Shown once in this launch: from then on any tap on either hidden button opens the panel.
    static inline bool isShowed = false;
    // The raid-boss control drawn inside the panel.
    sky::Ref<HackRaidBoss> raidBoss;

    // The hidden buttons.
    void _OnCountLeft();
    void _OnCountRight();
    void ResetHackCount();

    void Show() override;
    void Hide() override;
    void _OnClick_Close() override;

    void _OnClick_GetItem();
    void _OnClick_Level();
    void _OnClick_BackDay();
    void _OnClick_ResetData();

    // The panel's widgets, drawn in the developer window while the panel is up.
    void DrawPanel();

    void Start() override;
    void OnDestroy() override;

protected:
    void Init() override;
    void UpdateState() override;

private:
    void CheckHack();
    void ShowDebugObject();

    int m_panelId = 0;
};

// Builds the hidden buttons and the cheat panel into the home scene, in builds that carry the
// cheat tools only; otherwise nothing is built and there is no way to the panel.
PopupHack* BuildHomeDevTools(sky::GameObject& root, bool cheatsBuilt = kCheatsBuilt);

}  // namespace Game::Hack
