/*
 * Runs a daily boss raid around one saved state that moves from Normal to X2 to X4 to None: a free
 * run, two bought runs, then a come-back note. The entry popup shows the offer of the current
 * state and moves the state on before the run begins. The fighter choice and the end popup
 * therefore read a state one step ahead of the run they serve. Purchases go through DailyOffers,
 * which answers by callback, and rewards come from DailyRewardRow, by highest passed level and
 * tier. The end popup pays the gifts of a win once and offers the next run.
 */
#include "game/ui/popup/PopupDailyChallenger.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedText.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/collection/BasicToggle.h"
#include "game/collection/BasicToggleGroup.h"
#include "game/collection/RVDebug.h"
#include "game/core/BackHomeType.h"
#include "game/core/GameMode.h"
#include "game/core/GameState.h"
#include "game/core/MGameManager.h"
#include "game/data/BossData.h"
#include "game/data/DifficultType.h"
#include "game/save/DailySave.h"
#include "game/save/PlayerSave.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"
#include "game/ui/Widgets.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupMessage.h"

namespace Game::UI::Popup {

using Game::Data::BounsType;
using Game::Data::ItemType;

namespace {

constexpr const char* kArt = "Sprites/UI/Daily/";

// Null while there is no player save, so callers check the result before reading or moving the
// raid state.
Game::Save::DailySave* Daily() {
    auto* save = Game::Save::PlayerSave::Instance();
    return save != nullptr ? save->DAILY() : nullptr;
}

const Game::Data::DailyChallengerData* Data() { return Game::Data::DailyChallengerData::Asset.Value(); }

// Takes a pointer to member, so one null check covers the different term fields. Without the data
// asset the result is an empty string rather than a crash.
std::string TermOf(std::string Game::Data::DailyChallengerData::*field) {
    const auto* data = Data();
    return data != nullptr ? data->*field : std::string();
}

// Builds an image that still shows something when its art is missing: it starts in the fallback
// colour and switches to the sprite if one is found.
sky::Image* Picture(const std::string& name, sky::Transform* parent, const std::string& sprite, sky::Vec2 size,
                    sky::Vec2 position, sky::Color fallback) {
    sky::Image* image = sky::UiBuilder::CreateImage(name, parent, fallback, size, position);
    if (auto art = UiStyle::OptionalSprite(sprite)) {
        image->SetSprite(art);
        // The fallback colour would tint the sprite, so it is reset to white once real art is in
        // place.
        image->SetColor(sky::Color::White());
        image->SetPreserveAspect(true);
    }
    // These pictures are decoration and must not catch taps meant for the buttons around or
    // beneath them.
    image->SetRaycastTarget(false);
    return image;
}

// Returns the localized component rather than the text, because the popups change these lines by
// term through SetTerm.
sky::LocalizedText* Line(const std::string& name, sky::Transform* parent, int size, sky::Vec2 box, sky::Vec2 position,
                         sky::Color color) {
    sky::Text* text = UiStyle::CreateTitle(name, parent, "", size, box, position, color);
    text->SetWrap(true);
    return ScreenKit::Localize(text, "");
}

// A reward cell with the tier badge on its corner.
Game::UI::ItemCountShowType2* RewardCell(const std::string& name, sky::Transform* parent, sky::Vec2 position) {
    const sky::Vec2 size{230.0f, 250.0f};
    sky::RectTransform* rect = sky::UiBuilder::CreateRect(name, parent, size, position);
    Picture("Slot", rect->transform(), std::string(kArt) + "reward_slot", size, {}, UiStyle::kSteel);
    auto* widget = rect->gameObject()->AddComponent<Game::UI::ItemCountShowType2>();
    sky::Image* icon = sky::UiBuilder::CreateImage("Icon", rect->transform(), sky::Color::White(), {150.0f, 150.0f},
                                                   {0.0f, 30.0f});
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    widget->imgReward = icon;
    widget->txtValue = UiStyle::CreateTitle("Value", rect->transform(), "0", 50, {size.x, 64.0f}, {0.0f, -80.0f},
                                            sky::Color::White());
    // Index 0 holds the x2 badge and index 1 the x4 badge; keep this order in step with the way
    // the widget picks its badge.
    widget->bounsIcons[0] = UiStyle::OptionalSprite(std::string(kArt) + "badge_x2");
    widget->bounsIcons[1] = UiStyle::OptionalSprite(std::string(kArt) + "badge_x4");
    // The badge is placed at half the cell less an inset: 115 - 40 = 75 across and 125 - 24 = 101
    // up. It starts hidden, and the popups pass the tier in later through SetBouns.
    sky::Image* badge = Picture("Bouns", rect->transform(), std::string(kArt) + "badge_x2", {120.0f, 84.0f},
                                {size.x * 0.5f - 40.0f, size.y * 0.5f - 24.0f}, UiStyle::kPurple);
    widget->imgBouns = badge;
    badge->gameObject()->SetActive(false);
    return widget;
}

// Hiding a line leaves its old term in place. The next call with shown left true turns the object
// back on before setting the new term, so a line hidden in one state comes back in another.
void SetTerm(const sky::Ref<sky::LocalizedText>& ref, const std::string& term, bool shown = true) {
    if (auto* loc = ref.get()) {
        loc->gameObject()->SetActive(shown);
        if (shown) loc->SetTerm(term);
    }
}

// Overload resolution prefers this plain function for a GameObject reference; the template below
// handles components, which have to go through their owning object.
void SetActive(const sky::Ref<sky::GameObject>& ref, bool on) {
    if (auto* obj = ref.get()) obj->SetActive(on);
}

template <class T>
void SetActive(const sky::Ref<T>& ref, bool on) {
    if (auto* c = ref.get()) c->gameObject()->SetActive(on);
}

// Gives -1 without a save, which fails the level gates of Show and CheckShow and is clamped to row
// 0 in DailyRewardRow.
int HighestPassed() {
    const auto* save = Game::Save::PlayerSave::Instance();
    return save != nullptr ? save->HighestLevelPassed() : -1;
}

// Steps back from the saved state to the tier of the run just played, since starting a run has
// already moved the state on. It works on the numeric order of BounsType: value 2 gives 1, and 0
// stays 0. Reordering that enum would change which rewards the end screen shows and pays.
BounsType Played(BounsType state) {
    const int played = std::max(0, static_cast<int>(state) - 1);
    return static_cast<BounsType>(played);
}

}  // namespace

// ---- offers ------------------------------------------------------------------------------------

DailyOffers::Taker& DailyOffers::Take() {
    static Taker taker;
    return taker;
}

// Passes the purchase to the installed handler along with the callback. With no handler the
// callback gets false at once, so the buying flows end exactly as they do for a failed purchase
// and the raid state stays put.
void DailyOffers::Request(Game::Data::IAP_Product product, std::function<void(bool)> done) {
    Taker& taker = Take();
    if (taker) {
        taker(product, std::move(done));
        return;
    }
    RVDebug::LogWarning("Daily challenge: no store to take offer " + std::to_string(static_cast<int>(product)) +
                        "; nothing changes");
    if (done) done(false);
}

// Picks the reward row by the highest passed level. In a table of 10 rows, level 4 reads row 4,
// level 14 reads row 9, and -1 reads row 0. A missing or empty table returns a default row, which
// also keeps the upper clamp bound from going below zero.
Game::Data::DC_Items DailyRewardRow(BounsType tier) {
    const auto* data = Data();
    if (data == nullptr || data->Count() == 0) return {};
    // Past the table's end the last row holds, so a long campaign never falls back to the first.
    const int row = std::clamp(HighestPassed(), 0, data->Count() - 1);
    return data->GetGifts(row, tier);
}

// ---- entry screen ------------------------------------------------------------------------------

PopupDailyChallenger* PopupDailyChallenger::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupDailyChallenger", parent, 26);
    auto* popup = screen.root->AddComponent<PopupDailyChallenger>();
    popup->type = PopupType::DailyChallenger;
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_daily_challenge", {980.0f, 1480.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();

    sky::Image* glow = Picture("Effect", panel, std::string(kArt) + "raid_glow", {520.0f, 520.0f}, {0.0f, 400.0f},
                               UiStyle::kGemDeep);
    popup->objEffect = glow->gameObject();
    popup->imgBoss = Picture("Boss", panel, "Sprites/Icons/boss_00", {350.0f, 350.0f}, {0.0f, 400.0f}, UiStyle::kPurple);

    popup->locDetailUp = Line("DetailUp", panel, 42, {860.0f, 110.0f}, {0.0f, 80.0f}, UiStyle::kGold);
    popup->locDetailDown = Line("DetailDown", panel, 40, {860.0f, 110.0f}, {0.0f, -5.0f}, sky::Color::White());

    // UpdateState fills these cells by index with card, coin and gem amounts, so this order must
    // match its amounts array. The end screen uses a different order.
    const char* names[3] = {"Card", "Coin", "Gem"};
    for (int i = 0; i < 3; ++i) {
        // Centres the three cells around the middle one: x is -270, 0 and 270.
        popup->gifts.emplace_back(RewardCell(std::string("Gift") + names[i], panel, {(i - 1) * 270.0f, -230.0f}));
    }

    // The free button, the price button and the come-back note share the same spot; OnChangeState
    // shows the one that fits the raid state.
    sky::Button* freeRun = ScreenKit::LocButton("BtnFree", panel, "dc_btn_free", {560.0f, 150.0f}, {0.0f, -520.0f}, "green");
    freeRun->onClick().AddListener(popup, [popup] { popup->_OnClick_PlayNormal(); });
    popup->btnFree = freeRun;
    sky::Button* price = ScreenKit::LocButton("BtnPrice", panel, "dc_btn_take", {560.0f, 150.0f}, {0.0f, -520.0f}, "orange");
    price->onClick().AddListener(popup, [popup] { popup->_OnClick_PlayIAP(); });
    popup->btnPrice = price;

    // The note of a day whose runs are all played, in place of the play buttons.
    sky::Image* comeback = Picture("Comeback", panel, std::string(kArt) + "comeback", {760.0f, 180.0f},
                                   {0.0f, -520.0f}, UiStyle::kInk);
    ScreenKit::LocTitle("Text", comeback->transform(), "come_back_tomorrow", 46, {580.0f, 120.0f}, {60.0f, 0.0f},
                        UiStyle::kGoldLight);
    comeback->gameObject()->SetActive(false);
    popup->popupComeback = comeback->gameObject();

    // The tap-to-play screen re-enters a bought run by name.
    sky::Ref<PopupDailyChallenger> ref(popup);
    popup->DefineMethod("AutoPlay", std::function<void()>([ref] {
                            if (auto* p = ref.get()) p->AutoPlay();
                        }));
    ScreenKit::FinishScreen(screen);
    return popup;
}

// Without a save the state reads as None, so the screen shows the come-back note and offers no
// run.
BounsType PopupDailyChallenger::CurrentState() const {
    const auto* daily = Daily();
    return daily != nullptr ? daily->RaidState() : BounsType::None;
}

void PopupDailyChallenger::SetCurrentState(BounsType value) {
    if (auto* daily = Daily()) daily->SetRaidState(value);
}

// Opens only once level 4 or higher is the highest passed. Below that the player gets the
// not-enough-level message instead, with the home screen brought up first if it is not already
// showing.
void PopupDailyChallenger::Show() {
    if (HighestPassed() > 3) {
        BasePopup::Show();
        return;
    }
    auto* popups = POPUP();
    if (popups == nullptr) return;
    if (!popups->IsShow(PopupType::Home)) popups->Show(PopupType::Home);
    if (auto* message = dynamic_cast<PopupMessage*>(popups->GetPopup(PopupType::Message))) {
        message->Show(MessageType::NotEnoughLevelRaid, 5);
    }
}

// Opens the popup by itself a single time, using a flag kept in the save. The level gate is tested
// before the flag is set, so a player who is still too low does not use up that one showing.
void PopupDailyChallenger::CheckShow() {
    auto* daily = Daily();
    if (daily == nullptr || HighestPassed() < 4 || daily->ShowRaid()) return;
    daily->SetShowRaid(true);
    Show();
}

void PopupDailyChallenger::UpdateState() {
    OnChangeState();
    // The run on offer has not started yet, so the state itself is the reward tier here. The end
    // screen has to step back with Played instead.
    const BounsType state = CurrentState();
    const Game::Data::DC_Items row = DailyRewardRow(state);
    const int amounts[3] = {row.Card, row.Coin, row.Gem};
    for (size_t i = 0; i < gifts.size() && i < 3; ++i) {
        if (auto* w = gifts[i].get()) {
            w->SetValue(amounts[i]);
            w->SetBouns(state);
            w->SetValueStyle(Tovrin::Collection::ValueStyle::Plus);
        }
    }
    // The cells' icons: a card of the drop table, coins and gems.
    if (!gifts.empty()) {
        if (auto* w = gifts[0].get()) w->SetSprite(ItemIcon(ItemType::TransformCard1));
    }
    if (gifts.size() > 2) {
        if (auto* w = gifts[1].get()) w->SetSprite(ItemIcon(ItemType::Coin));
        if (auto* w = gifts[2].get()) w->SetSprite(ItemIcon(ItemType::Gem));
    }
    if (auto* boss = imgBoss.get()) {
        const auto* daily = Daily();
        char name[32];
        // The id is clamped to the range 0 to 29 and padded to two digits: 7 gives boss_07 and 35
        // gives boss_29. The longest path is 21 characters, which fits the buffer with its
        // terminator. If the sprite is missing, the picture already shown stays.
        std::snprintf(name, sizeof name, "Sprites/Icons/boss_%02d", daily != nullptr ? std::clamp(daily->RaidBossId(), 0, 29) : 0);
        if (auto art = UiStyle::OptionalSprite(name)) boss->SetSprite(art);
    }
}

// Chooses what the popup shows from the raid state alone: None brings the come-back note, Normal
// the free button, X2 and X4 the price button. The two detail lines follow the same state, with
// the upper one hidden for the free run and both hidden for None.
void PopupDailyChallenger::OnChangeState() {
    const BounsType state = CurrentState();
    SetActive(popupComeback, state == BounsType::None);
    SetActive(objEffect, state != BounsType::None);
    SetActive(btnFree, state == BounsType::Normal);
    SetActive(btnPrice, state == BounsType::X2 || state == BounsType::X4);
    switch (state) {
        case BounsType::Normal:
            SetTerm(locDetailUp, "", false);
            SetTerm(locDetailDown, TermOf(&Game::Data::DailyChallengerData::TermPlay));
            if (auto* loc = locDetailDown.get()) {
                if (auto* text = loc->gameObject()->GetComponent<sky::Text>()) text->SetAlignment(sky::TextAnchor::MiddleCenter);
            }
            break;
        case BounsType::X2:
            SetTerm(locDetailUp, TermOf(&Game::Data::DailyChallengerData::TermPlayX2));
            SetTerm(locDetailDown, TermOf(&Game::Data::DailyChallengerData::TermBounsX2));
            break;
        case BounsType::X4:
            SetTerm(locDetailUp, TermOf(&Game::Data::DailyChallengerData::TermPlayX4));
            SetTerm(locDetailDown, TermOf(&Game::Data::DailyChallengerData::TermBounsX4));
            break;
        case BounsType::None:
            SetTerm(locDetailUp, "", false);
            SetTerm(locDetailDown, "", false);
            break;
    }
}

void PopupDailyChallenger::_OnClick_Close() {
    BasePopup::_OnClick_Close();
    if (auto* popups = POPUP()) popups->ShowHomeWhenOff();
}

void PopupDailyChallenger::_OnClick_PlayNormal() {
    SoundWhenClick();
    PlayNormal();
}

// Asks for the product that matches the current state. The state is not moved here but in PlayPaid
// after a successful answer, so a cancelled purchase leaves the same offer standing.
void PopupDailyChallenger::_OnClick_PlayIAP() {
    SoundWhenClick();
    const auto* data = Data();
    if (data == nullptr) return;
    // The answer may come after this popup has been destroyed, so the callbacks go through a
    // checked reference rather than this.
    sky::Ref<PopupDailyChallenger> ref(this);
    switch (CurrentState()) {
        case BounsType::X2:
            DailyOffers::Request(data->IapX2, [ref](bool ok) {
                if (auto* p = ref.get()) p->OnCompleted_BuyPackX2(ok);
            });
            break;
        case BounsType::X4:
            DailyOffers::Request(data->IapX4, [ref](bool ok) {
                if (auto* p = ref.get()) p->OnCompleted_BuyPackX4(ok);
            });
            break;
        default: break;
    }
}

void PopupDailyChallenger::OnCompleted_BuyPackX2(bool isSuccess) {
    if (isSuccess) PlayX2();
}

void PopupDailyChallenger::OnCompleted_BuyPackX4(bool isSuccess) {
    if (isSuccess) PlayX4();
}

void PopupDailyChallenger::PlayNormal() {
    // The state moves to X2 on the next line, so a second tap on the free button stops here
    // instead of starting another run.
    if (CurrentState() != BounsType::Normal) return;
    // Moved on before the run starts, so the free run counts as used whatever its outcome, and the
    // end screen finds X2 as the next offer.
    SetCurrentState(BounsType::X2);
    Hide();
    if (auto* manager = MANAGER()) {
        manager->ChooseGameMode(Game::Core::GameMode::DailyChallenger, Game::Data::DifficultType::Normal, -1);
    }
}

// Starts a bought run; next is the state to leave behind, not the tier being played. With no save
// it does nothing, because neither the bought mark nor the new state could be stored.
void PopupDailyChallenger::PlayPaid(BounsType next) {
    auto* daily = Daily();
    if (daily == nullptr) return;
    // The run is the player's from here until its start button: a quit before that is undone on
    // the next launch.
    daily->SetBuyDaily(true);
    // Must come before the fighter choice is shown, since that screen picks its title and icons
    // from the state already moved on.
    SetCurrentState(next);
    if (auto* manager = MANAGER()) {
        manager->ChooseGameMode(Game::Core::GameMode::DailyChallenger, Game::Data::DifficultType::Normal, -1);
    }
    if (auto* choose = popChooseFighter.get()) choose->Show();
    if (auto* popups = POPUP()) popups->Hide(PopupType::Home);
    Hide();
}

// The X2 run leaves X4 as the next offer, and the X4 run leaves None, which ends the sequence.
void PopupDailyChallenger::PlayX2() { PlayPaid(BounsType::X4); }
void PopupDailyChallenger::PlayX4() { PlayPaid(BounsType::None); }

// Enters the run the state points to without asking the store, so the purchase must already have
// succeeded. In the states Normal and None it does nothing.
void PopupDailyChallenger::AutoPlay() {
    switch (CurrentState()) {
        case BounsType::X2: PlayX2(); break;
        case BounsType::X4: PlayX4(); break;
        default: break;
    }
}

// ---- fighter / transformer choice --------------------------------------------------------------

PopupChooseFighterDailyChallenger* PopupChooseFighterDailyChallenger::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupChooseFighterDailyChallenger", parent, 27);
    auto* popup = screen.root->AddComponent<PopupChooseFighterDailyChallenger>();
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_start_with_fighter", {960.0f, 1180.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();
    // The dialog builds its own title, so it is looked up by path. If the path does not match,
    // locTitle stays empty and UpdateState skips the title.
    if (sky::Transform* title = panel->Find("Header/Title")) {
        popup->locTitle = title->gameObject()->GetComponent<sky::LocalizedText>();
    }
    for (int i = 0; i < 6; ++i) {
        // Counts up from the first value, so ItemType must keep six fighters and six transformers
        // in consecutive order.
        popup->fighterType.push_back(static_cast<ItemType>(static_cast<int>(ItemType::Fighter1) + i));
        popup->transformType.push_back(static_cast<ItemType>(static_cast<int>(ItemType::Transform1) + i));
    }
    auto* group = panel->gameObject()->AddComponent<Tovrin::Collection::BasicToggleGroup>();
    for (int i = 0; i < 6; ++i) {
        const sky::Vec2 size{260.0f, 260.0f};
        // Lays the slots out in two rows of three. Slot 0 lands at (-290, 280); slot 4 is column 1
        // of row 1 and lands at (0, -20).
        const sky::Vec2 at{(i % 3 - 1) * 290.0f, 280.0f - (i / 3) * 300.0f};
        sky::Button* button = ScreenKit::IconButton("BtnChoose" + std::to_string(i), panel, std::string(kArt) + "choice_slot",
                                                    size, at);
        sky::Image* ring = Picture("Chosen", button->transform(), std::string(kArt) + "choice_ring", size, {},
                                   UiStyle::kGold);
        ring->gameObject()->SetActive(false);
        sky::Image* icon = Picture("Icon", button->transform(), "", {200.0f, 200.0f}, {}, sky::Color::White());
        popup->chooseIcons.emplace_back(icon);
        auto* toggle = button->gameObject()->AddComponent<Tovrin::Collection::BasicToggle>();
        toggle->SetGroup(group);
        sky::Ref<sky::GameObject> ringRef(ring->gameObject());
        sky::Ref<PopupChooseFighterDailyChallenger> ref(popup);
        // Turning a toggle on shows its ring and passes its index on as the start fighter. The
        // ring of the toggle that goes off is hidden by its own onDeactive listener.
        toggle->onAcitve.AddListener(popup, [ref, ringRef, i] {
            if (auto* r = ringRef.get()) r->SetActive(true);
            if (auto* p = ref.get()) p->_OnClick_ChangeFighter(i);
        });
        toggle->onDeactive.AddListener(popup, [ringRef] {
            if (auto* r = ringRef.get()) r->SetActive(false);
        });
        sky::Ref<Tovrin::Collection::BasicToggle> toggleRef(toggle);
        button->onClick().AddListener(popup, [toggleRef] {
            if (auto* t = toggleRef.get()) t->_OnClick();
        });
        popup->btnChoses.emplace_back(toggle);
    }
    sky::Button* start = ScreenKit::LocButton("BtnStart", panel, "dc_btn_start", {560.0f, 150.0f}, {0.0f, -420.0f}, "green");
    start->onClick().AddListener(popup, [popup] { popup->_OnClick_Start(); });
    ScreenKit::FinishScreen(screen);
    return popup;
}

void PopupChooseFighterDailyChallenger::UpdateState() {
    const auto* daily = Daily();
    // The fallback is Normal, which matches neither branch below, so without a save the title and
    // icons stay as they are.
    const BounsType state = daily != nullptr ? daily->RaidState() : BounsType::Normal;
    const std::vector<ItemType>* icons = nullptr;
    // The state has already been moved on by PlayPaid: None means the X4 run is about to start,
    // which uses transformers, and X4 means the X2 run is, which uses fighters.
    if (state == BounsType::None) {
        if (auto* t = locTitle.get()) t->SetTerm("_start_with_transformer");
        icons = &transformType;
    } else if (state == BounsType::X4) {
        if (auto* t = locTitle.get()) t->SetTerm("_start_with_fighter");
        icons = &fighterType;
    }
    if (icons != nullptr) {
        for (size_t i = 0; i < chooseIcons.size(); ++i) {
            auto* image = chooseIcons[i].get();
            if (image == nullptr) continue;
            const bool has = i < icons->size();
            image->gameObject()->SetActive(has);
            if (has) image->SetSprite(ItemIcon((*icons)[i]));
        }
    }
    if (!btnChoses.empty()) {
        // Goes through the toggle's own click, so the default choice reaches the ring and the
        // start fighter id by the same listeners as a tap.
        if (auto* first = btnChoses.front().get()) first->_OnClick();
    }
}

void PopupChooseFighterDailyChallenger::_OnClick_ChangeFighter(int index) {
    if (auto* manager = MANAGER()) manager->SetStartFighterId(index);
    SoundWhenClick();
}

void PopupChooseFighterDailyChallenger::_OnClick_Start() {
    Hide();
    SoundWhenClick();
    // The bought run is being used now, so its pending mark is cleared before the game starts.
    // Left set, the run would still count as not begun on the next launch.
    if (auto* daily = Daily()) daily->SetBuyDaily(false);
    if (auto* manager = MANAGER()) manager->StartGame();
}

// ---- end screen --------------------------------------------------------------------------------

PopupEndDailyChallenger* PopupEndDailyChallenger::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupEndDailyChallenger", parent, 55);
    auto* popup = screen.root->AddComponent<PopupEndDailyChallenger>();
    popup->type = PopupType::EndDailyChallenger;
    sky::Transform* content = screen.content->transform();
    sky::Color dim = UiStyle::kInk;
    dim.a = 0.82f;
    sky::Image* shade = sky::UiBuilder::CreateImage("Dim", content, dim, {0.0f, 0.0f});
    // The shade is created with no size of its own and takes its parent's. It catches taps so that
    // they do not reach what lies underneath.
    shade->rectTransform()->StretchToParent();
    shade->SetRaycastTarget(true);

    popup->sprBgWin = UiStyle::OptionalSprite(std::string(kArt) + "end_win");
    popup->sprBgLose = UiStyle::OptionalSprite(std::string(kArt) + "end_lose");
    popup->sprNoCard = UiStyle::OptionalSprite(std::string(kArt) + "no_card");
    sky::Image* bg = sky::UiBuilder::CreateImage("Background", content, UiStyle::kSteel, {980.0f, 1420.0f}, {0.0f, 0.0f});
    bg->SetRaycastTarget(true);
    popup->imgBG = bg;
    sky::Transform* panel = bg->transform();

    popup->locTitle = ScreenKit::Localize(
        UiStyle::CreateTitle("Title", panel, "", 96, {800.0f, 130.0f}, {0.0f, 590.0f}, sky::Color::White()), "victory", true);
    sky::Image* card = Picture("RandomCard", panel, std::string(kArt) + "card_burst", {420.0f, 420.0f}, {0.0f, 330.0f},
                               UiStyle::kGold);
    popup->objRandomCard = card->gameObject();
    popup->locDescriptionUp = Line("DescriptionUp", panel, 46, {860.0f, 110.0f}, {0.0f, 100.0f}, UiStyle::kGoldLight);

    // This order must match the gifts list built in UpdateState, which also treats index 2 as the
    // card cell on a defeat.
    const char* names[3] = {"Coin", "Gem", "Card"};
    for (int i = 0; i < 3; ++i) {
        popup->rewards.emplace_back(RewardCell(std::string("Reward") + names[i], panel, {(i - 1) * 270.0f, -110.0f}));
    }
    popup->locDescriptionDown = Line("DescriptionDown", panel, 40, {860.0f, 100.0f}, {0.0f, -310.0f}, sky::Color::White());
    popup->locBooster = Line("Booster", panel, 38, {860.0f, 70.0f}, {0.0f, -390.0f}, UiStyle::kGold);

    sky::Button* iap = ScreenKit::LocButton("BtnIap", panel, "dc_btn_take", {520.0f, 140.0f}, {-140.0f, -550.0f}, "orange");
    iap->onClick().AddListener(popup, [popup] { popup->_OnClick_Play(); });
    popup->btnIap = iap;
    sky::Button* home = ScreenKit::IconButton("BtnHome", panel, "Sprites/UI/button_home", {150.0f, 150.0f}, {300.0f, -550.0f});
    home->onClick().AddListener(popup, [popup] { popup->_OnClick_Home(); });
    ScreenKit::FinishScreen(screen);
    return popup;
}

// Shows the result of the finished run and the offer of the next one. The rewards use the tier
// stepped back by Played, while the button and lower lines use the saved state as it stands.
void PopupEndDailyChallenger::UpdateState() {
    const auto* daily = Daily();
    const BounsType state = daily != nullptr ? daily->RaidState() : BounsType::None;
    const BounsType tier = Played(state);
    const Game::Data::DC_Items row = DailyRewardRow(tier);
    // The card is drawn once per run, so the card shown is the card paid.
    if (!m_cardDrawn) {
        if (const auto* data = Data(); data != nullptr && !data->dropRate.data.empty()) m_card = data->GetRandomCard();
        m_cardDrawn = true;
    }
    // Built once for both the cells and the payout, so the amounts shown are the amounts passed to
    // EarnGifts.
    gifts = {{ItemType::Coin, row.Coin}, {ItemType::Gem, row.Gem}, {m_card, row.Card}};

    for (size_t i = 0; i < rewards.size() && i < 3; ++i) {
        auto* w = rewards[i].get();
        if (w == nullptr) continue;
        w->Inito(gifts[i]);
        w->SetBouns(tier);
    }
    auto* manager = MANAGER();
    const bool win = manager != nullptr && manager->State() == Game::Core::GameState::Win;
    if (auto* title = locTitle.get()) title->SetTerm(win ? "victory" : "defeat");
    if (auto* bg = imgBG.get()) {
        // When the sprite for this result is missing, the background is tinted instead: steel for
        // a win, ink for a defeat.
        const auto& sprite = win ? sprBgWin : sprBgLose;
        if (sprite) {
            bg->SetSprite(sprite);
            bg->SetColor(sky::Color::White());
        } else {
            bg->SetColor(win ? UiStyle::kSteel : UiStyle::kInk);
        }
    }
    SetActive(objRandomCard, win);
    if (win) {
        SetTerm(locDescriptionUp, TermOf(&Game::Data::DailyChallengerData::TermWin));
        if (auto* loc = locDescriptionUp.get()) {
            // Puts the boss name into the VALUE parameter of the winning line, or an empty name
            // when the boss table or the manager is missing.
            const auto* bosses = Game::Data::BossData::Asset.Value();
            loc->SetParameter("VALUE", bosses != nullptr && manager != nullptr ? bosses->CurrentBossName(manager->BossID())
                                                                               : std::string());
        }
        for (auto& ref : rewards) {
            if (auto* w = ref.get()) w->SetValueStyle(Tovrin::Collection::ValueStyle::Plus);
        }
        // However often the screen redraws, one run pays once.
        if (!m_paid) {
            // Set before the call, so that a redraw set off while the gifts are being earned would
            // already find the run paid.
            m_paid = true;
            if (auto* save = SAVE()) save->EarnGifts(gifts, false);
        }
    } else {
        SetTerm(locDescriptionUp, TermOf(&Game::Data::DailyChallengerData::TermLose));
        if (rewards.size() > 2) {
            // On a defeat the card cell shows the no-card picture in place of the drawn card. The
            // cell is left alone if that art is missing.
            if (auto* w = rewards[2].get(); w != nullptr && sprNoCard) w->SetSprite(sprNoCard);
        }
    }

    switch (state) {
        case BounsType::None:
            SetActive(btnIap, false);
            SetTerm(locDescriptionDown, "come_back_tomorrow");
            SetTerm(locBooster, "", false);
            break;
        case BounsType::X2:
            SetActive(btnIap, true);
            SetTerm(locDescriptionDown, TermOf(&Game::Data::DailyChallengerData::TermPlayX2));
            SetTerm(locBooster, TermOf(&Game::Data::DailyChallengerData::TermBounsX2));
            break;
        case BounsType::X4:
            SetActive(btnIap, true);
            SetTerm(locDescriptionDown, TermOf(&Game::Data::DailyChallengerData::TermPlayX4));
            SetTerm(locBooster, TermOf(&Game::Data::DailyChallengerData::TermBounsX4));
            break;
        // Normal changes nothing here: the offer button and the two lower lines keep what they
        // last showed.
        case BounsType::Normal: break;
    }
}

// Asks for the next run's product by the saved state, not by the tier just played. After the free
// run the state is X2, so the X2 offer is requested.
void PopupEndDailyChallenger::_OnClick_Play() {
    const auto* data = Data();
    const auto* daily = Daily();
    if (data == nullptr || daily == nullptr) return;
    sky::Ref<PopupEndDailyChallenger> ref(this);
    switch (daily->RaidState()) {
        case BounsType::X2:
            DailyOffers::Request(data->IapX2, [ref](bool ok) {
                if (auto* p = ref.get()) p->OnCompleted_BuyItemX2(ok);
            });
            break;
        case BounsType::X4:
            DailyOffers::Request(data->IapX4, [ref](bool ok) {
                if (auto* p = ref.get()) p->OnCompleted_BuyItemX4(ok);
            });
            break;
        default: break;
    }
}

// Hands over to the manager without moving the raid state, so AutoPlay can still tell from X2 or
// X4 which run was bought. PlayPaid moves the state later. A failed purchase leaves this screen as
// it is.
void PopupEndDailyChallenger::OnCompleted_BuyItemX2(bool isSuccess) {
    if (!isSuccess) return;
    if (auto* manager = MANAGER()) manager->DailyChallenger();
}

void PopupEndDailyChallenger::OnCompleted_BuyItemX4(bool isSuccess) {
    if (!isSuccess) return;
    if (auto* manager = MANAGER()) manager->DailyChallenger();
}

void PopupEndDailyChallenger::_OnClick_Home() {
    SoundWhenClick();
    if (auto* manager = MANAGER()) {
        manager->SetBackHome(Game::Core::BackHomeType::None);
        manager->OnBackHome();
    }
}

}  // namespace Game::UI::Popup
