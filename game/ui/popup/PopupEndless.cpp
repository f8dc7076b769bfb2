/*
 * Runs the menus of the endless mode: the lobby, the two purchase dialogs, the choice between a
 * fresh run and a sweep, and the reward table. Play leads from the lobby to the choice, by way of
 * the ticket dialog when there is neither a free turn nor a ticket. Nothing is paid on that way:
 * PlayEndless takes the turn just before the run starts. The dialogs share the EndlessSave, whose
 * counters they read afresh, and hand control on through callbacks that test whether their popup
 * still exists.
 */
#include "game/ui/popup/PopupEndless.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/collection/RVDebug.h"
#include "game/core/GameMode.h"
#include "game/core/MGameManager.h"
#include "game/data/CurrencyType.h"
#include "game/data/DifficultType.h"
#include "game/data/EndlessBonusData.h"
#include "game/data/EndlessData.h"
#include "game/data/EndlessRewardData.h"
#include "game/devtools/HackMode.h"
#include "game/save/EndlessSave.h"
#include "game/save/PlayerSave.h"
#include "game/save/TimeSystem.h"
#include "game/services/QZ_Control.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"
#include "game/ui/popup/PopupLeaderboard.h"
#include "game/ui/popup/PopupManager.h"

namespace Game::UI::Popup {

using Game::Save::EndlessSave;
using Tovrin::Collection::TimeSystem;

namespace {

std::string Tr(const std::string& term) { return sky::Localization::Get().Translate(term); }

// With hack mode on, the checks for tickets, turns and sweeps let the player through without
// stock.
bool Hack() { return Game::Hack::HackMode::Enable(); }

void SetShown(const sky::Ref<sky::Text>& text, bool on) {
    if (auto* t = text.get()) t->gameObject()->SetActive(on);
}
void SetText(const sky::Ref<sky::Text>& text, const std::string& value) {
    if (auto* t = text.get()) t->SetText(value);
}
void SetInteractable(const sky::Ref<sky::Button>& button, bool on) {
    if (auto* b = button.get()) b->SetInteractable(on);
}

// The line starts empty and may wrap. Its text is filled in later by a refresh or by a localized
// term.
sky::Text* Line(const std::string& name, sky::Transform* parent, int size, sky::Vec2 box, sky::Vec2 at,
                sky::Color colour = sky::Color::White()) {
    sky::Text* text = UiStyle::CreateTitle(name, parent, "", size, box, at, colour);
    text->SetWrap(true);
    return text;
}

// Icons are decoration and let taps pass, so one laid over a button or a scroll area doesn't block
// it.
sky::Image* Icon(const std::string& name, sky::Transform* parent, const std::string& sprite, sky::Vec2 size, sky::Vec2 at) {
    sky::Image* image = sky::UiBuilder::CreateImage(name, parent, sky::Color::White(), size, at);
    image->SetSprite(UiStyle::OptionalSprite(sprite));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// A term whose "{0}" and "{1}" take two numbers, as the record term does.
std::string Format2(const std::string& term, int a, int b) {
    return Game::Data::FillNumbered(Tr(term), {std::to_string(a), std::to_string(b)});
}

}  // namespace

// Null while there is no player save, so callers test the result before they use it.
EndlessSave* PopupEndless::ENDLESS() {
    auto* save = Game::Save::PlayerSave::Instance();
    return save != nullptr ? save->ENDLESS() : nullptr;
}

// Tells whether the planet and reward data can carry a run. The lobby uses it to dim its play
// button, and PlayEndless asks again before it takes a turn, so unusable data costs the player
// nothing. The save's own reward table goes before the shared one, the same choice
// ItemReward::Config makes.
bool PopupEndless::CanStartRun() {
    const Game::Data::EndlessData* planets = Game::Data::EndlessData::Checked();
    auto* save = Game::Save::PlayerSave::Instance();
    const Game::Data::EndlessRewardData* rewards =
        save != nullptr && save->endlessRewardData != nullptr ? save->endlessRewardData : Game::Data::EndlessRewardData::Checked();
    if (planets == nullptr || !planets->Problems().empty()) {
        RVDebug::LogError("PopupEndless: the endless planets cannot serve a run; no run starts");
        return false;
    }
    if (rewards == nullptr || !rewards->Problems().empty()) {
        RVDebug::LogError("PopupEndless: the endless reward table has empty lists; no run starts");
        return false;
    }
    return ENDLESS() != nullptr;
}

// ---- Lobby -------------------------------------------------------------------------------------

PopupEndless* PopupEndless::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupEndless", parent, 20);
    auto* popup = screen.root->AddComponent<PopupEndless>();
    popup->type = PopupType::Endless;
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_endless_mode", {960.0f, 1500.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();

    Icon("Planet", panel, "Sprites/UI/endless/planet", {300.0f, 300.0f}, {0.0f, 480.0f});
    popup->txtRecord = Line("Record", panel, 50, {860.0f, 80.0f}, {0.0f, 290.0f}, UiStyle::kGold);
    popup->txtTimeReset = Line("TimeReset", panel, 40, {860.0f, 60.0f}, {0.0f, 215.0f}, UiStyle::kGemLight);

    sky::Image* turns = UiStyle::CreatePanel("Turns", panel, {820.0f, 400.0f}, {0.0f, -40.0f}, UiStyle::kGemDeep);
    popup->txtFreeTurn = Line("FreeTurn", turns->transform(), 48, {760.0f, 80.0f}, {0.0f, 110.0f});
    popup->txtPaidTurn = Line("PaidTurn", turns->transform(), 48, {760.0f, 80.0f}, {0.0f, 20.0f});
    // Shares its space with the two turn lines above: it spans 65 ± 85, from 150 down to -20, just
    // what those two cover together. ConfigTxtTicket therefore shows either this line or those
    // two.
    popup->txtComeback = Line("Comeback", turns->transform(), 44, {760.0f, 170.0f}, {0.0f, 65.0f}, UiStyle::kGoldLight);
    ScreenKit::Localize(popup->txtComeback.get(), "endless_come_back");
    Icon("TicketIcon", turns->transform(), "Sprites/Icons/endless_ticket", {90.0f, 90.0f}, {-230.0f, -110.0f});
    popup->txtTicket = Line("Ticket", turns->transform(), 48, {500.0f, 80.0f}, {40.0f, -110.0f});

    sky::Button* play = ScreenKit::LocButton("BtnPlay", panel, "endless_play", {560.0f, 160.0f}, {0.0f, -350.0f}, "green");
    play->onClick().AddListener(popup, [popup] { popup->OnClickPlay(); });
    popup->btnPlay = play;
    sky::Button* table = ScreenKit::LocButton("BtnRewards", panel, "endless_rewards", {460.0f, 120.0f}, {0.0f, -540.0f},
                                              "orange");
    table->onClick().AddListener(popup, [popup] { popup->OnClickRewards(); });
    sky::Button* board = ScreenKit::IconButton("BtnLeaderboard", panel, "Sprites/UI/leaderboard/button", {170.0f, 170.0f},
                                               {330.0f, 500.0f});
    board->onClick().AddListener(popup, [popup] { popup->OnClickLeaderboard(); });
    sky::Text* boardLabel = ScreenKit::LocTitle("Label", board->transform(), "leaderboard_open", 34, {280.0f, 56.0f},
                                                {0.0f, -112.0f}, sky::Color::White(), true);
    // A long translation shrinks from 34 down to 20 to stay inside the label.
    boardLabel->SetBestFit(true, 20, 34);
    ScreenKit::FinishScreen(screen);
    return popup;
}

// The countdown's term is translated once and kept, as the clock is rewritten every second. The
// choice dialog is set up here so that no sweep mode is left on before its first use.
void PopupEndless::Start() {
    translatedTerm = Tr(timeTerm);
    if (auto* choose = popupEndlessChooseSweep.get()) choose->Init();
}

// Compares calendar dates and not elapsed time: a date stored at 23:59 is out of date two minutes
// later. A clock set back to an earlier day also counts as a change.
void PopupEndless::RenewIfNewDay() {
    EndlessSave* endless = ENDLESS();
    auto* save = SAVE();
    if (endless == nullptr || save == nullptr) return;
    if (TimeSystem::Now().Date() != save->PlayEndlessDate().Date()) endless->Reconfig();
}

// The renewal comes first, because the button and the texts below must show the counts of the new
// day.
void PopupEndless::UpdateState() {
    RenewIfNewDay();
    EndlessSave* endless = ENDLESS();
    SetInteractable(btnPlay, endless != nullptr && endless->IsPlayable() && CanStartRun());
    if (auto* popups = POPUP()) popups->TurnOnBackGround();
    if (endless != nullptr) {
        // The stored planet and wave count from 0, so planet 2 reads as 3. The wave runs on across
        // planets, and the remainder turns it into the wave within its planet: a wave index of
        // exactly WavePerPlanet reads as wave 1.
        SetText(txtRecord, Format2(recordTerm, endless->HighestPlanetAllTime() + 1,
                                   endless->HighestWaveAllTime() % EndlessSave::WavePerPlanet + 1));
    }
    ConfigTxtTicket();
    // A negative time gets past the one-second limit, so the clock is right at once when the lobby
    // opens.
    lastTimeUpdate = -1.0;
    UpdateCountdown();
}

void PopupEndless::ConfigTxtTicket() {
    EndlessSave* endless = ENDLESS();
    if (endless == nullptr) return;
    // The limits 3 and 7 are plain text in these two lines and don't follow the save's counts. A
    // change of either limit has to be made here as well.
    SetText(txtFreeTurn, Tr(freeAttempTerm) + "<color=#40FE3A>" + std::to_string(endless->FreeTurn()) + "/" + "3" + "</color>");
    SetText(txtPaidTurn, Tr(paidAttempTerm) + "<color=#40FE3A>" + std::to_string(endless->PaidTurn()) + "/" + "7" + "</color>");
    SetText(txtTicket, Tr(ticketTerm) + std::to_string(endless->Ticket()));
    // Tickets play no part here: without a paid turn a ticket can't start a run, so the player is
    // told to come back even with tickets in hand.
    const bool out = endless->FreeTurn() <= 0 && endless->PaidTurn() <= 0;
    SetShown(txtComeback, out);
    SetShown(txtFreeTurn, !out);
    SetShown(txtPaidTurn, !out);
}

void PopupEndless::Update() {
    if (!IsShow()) return;
    UpdateCountdown();
}

void PopupEndless::UpdateCountdown() {
    const double now = sky::Time::time();
    // Lets the clock be rewritten at most once a second. After an update at 10.0 a call at 10.5
    // returns and one at 11.0 goes on.
    if (lastTimeUpdate >= 0.0 && now - lastTimeUpdate < 1.0) return;
    lastTimeUpdate = now;
    auto* save = SAVE();
    if (save == nullptr) return;
    if (TimeSystem::Now().Date() != save->PlayEndlessDate().Date()) {
        // Midnight passed while the lobby is open: the new day's turns are there at once.
        RVDebug::Log("PopupEndless: a new day began; the endless turns are renewed");
        // The renewal has to bring PlayEndlessDate to today. UpdateState calls this method again,
        // and with the old date still in place the two would call each other without end.
        RenewIfNewDay();
        UpdateState();
        // UpdateState has already written the clock through its own call, so nothing is left to
        // do.
        return;
    }
    // Equals the midnight after the stored date minus the present time. At 21:30:15 on that date,
    // 02:29:45 remains.
    timeLeft = save->PlayEndlessDate().Date() - (TimeSystem::Now() - sky::TimeSpan::FromDays(1));
    char clock[32];
    std::snprintf(clock, sizeof(clock), "%02d:%02d:%02d", timeLeft.Hours(), timeLeft.Minutes(), timeLeft.Seconds());
    // Covers a lobby shown before Start has run, when the term is still empty.
    if (translatedTerm.empty()) translatedTerm = Tr(timeTerm);
    SetText(txtTimeReset, translatedTerm + clock);
}

// Decides which dialog comes next and spends nothing. One free turn or one ticket is enough to
// reach the choice, while the full test for a paid turn waits in PlayEndless.
void PopupEndless::OnClickPlay() {
    SoundWhenClick();
    EndlessSave* endless = ENDLESS();
    if (endless == nullptr || !CanStartRun()) return;
    if (endless->FreeTurn() > 0 || endless->Ticket() > 0 || Hack()) {
        if (auto* choose = popupEndlessChooseSweep.get()) choose->Show();
        return;
    }
    if (auto* buy = popupEndlessBuyTicket.get()) {
        sky::Ref<PopupEndless> self(this);
        // Runs after a ticket has been bought. The choice opens first, and the lobby's lines are
        // then rewritten with the counts as they stand by that time.
        buy->Show([self] {
            auto* lobby = self.get();
            if (lobby == nullptr) return;
            if (auto* choose = lobby->popupEndlessChooseSweep.get()) choose->Show();
            lobby->ConfigTxtTicket();
        });
    }
}

void PopupEndless::OnClickRewards() {
    SoundWhenClick();
    if (auto* table = popupRewardProcess.get()) table->Show();
}

void PopupEndless::OnClickLeaderboard() {
    SoundWhenClick();
    if (auto* board = popupLeaderboard.get()) board->Show();
}

// The campaign popup is shown before this one closes, so the player returns there from the lobby.
void PopupEndless::_OnClick_Close() {
    if (auto* popups = POPUP()) popups->Show(PopupType::Campaign);
    BasePopup::_OnClick_Close();
}

// ---- Buying a ticket or a sweep ----------------------------------------------------------------

namespace {

// Builds the layout that the ticket and sweep dialogs share. T must offer the texts, buttons and
// handlers of PopupEndlessBuy, and the differences in stock and limits come from the overrides
// generated below.
template <class T>
T* BuildBuy(sky::Transform* parent, const std::string& name, const std::string& title, const std::string& icon) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen(name, parent, 24);
    auto* popup = screen.root->AddComponent<T>();
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), title, {860.0f, 980.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();
    Icon("Icon", panel, icon, {220.0f, 220.0f}, {0.0f, 250.0f});
    popup->txtAdTurn = Line("AdTurn", panel, 40, {760.0f, 60.0f}, {0.0f, 80.0f}, UiStyle::kGemLight);
    sky::Button* ads = ScreenKit::LocButton("BtnAds", panel, "endless_get_by_ad", {600.0f, 140.0f}, {0.0f, -10.0f}, "orange");
    ads->onClick().AddListener(popup, [popup] { popup->OnClickWatchAd(); });
    popup->btnAds = ads;
    popup->txtGemTurn = Line("GemTurn", panel, 40, {760.0f, 60.0f}, {0.0f, -150.0f}, UiStyle::kGemLight);
    sky::Button* gems = ScreenKit::LocButton("BtnGems", panel, "endless_get_by_gem", {600.0f, 140.0f}, {0.0f, -240.0f}, "green");
    gems->onClick().AddListener(popup, [popup] { popup->OnClickSpendGem(); });
    popup->btnGems = gems;
    ScreenKit::FinishScreen(screen);
    return popup;
}

}  // namespace

PopupEndlessBuyTicket* PopupEndlessBuyTicket::Create(sky::Transform* parent) {
    return BuildBuy<PopupEndlessBuyTicket>(parent, "PopupEndlessBuyTicket", "endless_buy_ticket", "Sprites/Icons/endless_ticket");
}
PopupEndlessBuySweep* PopupEndlessBuySweep::Create(sky::Transform* parent) {
    return BuildBuy<PopupEndlessBuySweep>(parent, "PopupEndlessBuySweep", "endless_buy_sweep", "Sprites/Icons/endless_sweep");
}

// Replaces the continuation of the showing before, so one left behind by a dialog closed without a
// purchase can't run after a later one.
void PopupEndlessBuy::Show(std::function<void()> continuation) {
    BasePopup::Show();
    m_continuation = std::move(continuation);
}

// Shows the turns left against their maximum for both ways to pay, and dims the button of a way
// that is used up.
void PopupEndlessBuy::UpdateState() {
    SetText(txtAdTurn, Tr(turnTerm) + std::to_string(AdTurn()) + "/" + std::to_string(MaxAdTurn()));
    SetText(txtGemTurn, Tr(turnTerm) + std::to_string(GemTurn()) + "/" + std::to_string(MaxGemTurn()));
    SetInteractable(btnAds, AdTurn() > 0);
    SetInteractable(btnGems, GemTurn() > 0);
}

// The turn is checked before the ad and again after it, since the count may have changed in
// between. It is taken only for an ad watched to its end as reported by the callback, so a
// broken-off ad costs no turn.
void PopupEndlessBuy::OnClickWatchAd() {
    SoundWhenClick();
    if (AdTurn() <= 0) return;
    sky::Ref<PopupEndlessBuy> self(this);
    VMSDK::QZ_Control::ShowRewardAds(
        [self](bool watched) {
            auto* popup = self.get();
            if (popup == nullptr || !watched || popup->AdTurn() <= 0) return;
            popup->SpendAdTurn();
            popup->OnCompleteEarn();
        },
        "EarnEndlessTicketRw", 1);
}

void PopupEndlessBuy::OnClickSpendGem() {
    SoundWhenClick();
    auto* save = SAVE();
    if (save == nullptr || GemTurn() <= 0) return;
    // The turn and the stock change inside the success callback, so a spend that doesn't go
    // through leaves both as they were. One gem buys one piece of stock.
    sky::Ref<PopupEndlessBuy> self(this);
    // The spend itself opens the not-enough-gems dialog when the gem is missing.
    save->Currency_Spend(
        Game::Data::CurrencyType::Gem, 1,
        [self] {
            if (auto* popup = self.get()) {
                popup->SpendGemTurn();
                popup->OnCompleteEarn();
            }
        },
        nullptr, SpendReason());
}

// The order matters: the stock is added first because the continuation may spend it at once, and
// the dialog hides before the next one opens. The continuation runs from a local copy, so it may
// show this dialog again and replace m_continuation without destroying the function that is
// running.
void PopupEndlessBuy::OnCompleteEarn() {
    AddStock();
    std::function<void()> next = m_continuation;
    Hide();
    if (next) next();
}

// Writes the eight overrides of a purchase dialog from the names of its counters. With Ad given as
// TicketAdTurn, AdTurn reads TicketAdTurn() and SpendAdTurn calls SetTicketAdTurn with one less.
// Without a save the turns read 0, which dims both buttons, and the spending and adding do
// nothing.
#define SKY_BUY_COUNTS(Class, Ad, Gem, MaxAd, MaxGem, Stock)                                             \
    int Class::AdTurn() const { auto* e = PopupEndless::ENDLESS(); return e != nullptr ? e->Ad() : 0; }   \
    int Class::GemTurn() const { auto* e = PopupEndless::ENDLESS(); return e != nullptr ? e->Gem() : 0; } \
    int Class::MaxAdTurn() const { return EndlessSave::MaxAd; }                                          \
    int Class::MaxGemTurn() const { return EndlessSave::MaxGem; }                                        \
    void Class::SpendAdTurn() { if (auto* e = PopupEndless::ENDLESS()) e->Set##Ad(e->Ad() - 1); }        \
    void Class::SpendGemTurn() { if (auto* e = PopupEndless::ENDLESS()) e->Set##Gem(e->Gem() - 1); }     \
    void Class::AddStock() { if (auto* e = PopupEndless::ENDLESS()) e->Set##Stock(e->Stock() + 1); }

// Each dialog gets its own pair of turn counters, so buying tickets doesn't use up the turns for
// sweeps.
SKY_BUY_COUNTS(PopupEndlessBuyTicket, TicketAdTurn, TicketGemTurn, maxTicketAdTurn, maxTicketGemTurn, Ticket)
SKY_BUY_COUNTS(PopupEndlessBuySweep, SweepAdTurn, SweepGemTurn, maxSweepAdTurn, maxSweepGemTurn, Sweep)

#undef SKY_BUY_COUNTS

// ---- Fresh run or sweep ------------------------------------------------------------------------

PopupEndlessChooseSweep* PopupEndlessChooseSweep::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupEndlessChooseSweep", parent, 22);
    auto* popup = screen.root->AddComponent<PopupEndlessChooseSweep>();
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "endless_choose_start", {900.0f, 1100.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();
    // The three texts stay empty until UpdateState fills them, as they depend on the player's
    // record and stock.
    popup->txtInfoPlanet = Line("InfoPlanet", panel, 44, {800.0f, 140.0f}, {0.0f, 310.0f});
    popup->txtSweep = Line("Sweep", panel, 44, {800.0f, 70.0f}, {0.0f, 190.0f}, UiStyle::kGold);
    sky::Button* fresh = ScreenKit::LocButton("BtnPlayTicket", panel, "endless_play_from_start", {640.0f, 150.0f}, {0.0f, 50.0f},
                                              "green");
    fresh->onClick().AddListener(popup, [popup] { popup->OnClickPlayTicket(); });
    popup->txtStarting = Line("Starting", panel, 40, {800.0f, 130.0f}, {0.0f, -120.0f}, UiStyle::kGemLight);
    sky::Button* sweep = ScreenKit::LocButton("BtnPlaySweep", panel, "endless_play_sweep", {640.0f, 150.0f}, {0.0f, -280.0f},
                                              "orange");
    sweep->onClick().AddListener(popup, [popup] { popup->OnClickPlaySweep(); });
    ScreenKit::FinishScreen(screen);
    return popup;
}

// Runs once. A second call returns early and so can't switch off a sweep mode that was chosen in
// the meantime.
void PopupEndlessChooseSweep::Init() {
    if (isInited) return;
    if (EndlessSave* endless = PopupEndless::ENDLESS()) endless->IsSweepMode = false;
    isInited = true;
}

void PopupEndlessChooseSweep::UpdateState() {
    EndlessSave* endless = PopupEndless::ENDLESS();
    if (endless == nullptr) return;
    const int planets = endless->HighestPlanetAllTime();
    // There is no real choice when no sweep is held or can be bought, or when the record is below
    // 2, so a fresh run starts at once. With a record of 1 even a held sweep is passed over; with
    // a record of 2 and one sweep the dialog stays.
    if ((endless->Sweep() <= 0 && endless->SweepGemTurn() <= 0 && endless->SweepAdTurn() <= 0) || planets < 2) {
        OnClickPlayTicket();
        return;
    }
    SetText(txtSweep, Tr(sweepTicketTerm) + ": " + std::to_string(endless->Sweep()));
    // The record counts from 0 and is shown one higher, while the sweep starts one planet before
    // it. A stored 4 reads as highest planet 5 and starting planet 4.
    SetText(txtInfoPlanet, Tr(highestPlanetTerm) + std::to_string(planets + 1) + "\n" + Tr(currentPlanetTerm) +
                               std::to_string(planets));
    SetText(txtStarting, Tr(startPlanetTerm) + std::to_string(planets) + "\n1 " + Tr(sweepTicketTerm));
}

// Also called by UpdateState without a tap, which is why no click sound is played here. The wave
// and the sweep mode are reset before PlayEndless, so nothing of an earlier sweep carries over
// into a fresh run.
void PopupEndlessChooseSweep::OnClickPlayTicket() {
    EndlessSave* endless = PopupEndless::ENDLESS();
    if (endless == nullptr) return;
    endless->SetHighestWaveCurrentPlay(0);
    endless->IsSweepMode = false;
    // A run nothing can pay for leaves no empty choice on screen.
    if (!PlayEndless()) Hide();
}

// A sweep run costs a sweep and also a turn. StartSweepRun may refuse before anything is taken;
// after that the sweep goes first and PlayEndless takes the turn.
void PopupEndlessChooseSweep::OnClickPlaySweep() {
    SoundWhenClick();
    EndlessSave* endless = PopupEndless::ENDLESS();
    if (endless == nullptr) return;
    if (endless->Sweep() > 0 || Hack()) {
        if (!endless->StartSweepRun()) return;
        // In hack mode the branch can be reached with no sweep, and this test keeps the count from
        // falling below 0.
        if (endless->Sweep() > 0) endless->SetSweep(endless->Sweep() - 1);
        if (!PlayEndless()) {
            // Nothing paid for the run: the sweep goes back.
            endless->SetSweep(endless->Sweep() + 1);
            endless->IsSweepMode = false;
        }
        return;
    }
    if (auto* buy = popupEndlessBuySweep.get()) {
        sky::Ref<PopupEndlessChooseSweep> self(this);
        // After the purchase the same handler runs again and now finds the new sweep, so it takes
        // the branch above. Closing the dialog without buying starts nothing.
        buy->Show([self] {
            if (auto* choose = self.get()) choose->OnClickPlaySweep();
        });
    }
}

// Takes the price and starts the run, or returns false with nothing taken. A free turn goes first:
// with 1 free turn and 2 tickets, the tickets stay at 2. After that a run needs both a ticket and
// a paid turn, so 2 tickets with 0 paid turns are refused. Callers use the result to hide the
// dialog or to give a sweep back.
bool PopupEndlessChooseSweep::PlayEndless() {
    EndlessSave* endless = PopupEndless::ENDLESS();
    if (endless == nullptr || !PopupEndless::CanStartRun()) return false;
    if (endless->FreeTurn() > 0) {
        endless->SetFreeTurn(endless->FreeTurn() - 1);
    } else if (endless->Ticket() > 0 && endless->PaidTurn() > 0) {
        endless->SetTicket(endless->Ticket() - 1);
        endless->SetPaidTurn(endless->PaidTurn() - 1);
    } else if (!Hack()) {
        RVDebug::LogWarning("PopupEndlessChooseSweep: no free turn and no ticket with a paid turn; the run does not start");
        return false;
    }
    // The new run is set up after the payment and before the manager changes to the endless mode.
    endless->PlayNewGame();
    ++m_runs;
    if (auto* manager = MANAGER()) {
        manager->ChooseGameMode(Game::Core::GameMode::Endless, Game::Data::DifficultType::Normal, -1);
    }
    return true;
}

// ---- Reward table ------------------------------------------------------------------------------

void ItemReward::Config(int idItem) {
    // Rows count from 0 and planets from 1, so row 0 asks for the reward of planet 1.
    const int planet = idItem + 1;
    auto* save = Game::Save::PlayerSave::Instance();
    const Game::Data::EndlessRewardData* rewards =
        save != nullptr && save->endlessRewardData != nullptr ? save->endlessRewardData : Game::Data::EndlessRewardData::Checked();
    const auto* currency = rewards != nullptr ? rewards->GetPassPlanetRwCurrency(planet) : nullptr;
    // A planet without a currency entry shows +0 for both, so the row keeps its layout.
    SetText(txtCoin, "+" + std::to_string(currency != nullptr ? currency->coins : 0));
    SetText(txtGem, "+" + std::to_string(currency != nullptr ? currency->gems : 0));
    const auto* pieces = rewards != nullptr ? rewards->GetPassPlanetRwTfPiece(planet) : nullptr;
    // Each slot stands for one fixed piece and is lit when the planet's list names it. A piece
    // listed twice still lights a single slot, and without a list all slots go dark.
    for (ImgTfPieceData& slot : imgTfPieces) {
        bool on = false;
        if (pieces != nullptr) {
            for (Game::Save::TfPiece p : pieces->tfName) on = on || p == slot.tfName;
        }
        if (auto* obj = slot.imgPiece.get()) obj->SetActive(on);
    }
    SetText(txtPlanet, Tr(planetTerm) + " " + std::to_string(planet));
    EndlessSave* endless = PopupEndless::ENDLESS();
    // The record is the count of planets passed: with a record of 2, rows 0 and 1 are complete and
    // row 2, planet 3, is not.
    const bool complete = endless != nullptr && idItem < endless->HighestPlanetAllTime();
    if (auto* mark = imgComplete.get()) mark->SetActive(complete);
    SetText(txtStatus, Tr(complete ? completeTerm : incompleteTerm));
    // White is set explicitly as well, so a row configured a second time doesn't keep the green of
    // before.
    if (auto* status = txtStatus.get()) status->SetColor(complete ? sky::Color{0.0f, 1.0f, 0.0f, 1.0f} : sky::Color::White());
}

namespace {

// The distance from one row to the next. The panel itself is 16 lower, which leaves a gap between
// rows, and Init derives the height of the scroll content from the same value.
constexpr float kRowHeight = 190.0f;

ItemReward* BuildRewardRow(sky::Transform* parent, int index) {
    sky::Image* bg = UiStyle::CreatePanel("Row" + std::to_string(index), parent, {860.0f, kRowHeight - 16.0f}, {},
                                          index % 2 == 0 ? UiStyle::kGemDeep : UiStyle::kSteel);
    auto* rect = bg->rectTransform();
    // Anchored and pivoted at the top centre, so a row's position counts down from the upper edge
    // of the content and doesn't shift when Init changes the height.
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    // Row 0 starts at -8, row 1 at -198 and row 2 at -388.
    rect->SetAnchoredPosition({0.0f, -kRowHeight * static_cast<float>(index) - 8.0f});
    auto* row = bg->gameObject()->AddComponent<ItemReward>();
    sky::Transform* t = bg->transform();
    row->txtPlanet = Line("Planet", t, 40, {260.0f, 60.0f}, {-280.0f, 40.0f}, UiStyle::kGold);
    row->txtStatus = Line("Status", t, 32, {240.0f, 50.0f}, {-230.0f, -35.0f});
    row->imgComplete = Icon("Complete", t, "Sprites/UI/endless/done", {56.0f, 56.0f}, {-385.0f, -35.0f})->gameObject();
    Icon("CoinIcon", t, "Sprites/Icons/coin", {56.0f, 56.0f}, {-90.0f, 40.0f});
    row->txtCoin = Line("Coin", t, 36, {180.0f, 56.0f}, {30.0f, 40.0f}, UiStyle::kGoldLight);
    Icon("GemIcon", t, "Sprites/Icons/gem", {56.0f, 56.0f}, {-90.0f, -35.0f});
    row->txtGem = Line("Gem", t, 36, {180.0f, 56.0f}, {30.0f, -35.0f}, UiStyle::kGemLight);
    // The loop turns its counter into the piece, so the enum must run from 0 without gaps. Four
    // icons fit on a line: pieces 0 to 3 stand at x 180 to 366 on the upper one, and piece 4
    // starts again at 180 on the lower. Sprite names count from 1, so piece 0 uses
    // transform_card_1.
    for (int k = 0; k < Game::Save::kTfPieceCount; ++k) {
        ImgTfPieceData slot;
        slot.tfName = static_cast<Game::Save::TfPiece>(k);
        const float x = 180.0f + static_cast<float>(k % 4) * 62.0f;
        const float y = k < 4 ? 40.0f : -35.0f;
        slot.imgPiece = Icon("Piece" + std::to_string(k), t, "Sprites/Icons/transform_card_" + std::to_string(k + 1),
                             {58.0f, 58.0f}, {x, y})->gameObject();
        row->imgTfPieces.push_back(slot);
    }
    return row;
}

}  // namespace

PopupRewardProcess* PopupRewardProcess::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupRewardProcess", parent, 23);
    auto* popup = screen.root->AddComponent<PopupRewardProcess>();
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "endless_rewards", {960.0f, 1600.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::ScrollRect* scroll = sky::UiBuilder::CreateScrollView("Rows", dialog.panel->transform(), {900.0f, 1380.0f},
                                                               {0.0f, -60.0f}, true);
    // This row is a model that is never configured. It serves Init as the way to the scroll
    // content, where the real rows are built.
    popup->prefReward = BuildRewardRow(scroll->content()->transform(), 0);
    ScreenKit::FinishScreen(screen);
    return popup;
}

void PopupRewardProcess::Init() {
    ItemReward* model = prefReward.get();
    if (model == nullptr) {
        // Marked as set up even without a model; the table then stays empty.
        isInited = true;
        return;
    }
    // The real rows go under the model's own parent, the scroll content, so they scroll together.
    sky::Transform* parent = model->transform()->parent();
    rewards.clear();
    for (int i = 0; i < kRows; ++i) rewards.emplace_back(BuildRewardRow(parent, i));
    // The height must be set by hand to let the list scroll to its end. For n rows the last panel
    // ends at 190n - 8 and the content at 190n + 16, which leaves 24 free at the bottom.
    if (auto* content = parent->GetComponent<sky::RectTransform>()) content->SetSizeDelta({900.0f, kRowHeight * kRows + 16.0f});
    for (size_t i = 0; i < rewards.size(); ++i) rewards[i].get()->Config(static_cast<int>(i));
    // The model lies in the same place as the real row 0 and would overlap it if it stayed
    // visible.
    model->gameObject()->SetActive(false);
    isInited = true;
}

}  // namespace Game::UI::Popup
