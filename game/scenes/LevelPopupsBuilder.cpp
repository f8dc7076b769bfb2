/*
 * Builds the popups that open during and after a level and registers them with the scene's popup
 * manager. PopupFrame makes the common frame of dim, animated panel and header; the functions for
 * the end game, pause, revival and bonus fill that panel, store references in the popup's fields
 * and bind the buttons to its methods. BuildLevelPopups runs them in drawing order on one canvas,
 * adds popups that create themselves, and returns pointers to the four built here for code that
 * needs them directly.
 */
#include "game/scenes/LevelPopupsBuilder.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/collection/MenuAnimation.h"
#include "game/collection/MenuItemFADE.h"
#include "game/collection/MenuItemSCALE.h"
#include "game/collection/TutorialControl.h"
#include "game/scenes/EndlessRunPopupsBuilder.h"
#include "game/scenes/HudWidgets.h"
#include "game/ui/popup/PopupBounsReward.h"
#include "game/ui/popup/PopupDailyChallenger.h"
#include "game/ui/popup/PopupDailyGift.h"
#include "game/ui/popup/PopupDonate.h"
#include "game/ui/popup/PopupEndGame.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupOffer.h"
#include "game/ui/popup/PopupPause.h"
#include "game/ui/popup/PopupPushGame.h"
#include "game/ui/popup/PopupRate.h"
#include "game/ui/popup/PopupRemoveAds.h"
#include "game/ui/popup/PopupRevival.h"

namespace {

using HudWidgets::LabelStyle;
namespace Palette = HudWidgets::Palette;
using namespace Game::UI::Popup;
using sky::Vec2;

// Above the HUD canvas, whose order is 10. The end-game tutorials add 10 to this to lie above the
// popups in turn.
constexpr int kPopupOrder = 50;
constexpr float kDimAlpha = 0.78f;
constexpr float kShowSeconds = 0.22f;
constexpr float kHideSeconds = 0.15f;
// The scale the panel shrinks to while it is hidden; on show it grows back to full size as the dim
// fades in.
constexpr Vec2 kPanelHidden{0.6f, 0.6f};

// The remaining fields keep the LabelStyle defaults: bold, outlined and on one line. Ink starts
// from this and changes the outline and the wrapping.
LabelStyle Style(int size, sky::Color color = sky::Color::White(), sky::TextAnchor alignment = sky::TextAnchor::MiddleCenter) {
    LabelStyle style;
    style.fontSize = size;
    style.color = color;
    style.alignment = alignment;
    return style;
}

// Text on the light inside of a panel: dark, without the outline the texts over the level need.
LabelStyle Ink(int size, sky::Color color = Palette::Ink, bool wrap = false) {
    LabelStyle style = Style(size, color);
    style.outline = false;
    style.wrap = wrap;
    return style;
}

// The popup's frame: a dim over the level and a panel with a header, both animated in and out on
// real time (the pause popup opens at time scale 0).
template <class TPopup>
TPopup* PopupFrame(const std::string& name, sky::Transform* parent, PopupType type, Vec2 panelSize, const std::string& titleTerm,
                   sky::Transform*& panelOut) {
    // The popup component sits on this stretched root, while callers fill the panel inside it.
    // That is why the popup is returned and the panel comes back through panelOut. An empty
    // titleTerm leaves the header without a text.
    sky::GameObject* root = sky::GameObject::Create(name, parent);
    HudWidgets::Stretch(root);
    auto* popup = root->AddComponent<TPopup>();
    popup->type = type;
    auto* animation = root->AddComponent<Tovrin::Collection::MenuAnimation>();
    animation->unscaleTime = true;

    sky::Image* dim = HudWidgets::Picture("Dim", root->transform(), "Sprites/UI/dim", {}, {}, Palette::Dim);
    HudWidgets::Stretch(dim->gameObject());
    dim->SetRaycastTarget(true);  // the level behind takes no taps
    auto* fade = dim->gameObject()->AddComponent<Tovrin::Collection::MenuItemFADE>();
    // Fades to an alpha of 0.78 in 0.22 seconds and back to 0 in 0.15, in step with the panel's
    // scaling below, which uses the same two durations.
    fade->ShowAni = {kDimAlpha, kShowSeconds, 0.0f};
    fade->HideAni = {0.0f, kHideSeconds, 0.0f};

    sky::Image* panel = HudWidgets::Frame("Panel", root->transform(), "Sprites/UI/panel", panelSize, {0.0f, 40.0f}, Palette::Panel);
    // Frame leaves raycasts off; with them on, a tap on the panel ends there and does not reach
    // the dim behind it.
    panel->SetRaycastTarget(true);
    auto* scale = panel->gameObject()->AddComponent<Tovrin::Collection::MenuItemSCALE>();
    scale->ShowAni = {Vec2::One(), kShowSeconds, 0.0f};
    scale->HideAni = {kPanelHidden, kHideSeconds, 0.0f};

    // The header is centred 20 below the panel's top edge and is 150 high, so it stands out 55
    // above the panel. For a panel 820 high the edge is at 410, the header's centre at 390 and its
    // top at 465.
    sky::Image* header = HudWidgets::Frame("Header", panel->transform(), "Sprites/UI/panel_header", {panelSize.x - 80.0f, 150.0f},
                                           {0.0f, panelSize.y * 0.5f - 20.0f}, Palette::Header);
    if (!titleTerm.empty()) {
        HudWidgets::Term("Title", header->transform(), titleTerm, {panelSize.x - 160.0f, 110.0f}, {0.0f, 6.0f}, Style(68), true);
    }

    animation->Items.emplace_back(fade);
    animation->Items.emplace_back(scale);
    // Called after both items are listed, so that the hidden state can reach them; before that
    // Items would still be empty. The popup thus starts out closed.
    animation->SetState(false);
    panelOut = panel->transform();
    return popup;
}

// Derives the icon and the text from the button's height. At 640 by 150 the icon is 93 wide with
// its centre at -320 + 46.5 + 34 = -239.5, the font size is 54 and the label's inset is 133, which
// keeps the text to the right of the icon. Without an icon the inset is 0 and the label is
// centred.
sky::Button* WideButton(const std::string& name, sky::Transform* parent, const std::string& sprite, sky::Color fallback,
                        const std::string& term, Vec2 size, Vec2 position, const std::string& icon = {}) {
    sky::Button* button = HudWidgets::ImageButton(name, parent, sprite, size, position, fallback);
    const float iconSize = size.y * 0.62f;
    if (!icon.empty()) HudWidgets::ButtonIcon(button, icon, iconSize, -size.x * 0.5f + iconSize * 0.5f + 34.0f);
    HudWidgets::ButtonLabel(button, term, static_cast<int>(size.y * 0.36f), icon.empty() ? 0.0f : iconSize + 40.0f);
    return button;
}

// A row of an amount with its icon: "<icon> 2,592".
sky::Text* AmountRow(const std::string& name, sky::Transform* parent, const std::string& icon, sky::Color iconFallback, float y,
                     sky::Color color) {
    sky::GameObject* row = sky::GameObject::Create(name, parent);
    HudWidgets::Anchored(row, {0.5f, 0.5f}, {600.0f, 100.0f}, {0.0f, y});
    HudWidgets::Picture("Icon", row->transform(), icon, {86.0f, 86.0f}, {-150.0f, 0.0f}, iconFallback);
    // The amount's text is returned and not the row. A caller that has to hide the icon as well
    // goes up to the parent, as BuildEndGame does for the gems.
    return HudWidgets::Label("Value", row->transform(), "0", {360.0f, 96.0f}, {90.0f, 0.0f}, Style(72, color, sky::TextAnchor::MiddleLeft));
}

// These buttons have no background of their own, so the white outlined text that ButtonLabel makes
// is changed to plain steel for the light panel. ButtonLabel takes no style, so the change comes
// after the label exists.
void NoThanksLabel(sky::Button* button) {
    auto* text = HudWidgets::ButtonLabel(button, "btn_no_thanks", 40)->GetComponent<sky::Text>();
    text->SetColor(Palette::Steel);
    text->SetEffect(sky::Text::Effect::None);
}

// A tutorial that darkens everything but one button of the end-game popup, with a line of why.
Tovrin::Collection::GameTutorial::TutorialControl* EndGameTutorial(const std::string& name, sky::Transform* popupRoot,
                                                                   sky::Button* target, const std::string& hintTerm, float hintY) {
    // Placed under the popup's root and not its panel, so the stretched fade covers the whole
    // popup, the dim around the panel included.
    sky::GameObject* obj = sky::GameObject::Create(name, popupRoot);
    HudWidgets::Stretch(obj);
    auto* tutorial = obj->AddComponent<Tovrin::Collection::GameTutorial::TutorialControl>();
    tutorial->sortingOrder = kPopupOrder + 10;
    sky::Image* fade = HudWidgets::Picture("Fade", obj->transform(), "Sprites/UI/dim", {}, {}, Palette::Dim);
    HudWidgets::Stretch(fade->gameObject());
    // Comes after Picture, which would otherwise reset the alpha along with the colour.
    fade->SetAlpha(0.72f);
    fade->SetRaycastTarget(true);  // only the lifted button takes taps
    LabelStyle hint = Style(46, Palette::Gold);
    hint.wrap = true;
    // Two lines fit between the popup's score and the button it points at.
    HudWidgets::Term("Hint", fade->transform(), hintTerm, {860.0f, 130.0f}, {0.0f, hintY}, hint);
    // Hides the fade and the hint inside it, while the object that carries the tutorial behaviour
    // stays active.
    fade->gameObject()->SetActive(false);
    tutorial->bgFade = sky::Ref<sky::GameObject>(fade->gameObject());
    tutorial->target = sky::Ref<sky::GameObject>(target->gameObject());
    // The tutorial ends with the press it asks for.
    sky::Ref<Tovrin::Collection::GameTutorial::TutorialControl> ref(tutorial);
    // This runs at every press of the button, also when no tutorial is on, so IsTutorial has to be
    // checked before Finish. The captured Ref yields null once the tutorial is destroyed.
    // BuildEndGame binds the button's own action before it calls this function, so that listener
    // is added first.
    target->onClick().AddListener(tutorial, [ref] {
        if (auto* t = ref.get(); t != nullptr && t->IsTutorial()) t->Finish();
    });
    return tutorial;
}

// One popup serves both outcomes. What belongs to a win goes into objsOfWin, what belongs to a
// loss into objsOfLose, and the score, coins and gems go into neither. The two sets overlap on the
// panel and are both left active here, so the layout is readable only with one list switched off.
// A new widget for one outcome has to be added to its list.
PopupEndGame* BuildEndGame(sky::Transform* layer) {
    sky::Transform* panel = nullptr;
    auto* popup = PopupFrame<PopupEndGame>("PopupEndGame", layer, PopupType::EndGame, {940.0f, 1240.0f}, "", panel);
    // Found by name, because PopupFrame hands back only the panel; the name must stay the one
    // PopupFrame gives the header.
    sky::Transform* header = panel->Find("Header");

    // Win and lose each have their own ribbon and title.
    sky::Image* winRibbon = HudWidgets::Picture("RibbonVictory", panel, "Sprites/UI/ribbon_victory", {980.0f, 253.0f}, {0.0f, 590.0f},
                                                Palette::Gold);
    HudWidgets::Term("Title", winRibbon->transform(), "end_victory", {640.0f, 120.0f}, {0.0f, 20.0f}, Style(88), true);
    sky::Image* loseRibbon = HudWidgets::Picture("RibbonDefeat", panel, "Sprites/UI/ribbon_defeat", {980.0f, 253.0f}, {0.0f, 590.0f},
                                                 Palette::Red);
    HudWidgets::Term("Title", loseRibbon->transform(), "end_defeat", {640.0f, 120.0f}, {0.0f, 20.0f}, Style(88), true);
    // The ribbons take the header's place at the top of the panel, so the plain header is switched
    // off for both outcomes.
    if (header != nullptr) header->gameObject()->SetActive(false);
    popup->objsOfWin.emplace_back(winRibbon->gameObject());
    popup->objsOfLose.emplace_back(loseRibbon->gameObject());

    // Stars over the victory ribbon.
    sky::GameObject* stars = sky::GameObject::Create("Stars", panel);
    HudWidgets::Anchored(stars, {0.5f, 0.5f}, {600.0f, 160.0f}, {0.0f, 410.0f});
    // The three arrays are read with the same index: the middle star is 160 wide and stands 30
    // higher than the two of 130 beside it.
    const float starX[] = {-190.0f, 0.0f, 190.0f};
    const float starY[] = {-10.0f, 20.0f, -10.0f};
    const float starSize[] = {130.0f, 160.0f, 130.0f};
    for (int i = 0; i < 3; ++i) {
        HudWidgets::Picture("Star" + std::to_string(i), stars->transform(), "Sprites/UI/star_on", {starSize[i], starSize[i]},
                            {starX[i], starY[i]}, Palette::Gold);
    }
    popup->objsOfWin.emplace_back(stars);
    HudWidgets::Term("LoseHint", panel, "end_defeat_hint", {780.0f, 130.0f}, {0.0f, 410.0f}, Ink(42, Palette::Steel, true));
    // The result of Find is used without a null check, so the name here must match the one given
    // to Term just above.
    popup->objsOfLose.emplace_back(panel->Find("LoseHint")->gameObject());

    HudWidgets::Term("ScoreCaption", panel, "end_score", {600.0f, 50.0f}, {0.0f, 290.0f}, Ink(36, Palette::Steel), true);
    popup->txtScore = sky::Ref<sky::Text>(HudWidgets::Label("Score", panel, "0", {760.0f, 100.0f}, {0.0f, 225.0f}, Ink(84)));
    popup->txtCoin = sky::Ref<sky::Text>(AmountRow("Coins", panel, "Sprites/Icons/coin", Palette::Gold, 100.0f, Palette::Gold));

    sky::LocalizedText* bonus = HudWidgets::Term("FirstClear", panel, "end_first_clear", {700.0f, 50.0f}, {0.0f, 5.0f},
                                                 Ink(34, Palette::Steel), true);
    // This is the caption alone; the gem row under it is switched separately through objGem.
    popup->objBouns = sky::Ref<sky::GameObject>(bonus->gameObject());
    sky::Text* gem = AmountRow("Gems", panel, "Sprites/Icons/gem", Palette::GemBlue, -75.0f, Palette::GemBlue);
    popup->txtGem = sky::Ref<sky::Text>(gem);
    // The text's parent is the whole row, so switching objGem takes the icon and the amount
    // together.
    popup->objGem = sky::Ref<sky::GameObject>(gem->transform()->parent()->gameObject());

    // Buttons: the way on is the big one (next level on a win, replay on a loss).
    const Vec2 big{640.0f, 150.0f};
    // Shares its place and size with the big replay button below. They are in opposite lists, so
    // the main action is found at the same spot after a win and after a loss.
    sky::Button* next = WideButton("BtnNext", panel, "Sprites/Icons/ui_button_green", Palette::Green, "btn_next", big, {0.0f, -240.0f},
                                   "Sprites/UI/button_next");
    HudWidgets::Bind(next, popup, &PopupEndGame::_OnClick_Next);
    popup->objsOfWin.emplace_back(next->gameObject());
    sky::Button* replayBig = WideButton("BtnReplayBig", panel, "Sprites/Icons/ui_button_green", Palette::Green, "btn_replay", big,
                                        {0.0f, -240.0f}, "Sprites/UI/button_replay");
    HudWidgets::Bind(replayBig, popup, &PopupEndGame::_OnClick_Replay);
    popup->objsOfLose.emplace_back(replayBig->gameObject());

    const Vec2 small{260.0f, 130.0f};
    // The row is listed as one object, so its three buttons are shown and hidden together and need
    // no entries of their own.
    sky::GameObject* winRow = sky::GameObject::Create("WinRow", panel);
    HudWidgets::Anchored(winRow, {0.5f, 0.5f}, {860.0f, 130.0f}, {0.0f, -425.0f});
    // Three buttons of 260 at -290, 0 and 290 leave gaps of 30 and cover 840 of the row's 860.
    sky::Button* replay = WideButton("BtnReplay", winRow->transform(), "Sprites/Icons/ui_button_orange", Palette::Gold, "btn_replay",
                                     small, {-290.0f, 0.0f});
    HudWidgets::Bind(replay, popup, &PopupEndGame::_OnClick_Replay);
    sky::Button* upgrade = WideButton("BtnUpgrade", winRow->transform(), "Sprites/Icons/ui_button_purple", Palette::Header,
                                      "btn_upgrade", small, {0.0f, 0.0f});
    HudWidgets::Bind(upgrade, popup, &PopupEndGame::_OnClick_Upgrade);
    sky::Button* home = WideButton("BtnHome", winRow->transform(), "Sprites/Icons/ui_button_square_blue", Palette::Header, "btn_home",
                                   small, {290.0f, 0.0f});
    HudWidgets::Bind(home, popup, &PopupEndGame::_OnClick_Home);
    popup->objsOfWin.emplace_back(winRow);

    sky::GameObject* loseRow = sky::GameObject::Create("LoseRow", panel);
    HudWidgets::Anchored(loseRow, {0.5f, 0.5f}, {860.0f, 130.0f}, {0.0f, -425.0f});
    // A loss already has the big replay button, so this row holds two wider buttons: 380 each at
    // -200 and 200, with a gap of 20.
    const Vec2 half{380.0f, 130.0f};
    sky::Button* upgradeLose = WideButton("BtnUpgrade", loseRow->transform(), "Sprites/Icons/ui_button_purple", Palette::Header,
                                          "btn_upgrade", half, {-200.0f, 0.0f});
    HudWidgets::Bind(upgradeLose, popup, &PopupEndGame::_OnClick_Upgrade);
    sky::Button* homeLose = WideButton("BtnHome", loseRow->transform(), "Sprites/Icons/ui_button_square_blue", Palette::Header,
                                       "btn_home", half, {200.0f, 0.0f});
    HudWidgets::Bind(homeLose, popup, &PopupEndGame::_OnClick_Home);
    popup->objsOfLose.emplace_back(loseRow);

    sky::Transform* root = popup->transform();
    // A tutorial must point at a button that is visible in its outcome: the next button after a
    // win, the big replay and the loss row's upgrade after a loss. The win row has an upgrade
    // button of the same name, which is not the one meant here.
    popup->tutNextLevel = sky::Ref<Tovrin::Collection::GameTutorial::TutorialControl>(
        EndGameTutorial("TutorialNext", root, next, "tutorial_next_level", 5.0f));
    popup->tutReplay = sky::Ref<Tovrin::Collection::GameTutorial::TutorialControl>(
        EndGameTutorial("TutorialReplay", root, replayBig, "tutorial_replay", 5.0f));
    // This hint goes under its button. The panel is 40 above the root's centre, so the button at
    // -425 covers -320 to -450 as seen from the root, and the hint, 130 high at -530, covers -465
    // to -595.
    popup->tutUpgrade = sky::Ref<Tovrin::Collection::GameTutorial::TutorialControl>(
        EndGameTutorial("TutorialUpgrade", root, upgradeLose, "tutorial_upgrade", -530.0f));
    // Finishing the next or replay tutorial also calls a method of the popup; the upgrade tutorial
    // gets no such handler here. The lambdas hold a raw pointer, which is why the popup is also
    // passed as the listener's owner. The references were filled a few lines above, so get() is
    // not null.
    popup->tutNextLevel.get()->onFinish.AddListener(popup, [popup] { popup->_OnCompleted_NextLevel(); });
    popup->tutReplay.get()->onFinish.AddListener(popup, [popup] { popup->_OnCompleted_Replay(); });
    return popup;
}

// Resuming is the plain close that every popup has, while going home has a handler of its own. The
// returned pointer also goes to the HUD, whose hidden title button calls this popup.
PopupPause* BuildPause(sky::Transform* layer) {
    sky::Transform* panel = nullptr;
    auto* popup = PopupFrame<PopupPause>("PopupPause", layer, PopupType::Pause, {860.0f, 820.0f}, "pause_title", panel);
    HudWidgets::Term("Hint", panel, "pause_hint", {720.0f, 120.0f}, {0.0f, 150.0f}, Ink(42, Palette::Steel, true));
    sky::Button* resume = WideButton("BtnResume", panel, "Sprites/Icons/ui_button_green", Palette::Green, "btn_resume",
                                     {600.0f, 150.0f}, {0.0f, -30.0f}, "Sprites/UI/button_play");
    // Bind takes one type for both the target and the method. _OnClick_Close is named through
    // BasePopup, so the popup has to be cast to that type or the template does not compile.
    HudWidgets::Bind(resume, static_cast<BasePopup*>(popup), &BasePopup::_OnClick_Close);
    sky::Button* home = WideButton("BtnHome", panel, "Sprites/Icons/ui_button_square_blue", Palette::Header, "btn_home",
                                   {600.0f, 130.0f}, {0.0f, -220.0f}, "Sprites/UI/button_home");
    HudWidgets::Bind(home, popup, &PopupPause::_OnClick_Home);
    return popup;
}

// Two offers share the panel: the clock with the gem, ad and refusal buttons, and the free
// revival, which starts hidden. The free button overlaps the gem and ad buttons, so the offers
// cannot be shown together. The popup gets references to the clock, both of those buttons and the
// tutorial group to switch between them.
PopupRevival* BuildRevival(sky::Transform* layer) {
    sky::Transform* panel = nullptr;
    auto* popup = PopupFrame<PopupRevival>("PopupRevival", layer, PopupType::Revival, {900.0f, 1200.0f}, "revival_title", panel);

    // The clock: a ring that empties as the seconds run, the seconds inside.
    sky::GameObject* clock = sky::GameObject::Create("Clock", panel);
    // Stretched over the panel, so positions inside it read the same as positions on the panel.
    HudWidgets::Stretch(clock);
    popup->objClock = sky::Ref<sky::GameObject>(clock);
    // The empty path makes Picture keep the fallback colour, and the white ring sprite set next is
    // tinted by it. Loading the ring through a path would have reset the colour to white.
    sky::Image* track = HudWidgets::Picture("RingTrack", clock->transform(), "", {320.0f, 320.0f}, {0.0f, 250.0f}, Palette::Navy);
    track->SetSprite(HudWidgets::RingSprite());
    sky::Image* ring = HudWidgets::Picture("Ring", clock->transform(), "", {320.0f, 320.0f}, {0.0f, 250.0f}, Palette::GemBlue);
    ring->SetSprite(HudWidgets::RingSprite());
    // A radial fill starting at the top, so a smaller fill amount uncovers the track, which lies
    // behind it at the same place and size.
    ring->SetType(sky::Image::Type::Filled);
    ring->SetFillMethod(sky::Image::FillMethod::Radial360);
    ring->SetFillOrigin(sky::Image::FillOrigin::Top);
    popup->imgTimeRing = sky::Ref<sky::Image>(ring);
    popup->txtTimeCount =
        sky::Ref<sky::Text>(HudWidgets::Label("Time", clock->transform(), "10", {240.0f, 180.0f}, {0.0f, 250.0f}, Ink(150)));
    HudWidgets::Term("Hint", clock->transform(), "revival_hint", {760.0f, 60.0f}, {0.0f, 40.0f}, Ink(38, Palette::Steel));

    sky::Button* byGem = WideButton("BtnGem", panel, "Sprites/Icons/ui_button_green", Palette::Green, "btn_revive", {640.0f, 150.0f},
                                    {0.0f, -110.0f});
    // WideButton centres its label, but this button also holds a gem and a price. Narrowed to 300
    // and moved to -120, the label covers -270 to 30; the gem covers 67 to 153 and the price 150
    // to 290. The lookup relies on the name "Label" that ButtonLabel gives.
    auto* label = byGem->transform()->Find("Label")->GetComponent<sky::RectTransform>();
    label->SetSizeDelta({300.0f, 120.0f});
    label->SetAnchoredPosition({-120.0f, 4.0f});
    popup->imgCurrency = sky::Ref<sky::Image>(HudWidgets::ButtonIcon(byGem, "Sprites/Icons/gem", 86.0f, 110.0f));
    popup->txtCurrency = sky::Ref<sky::Text>(
        HudWidgets::Label("Price", byGem->transform(), "2", {140.0f, 110.0f}, {220.0f, 4.0f}, Style(60, sky::Color::White(), sky::TextAnchor::MiddleLeft)));
    HudWidgets::Bind(byGem, popup, &PopupRevival::_OnClick_ByCurrency);
    popup->btnCoin = sky::Ref<sky::GameObject>(byGem->gameObject());

    sky::Button* byAds = WideButton("BtnAds", panel, "Sprites/Icons/ui_button_orange", Palette::Gold, "btn_revive_ads", {640.0f, 150.0f},
                                    {0.0f, -290.0f}, "Sprites/UI/button_ads");
    HudWidgets::Bind(byAds, popup, &PopupRevival::_OnClick_ByAds);
    popup->btnAds = sky::Ref<sky::GameObject>(byAds->gameObject());

    // An empty path with a clear fallback gives a tap area without a picture, so the label is all
    // that is seen.
    sky::Button* noThanks = HudWidgets::ImageButton("BtnNoThanks", panel, "", {480.0f, 90.0f}, {0.0f, -460.0f},
                                                    sky::Color{0.0f, 0.0f, 0.0f, 0.0f});
    NoThanksLabel(noThanks);
    HudWidgets::Bind(noThanks, popup, &PopupRevival::_OnClick_Nothank);

    // The very first offer: a free revival instead of the clock and the prices.
    sky::GameObject* tutorial = sky::GameObject::Create("Tutorial", panel);
    HudWidgets::Stretch(tutorial);
    HudWidgets::Picture("Fighter", tutorial->transform(), "Sprites/Icons/fighter_1", {260.0f, 260.0f}, {0.0f, 260.0f}, Palette::GemBlue);
    HudWidgets::Term("Text", tutorial->transform(), "revival_tutorial", {760.0f, 130.0f}, {0.0f, 40.0f}, Ink(46, Palette::Ink, true));
    sky::Button* free = WideButton("BtnFree", tutorial->transform(), "Sprites/Icons/ui_button_green", Palette::Green, "btn_revive_free",
                                   {640.0f, 150.0f}, {0.0f, -180.0f}, "Sprites/UI/button_play");
    HudWidgets::Bind(free, popup, &PopupRevival::_OnClick_Tutorial);
    // Hidden once it is filled, so the popup starts with the clock and the prices.
    tutorial->SetActive(false);
    popup->tutorial = sky::Ref<sky::GameObject>(tutorial);
    return popup;
}

// Only the get button runs a method of this popup. The refusal and the cross both lead to the
// plain close and need the same cast to BasePopup as the resume button.
PopupBounsReward* BuildBonus(sky::Transform* layer) {
    sky::Transform* panel = nullptr;
    auto* popup = PopupFrame<PopupBounsReward>("PopupBounsReward", layer, PopupType::BounsReward, {860.0f, 1000.0f}, "bonus_title",
                                               panel);
    HudWidgets::Picture("Gift", panel, "Sprites/Icons/box_normal", {300.0f, 300.0f}, {0.0f, 200.0f}, Palette::Gold);
    HudWidgets::Term("Text", panel, "bonus_text", {740.0f, 130.0f}, {0.0f, -20.0f}, Ink(42, Palette::Ink, true));
    sky::Button* get = WideButton("BtnGet", panel, "Sprites/Icons/ui_button_green", Palette::Green, "btn_bonus_get", {600.0f, 150.0f},
                                  {0.0f, -200.0f}, "Sprites/UI/button_ads");
    HudWidgets::Bind(get, popup, &PopupBounsReward::_OnClick_Get);
    sky::Button* noThanks = HudWidgets::ImageButton("BtnNoThanks", panel, "", {480.0f, 90.0f}, {0.0f, -360.0f},
                                                    sky::Color{0.0f, 0.0f, 0.0f, 0.0f});
    NoThanksLabel(noThanks);
    HudWidgets::Bind(noThanks, static_cast<BasePopup*>(popup), &BasePopup::_OnClick_Close);
    // Sits over the panel's top right corner, which is at {430, 500}: it covers 325 to 435 across
    // and 415 to 525 upwards.
    sky::Button* close = HudWidgets::ImageButton("BtnClose", panel, "Sprites/UI/button_close", {110.0f, 110.0f}, {380.0f, 470.0f},
                                                 Palette::Red);
    HudWidgets::Bind(close, static_cast<BasePopup*>(popup), &BasePopup::_OnClick_Close);
    return popup;
}

}  // namespace

// The four popups on the canvas are made whether or not there is a manager. Without one the
// function logs a warning and returns them early: they can still be used through the returned
// pointers, but the popups further down are not created at all.
LevelPopups BuildLevelPopups(sky::GameObject& root) {
    sky::GameObject* holder = sky::GameObject::Create("LevelPopups", root.transform());
    sky::Canvas* canvas = HudWidgets::CreateCanvas("PopupCanvas", holder->transform(), kPopupOrder);
    LevelPopups popups;
    // Drawing order: the bonus and the end game under the revival and the pause.
    popups.bonus = BuildBonus(canvas->transform());
    popups.endGame = BuildEndGame(canvas->transform());
    // Made at this point so that the revival and the pause, created later, are drawn over the
    // endless-run popups. The manager is looked up here ahead of the null check below, so the
    // callee can be handed null.
    BuildEndlessRunPopups(canvas->transform(), root.GetComponentInChildren<PopupManager>(true));
    popups.revival = BuildRevival(canvas->transform());
    popups.pause = BuildPause(canvas->transform());

    auto* manager = root.GetComponentInChildren<PopupManager>(true);
    if (manager == nullptr) {
        sky::Log::Warning("Gameplay scene: no popup manager; the level's popups cannot be opened by type", &root);
        return popups;
    }
    // From here on the manager is known to exist. The popups that follow these four are created
    // under holder and not on the canvas above, so kPopupOrder is not what places them.
    manager->Register(popups.bonus);
    manager->Register(popups.endGame);
    manager->Register(popups.revival);
    manager->Register(popups.pause);
    // The end of a daily-challenge run, over the level's own popups.
    manager->Register(Game::UI::Popup::PopupEndDailyChallenger::Create(holder->transform()));
    // The rating prompt and the cross-promotion of the end-of-level chain.
    manager->Register(Game::UI::Popup::PopupRate::Create(holder->transform()));
    manager->Register(Game::UI::Popup::PopupPushGame::Create(holder->transform()));
    // The offers the end of a level asks to decide: the pack offer after a loss, the donation after
    // a win, the remove-ads offer after either.
    manager->Register(Game::UI::Popup::PopupOffer::Create(holder->transform()));
    manager->Register(Game::UI::Popup::PopupDonate::Create(holder->transform()));
    manager->Register(Game::UI::Popup::PopupRemoveAds::Create(holder->transform()));
    // The daily gift, for the end-of-level reminder of the day's unclaimed double claim.
    PopupX2Daily* giftClaim = PopupX2Daily::Create(holder->transform());
    // The claim popup is created first because the gift popup takes it as an argument. Only the
    // gift popup is registered here.
    manager->Register(PopupDailyGift::Create(holder->transform(), giftClaim));
    return popups;
}
