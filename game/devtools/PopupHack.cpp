/*
 * Runs the home screen's cheat popup, opened by tapping two invisible corner buttons. Show
 * registers DrawPanel with the developer window and Hide removes it. The checkboxes edit the
 * popup's own fields: UpdateState fills them from the live switches, and CheckHack writes them
 * back when the close button is used. The item, level, day and reset buttons act at once.
 * BuildHomeDevTools creates the popup, its raid boss control and the corner buttons.
 */
#include "game/devtools/PopupHack.h"

#include <algorithm>
#include <array>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"
#include "engine/debug/DebugGui.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/collection/RVDebug.h"
#include "game/data/DifficultType.h"
#include "game/data/ItemType.h"
#include "game/devtools/HackRaidBoss.h"
#include "game/save/PlayerSave.h"
#include "game/save/TimeSystem.h"

namespace Game::Hack {

using Game::Data::DifficultType;
using Game::Data::ItemType;
using Game::Save::PlayerSave;
using Tovrin::Collection::TimeSystem;

namespace {

// The names of every item kind in declaration order: the option index is the kind's value.
constexpr std::array<const char*, Game::Data::kItemTypeCount> kItemTypeNames = {
    "None",           "Coin",           "Gem",            "VipPoint",       "B",
    "P",              "Heart",          "Rocket",         "Shield",         "Fighter1",
    "Fighter2",       "Fighter3",       "Fighter4",       "Fighter5",       "Fighter6",
    "Fighter7",       "OutfitCard1",    "OutfitCard2",    "OutfitCard3",    "OutfitCard4",
    "OutfitCard5",    "OutfitCard6",    "OutfitCard7",    "TransformCard1", "TransformCard2",
    "TransformCard3", "TransformCard4", "TransformCard5", "TransformCard6", "TransformCard7",
    "BoxNormal",      "BoxEpic",        "BoxSuperRare",   "BoxMystic",      "BoxUnique",
    "Transform1",     "Transform2",     "Transform3",     "Transform4",     "Transform5",
    "Transform6",     "Transform7",     "EndlessSweep",   "EndlessTicket",
};

// The hidden buttons sit in the two top corners of the home screen, over whatever is there.
constexpr sky::Vec2 kHiddenButtonSize{160.0f, 160.0f};

// Callers go on only when this returns true, so text that does not parse changes nothing and
// leaves a warning that names the field.
bool ParseTyped(const std::string& text, int& out, const char* what) {
    if (sky::Format::ParseInt(text, out)) return true;
    sky::Log::Warning(sky::Log::Format("PopupHack: %s '%s' is not a whole number; nothing done", what, text.c_str()));
    return false;
}

}  // namespace

void PopupHack::Start() {
    countLeft = 0;
    countRight = 0;
}

void PopupHack::OnDestroy() {
    // The panel's callback captures this popup, so a panel still open must be removed before the
    // popup is gone.
    if (m_panelId != 0) {
        if (sky::DebugGui* gui = sky::DebugGui::Find()) gui->RemovePanel(m_panelId);
    }
    m_panelId = 0;
}

void PopupHack::_OnCountLeft() {
    ++countLeft;
    // isShowed is set by the first Show, after which a single tap on either side is enough.
    if (countRight > 2 || isShowed) Show();
}

// Right taps count only after the third left tap. Three left taps and then three right ones bring
// countRight to 3 and open the popup; right taps made earlier are ignored.
void PopupHack::_OnCountRight() {
    if (countLeft > 2) ++countRight;
    if (countRight > 2 || isShowed) Show();
}

// isShowed is left as it is, so a popup that has been opened once still opens on one tap.
void PopupHack::ResetHackCount() {
    countLeft = 0;
    countRight = 0;
}

void PopupHack::Show() {
    if (IsShow()) return;
    BasePopup::Show();
    isShowed = true;
    // The id check keeps a second panel from being added while one is registered.
    if (sky::DebugGui* gui = sky::DebugGui::Find(); gui != nullptr && m_panelId == 0) {
        gui->SetAllowed(true);
        m_panelId = gui->AddPanel("Cheats", [this] { DrawPanel(); });
    }
}

void PopupHack::Hide() {
    BasePopup::Hide();
    // The base popup is hidden in any case; the rest applies only when Show managed to add a
    // panel.
    if (m_panelId == 0) return;
    if (sky::DebugGui* gui = sky::DebugGui::Find()) {
        gui->RemovePanel(m_panelId);
        // The developer window stays for testers in hack mode.
        gui->SetAllowed(HackMode::Enable());
    }
    m_panelId = 0;
}

void PopupHack::Init() {
    // Assigning replaces the old list, so running Init again does not double the options.
    dropDownItemOptions.assign(kItemTypeNames.begin(), kItemTypeNames.end());
    BasePopup::Init();
}

void PopupHack::UpdateState() {
    ShowDebugObject();
    // Without a player save the checkbox keeps its previous value.
    if (PlayerSave* save = PlayerSave::Instance()) toggleRemoveAds = save->RemoveAds();
    toggleHackMode = HackMode::Enable();
    toggleDebug = HackMode::Debug;
    toggleFps = HackMode::FPS;
    toggleRemoveReward = HackMode::RemoveReward;
    toggleTime = TimeSystem::AllowHack();
    // Called by hand so that the raid boss fields are reloaded from the switches even if that
    // component was not enabled anew.
    if (HackRaidBoss* raid = raidBoss.get()) raid->OnEnable();
}

void PopupHack::_OnClick_Close() {
    // The toggles are stored first because Hide asks HackMode::Enable() whether the developer
    // window stays allowed, and that reads the stored value.
    CheckHack();
    BasePopup::_OnClick_Close();
}

void PopupHack::CheckHack() {
    HackMode::SetEnable(toggleHackMode);
    HackMode::FPS = toggleFps;
    HackMode::Debug = toggleDebug;
    TimeSystem::SetAllowHack(toggleTime);
    HackMode::RemoveReward = toggleRemoveReward;
    if (PlayerSave* save = PlayerSave::Instance()) save->SetRemoveAds(toggleRemoveAds);
    // Logging is switched on here and never off.
    if (HackMode::Debug) RVDebug::Show();
    // Must follow the assignment to HackMode::Debug, which decides whether the object is shown.
    ShowDebugObject();
}

void PopupHack::ShowDebugObject() {
    // Follows the switch and not the checkbox, so ticking the box shows nothing until CheckHack
    // has run.
    if (sky::GameObject* debug = objDebug.get()) debug->SetActive(HackMode::Debug);
}

void PopupHack::_OnClick_GetItem() {
    int amount = 0;
    if (ParseTyped(inputItem, amount, "item amount")) {
        // The index is cast straight to an item kind, so it is held to the enum's range first.
        // Index 2, for instance, is Gem.
        if (dropDownItem < 0 || dropDownItem >= Game::Data::kItemTypeCount) {
            sky::Log::Warning(sky::Log::Format("PopupHack: no item kind %d; nothing granted", dropDownItem));
        } else if (PlayerSave* save = PlayerSave::Instance()) {
            save->EarnGift(static_cast<ItemType>(dropDownItem), amount);
        }
    }
    // The click sounds whether or not anything was granted.
    SoundWhenClick();
}

void PopupHack::_OnClick_Level() {
    int n = 0;
    if (ParseTyped(inputLevel, n, "level")) {
        // Levels are typed from 1 but stored from 0. Typing 5 sets indices 0 to 3 to Normal and
        // everything from 4 on to None. Zero or less becomes 1, which leaves the first loop empty
        // and sets every level to None. Together the loops write each level once, so earlier
        // progress is replaced.
        n = std::clamp(n, 1, kCampaignLevels);
        if (PlayerSave* save = PlayerSave::Instance()) {
            for (int i = 0; i < n - 1; ++i) save->Level_SetState(i, DifficultType::Normal, false);
            for (int i = n - 1; i < kCampaignLevels; ++i) save->Level_SetState(i, DifficultType::None, true);
        }
    }
    SoundWhenClick();
}

void PopupHack::_OnClick_BackDay() {
    TimeSystem::BackOneDay();
    SoundWhenClick();
}

void PopupHack::_OnClick_ResetData() {
    // The panel's toggles are used and not the stored values, so a tick that CheckHack has not yet
    // applied survives the reset.
    const bool hackMode = toggleHackMode;
    const bool deviceClock = toggleTime;
    sky::PrefStore& store = sky::PrefStore::Current();
    // This wipes the stored hack mode too, which is why it is written back afterwards.
    store.DeleteAll();
    HackMode::SetEnable(hackMode);
    TimeSystem::SetAllowHack(deviceClock);
    // The two switches written back must reach the file before the game quits, whatever the
    // quit itself manages to save.
    if (!store.Save()) sky::Log::Warning("PopupHack: the data reset could not be saved");
    sky::Device::Get().Quit();
}

void PopupHack::DrawPanel() {
    using sky::DebugGui;
    DebugGui::Combo("item", dropDownItem, dropDownItemOptions);
    DebugGui::InputText("amount", inputItem);
    if (DebugGui::Button("Get item")) _OnClick_GetItem();
    DebugGui::InputText("level", inputLevel);
    if (DebugGui::Button("Set level")) _OnClick_Level();
    if (DebugGui::Button("Back one day")) _OnClick_BackDay();
    DebugGui::SameLine();
    if (DebugGui::Button("Reset data and quit")) _OnClick_ResetData();
    DebugGui::Checkbox("Hack mode", toggleHackMode);
    DebugGui::Checkbox("Remove ads", toggleRemoveAds);
    DebugGui::Checkbox("Rewarded ads pay at once", toggleRemoveReward);
    DebugGui::Checkbox("Debug log", toggleDebug);
    DebugGui::Checkbox("FPS", toggleFps);
    DebugGui::Checkbox("Device clock", toggleTime);
    if (HackRaidBoss* raid = raidBoss.get()) raid->DrawPanel();
    if (DebugGui::Button("Close")) _OnClick_Close();
}

PopupHack* BuildHomeDevTools(sky::GameObject& root, bool cheatsBuilt) {
    // Nothing is created without the cheat tools, so callers must expect null.
    if (!cheatsBuilt) return nullptr;
    sky::GameObject* panelObject = sky::GameObject::Create("PopupHack");
    panelObject->transform()->SetParent(root.transform(), false);
    auto* panel = panelObject->AddComponent<PopupHack>();
    // The raid boss control shares the popup's object, and the popup draws and refreshes it
    // through this reference.
    panel->raidBoss = panelObject->AddComponent<HackRaidBoss>();

    // Two see-through buttons above the home screen's own canvas.
    sky::Canvas* canvas = sky::UiBuilder::CreateCanvas("HackButtons", 900);
    canvas->transform()->SetParent(root.transform(), false);
    const sky::Color clear{1.0f, 1.0f, 1.0f, 0.0f};
    // Half the button size is taken off so that the outer edges land on 540 and 960: the centres
    // are at x = 460 and -460, y = 880.
    const float x = 540.0f - kHiddenButtonSize.x * 0.5f;
    const float y = 960.0f - kHiddenButtonSize.y * 0.5f;
    sky::Button* left = sky::UiBuilder::CreateButton("HackLeft", canvas->transform(), "", kHiddenButtonSize, {-x, y}, clear);
    sky::Button* right = sky::UiBuilder::CreateButton("HackRight", canvas->transform(), "", kHiddenButtonSize, {x, y}, clear);
    // The buttons only report taps; the popup does the counting and decides when to open.
    left->onClick().AddListener(panel, [panel] { panel->_OnCountLeft(); });
    right->onClick().AddListener(panel, [panel] { panel->_OnCountRight(); });
    return panel;
}

}  // namespace Game::Hack
