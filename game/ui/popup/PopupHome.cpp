/*
 * Builds the home menu from code and keeps it current. Create() lays out the buttons, badges,
 * showcase image and level ribbon, and stores references to the parts that change later.
 * UpdateState() is the refresh path: it sets badges and conditional buttons from save and asset
 * data, writes the level number, picks a fighter picture and then restarts the start-up chain.
 * That chain is a coroutine which offers one popup at a time and waits for it to close before
 * going on. Clicks mostly pass through Go(), which checks that the target exists before home is
 * hidden.
 */
#include "game/ui/popup/PopupHome.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/collection/RVDebug.h"
#include "game/core/MGameManager.h"
#include "game/core/QuestControl.h"
#include "game/data/FighterData.h"
#include "game/data/MoreGiftData.h"
#include "game/data/VipData.h"
#include "game/save/DailySave.h"
#include "game/save/PlayerSave.h"
#include "game/ui/ButtonMoreGame.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/TitleCurrency.h"
#include "game/ui/UiStyle.h"
#include "game/ui/popup/PopupManager.h"

namespace Game::UI::Popup {

namespace {

constexpr sky::Vec2 kSideButton{150.0f, 150.0f};

// A round menu button with its name under it; answers the button.
sky::Button* MenuButton(sky::Transform* parent, const std::string& name, const std::string& sprite,
                        const std::string& term, sky::Vec2 position) {
    // The slot is larger than the button, 190 by 210 against 150 by 150. The button sits 22 above
    // the slot's centre and the label 83 below it (half of 150, plus 8), so both belong to one
    // parent.
    sky::RectTransform* slot = sky::UiBuilder::CreateRect(name, parent, {kSideButton.x + 40.0f, kSideButton.y + 60.0f},
                                                          position);
    sky::Button* button = ScreenKit::IconButton("Button", slot->transform(), sprite, kSideButton, {0.0f, 22.0f});
    ScreenKit::LocTitle("Label", slot->transform(), term, 30, {kSideButton.x + 90.0f, 46.0f},
                        {0.0f, -kSideButton.y * 0.5f - 8.0f}, sky::Color::White());
    // The caller gets the inner button, so moving or hiding the whole entry, label included, has
    // to go through the button's parent.
    return button;
}

// Pins a rectangle laid out on the 1920-high design to the top or the bottom edge, so a taller
// screen opens up the middle rather than the edges.
void Pin(sky::Transform* t, bool top) {
    // The sum below expects an offset measured from the centre of the parent, so this may run only
    // once on a rectangle; a second call would shift it by another 960.
    auto* rect = t->gameObject()->GetComponent<sky::RectTransform>();
    const sky::Vec2 at = rect->anchoredPosition();
    rect->SetAnchors({0.5f, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f});
    // 960 is half of the 1920 design height. A centre offset of 700 becomes 260 below the top
    // edge, and -640 becomes 320 above the bottom edge.
    rect->SetAnchoredPosition({at.x, top ? at.y - 960.0f : at.y + 960.0f});
}

// An empty reference is passed over, so the refresh methods can run when a badge or button was not
// built.
void SetShown(sky::Ref<sky::GameObject>& ref, bool shown) {
    if (sky::GameObject* obj = ref.get()) obj->SetActive(shown);
}

}  // namespace

PopupHome* PopupHome::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupHome", parent, 5);
    auto* popup = screen.root->AddComponent<PopupHome>();
    popup->type = PopupType::Home;
    sky::Transform* root = screen.content->transform();

    popup->title = TitleCurrency::Create(root);
    Pin(UiStyle::CreateLogo(root, {0.0f, 520.0f}, 700.0f)->transform(), true);

    // The showcase fighter floats in the middle of the screen.
    sky::Image* fighter = sky::UiBuilder::CreateImage("Fighter", root, sky::Color::White(), {400.0f, 400.0f},
                                                      {0.0f, 40.0f});
    fighter->SetPreserveAspect(true);
    fighter->SetRaycastTarget(false);
    popup->imgFighter = fighter;

    // Left column: the player's own things; right column: the shops and wheels.
    struct Entry {
        const char* name;
        const char* sprite;
        const char* term;
        void (PopupHome::*handler)();
        // Points at the popup's own field that is to receive the badge object; null means the
        // entry has no badge.
        sky::Ref<sky::GameObject>* badge;
    };
    const Entry left[] = {
        {"BtnSetting", "Sprites/UI/button_settings", "_setting", &PopupHome::_OnClick_Setting, nullptr},
        {"BtnInventory", "Sprites/UI/button_inventory", "_inventory", &PopupHome::_OnClick_Inventory, nullptr},
        {"BtnFree", "Sprites/UI/button_free", "_free", &PopupHome::_OnClick_Free, nullptr},
        {"BtnDailyGift", "Sprites/UI/button_daily_gift", "_daily_gift", &PopupHome::_OnClick_DailyGift,
         &popup->notifDailyGift},
        {"BtnMoreGift", "Sprites/UI/button_more_gifts", "_more_gifts", &PopupHome::_OnCLick_MoreGift,
         &popup->notifMoreGift},
        {"BtnTask", "Sprites/UI/button_task", "_task", &PopupHome::_OnClick_Task, &popup->notifTask},
    };
    const Entry right[] = {
        {"BtnShop", "Sprites/UI/button_shop", "_shop", &PopupHome::_OnClick_Shop, nullptr},
        {"BtnVip", "Sprites/Icons/vip_1", "_vip", &PopupHome::_OnClick_Vip, &popup->notifVip},
        {"BtnSpin", "Sprites/UI/button_spin", "_spin", &PopupHome::_OnClick_Spin, &popup->notifSpin},
        {"BtnLuckyBox", "Sprites/Icons/box_epic", "_lucky_box", &PopupHome::_OnClick_LuckyBox, &popup->notifLuckyBox},
        {"BtnMonthly", "Sprites/UI/button_monthly", "_monthly_pass", &PopupHome::_OnClick_MonthlyPass, nullptr},
        {"BtnRaid", "Sprites/UI/button_raid", "_daily_challenge", &PopupHome::_OnClick_RaidBoss, nullptr},
    };
    auto place = [&](const Entry& e, float x, float y) {
        sky::Button* b = MenuButton(root, e.name, e.sprite, e.term, {x, y});
        // Copied out of the entry because the listener outlives it: the tables are local to
        // Create() and the offer entry is only a temporary.
        auto handler = e.handler;
        b->onClick().AddListener(popup, [popup, handler] { (popup->*handler)(); });
        if (e.badge != nullptr) *e.badge = ScreenKit::Badge(b->transform(), kSideButton);
        // The slot rather than the button is pinned and returned, so that switching it off also
        // removes the label.
        sky::Transform* slot = b->transform()->parent();
        Pin(slot, true);
        return slot->gameObject();
    };
    // Rows go down from 700 in steps of 210, so the sixth stands at -350. The loops count to six,
    // so a table that changes length needs its loop changed as well.
    for (int i = 0; i < 6; ++i) place(left[i], -420.0f, 700.0f - 210.0f * i);
    for (int i = 0; i < 6; ++i) {
        sky::GameObject* slot = place(right[i], 420.0f, 700.0f - 210.0f * i);
        // These indexes follow the order of the table above: 4 is the monthly pass and 5 the raid.
        // Reordering the entries without changing them would make CheckButton() switch the wrong
        // buttons.
        if (i == 4) popup->btnMonthly = slot;
        if (i == 5) popup->btnRaid = slot;
    }
    // The pack offer sits under the logo while it runs.
    popup->btnOffer = place({"BtnOffer", "Sprites/Icons/pack_2", "_offer", &PopupHome::_OnClick_Offer, nullptr},
                            -250.0f, 300.0f);
    // The studio's other games, by the showcase fighter's side.
    Pin(Game::Ads::Auto::ButtonMoreGame::Create(root, kSideButton, {200.0f, -235.0f}, "_more_games")->transform(), true);

    // The bottom row: the hangar, Play and the transformer cards.
    sky::Button* play = ScreenKit::LocButton("BtnPlay", root, "_play", {560.0f, 200.0f}, {0.0f, -640.0f}, "green");
    play->onClick().AddListener(popup, [popup] { popup->_OnClick_Play(); });
    popup->btnPlay = play;
    Pin(play->transform(), false);
    sky::Button* hangar = MenuButton(root, "BtnFighter", "Sprites/Icons/fighter_1", "_fighter", {-400.0f, -640.0f});
    hangar->onClick().AddListener(popup, [popup] { popup->_OnClick_Fighter(); });
    popup->notifFighter = ScreenKit::Badge(hangar->transform(), kSideButton);
    // Pinned through the parent, as the side buttons are, so that the label moves with its button.
    // These two entries go to the bottom edge and therefore do not use the place helper.
    Pin(hangar->transform()->parent(), false);
    sky::Button* cards = MenuButton(root, "BtnTransformer", "Sprites/Icons/transform_card_1", "_transformer",
                                    {400.0f, -640.0f});
    cards->onClick().AddListener(popup, [popup] { popup->_OnClick_TransformerCard(); });
    popup->notifTransfrom = ScreenKit::Badge(cards->transform(), kSideButton);
    Pin(cards->transform()->parent(), false);
    // The campaign ribbon over Play names the level it leads to.
    sky::Image* ribbon = UiStyle::CreatePanel("LevelRibbon", root, {520.0f, 96.0f}, {0.0f, -440.0f}, UiStyle::kPurple);
    // UpdateState() finds this label by path, so the names LevelRibbon and Level must stay in step
    // with the string used there.
    ScreenKit::LocTitle("Level", ribbon->transform(), "_level_value", 54, {500.0f, 90.0f}, {0.0f, 0.0f},
                        sky::Color::White(), true);
    Pin(ribbon->transform(), false);

    ScreenKit::FinishScreen(screen);
    return popup;
}

int PopupHome::PlayLevel() const { return Game::Core::MGameManager::NextUnpassedLevel(); }

void PopupHome::Start() {
    // The backdrop runs behind every menu of the scene.
    if (auto* popups = POPUP()) popups->TurnOnBackGround();
}

// The chain is started last, after badges, buttons and labels have been brought up to date.
void PopupHome::UpdateState() {
    CheckNotfi();
    CheckButton();
    // If the path no longer matches, the label simply keeps its old text; nothing is logged.
    if (sky::Transform* level = transform()->Find("PopupHomeCanvas/Content/LevelRibbon/Level")) {
        if (auto* loc = level->gameObject()->GetComponent<sky::LocalizedText>()) {
            // PlayLevel() counts from 0 and the ribbon from 1, so level index 0 is written as 1.
            loc->SetParameter("VALUE", std::to_string(PlayLevel() + 1));
        }
    }
    if (auto* fighter = imgFighter.get()) {
        const auto* fighters = Game::Data::FighterData::Asset.Value();
        // Falls back to seven pictures when the fighter asset is missing or empty, so the random
        // range is not empty.
        const int count = fighters != nullptr && fighters->Count() > 0 ? fighters->Count() : 7;
        const int id = sky::Random::Gameplay().Range(0, count);
        // Sprite names are numbered from 1, so id 0 loads fighter_1.
        fighter->SetSprite(UiStyle::OptionalSprite("Sprites/Icons/fighter_" + std::to_string(id + 1)));
    }
    CheckShowOtherPopup();
}

// Each data source may be missing; the null test comes first in every condition, and a missing
// source turns its badge off.
void PopupHome::CheckNotfi() {
    const auto* save = SAVE();
    const auto* daily = save != nullptr ? save->DAILY() : nullptr;
    const auto* fighters = Game::Data::FighterData::Asset.Value();
    const auto* vip = Game::Data::VipData::Asset.Value();
    const auto* quests = Game::Core::QuestControl::Instance();
    const auto* moreGift = sky::Resources::Load<Game::Data::MoreGiftData>(Game::Data::MoreGiftData::kPath);
    SetShown(notifFighter, fighters != nullptr && fighters->IsAnyFighterCanUpgrade());
    SetShown(notifSpin, daily != nullptr && daily->SpineWheelTime() > 0);
    SetShown(notifVip, vip != nullptr && vip->IsCanUpgrade());
    SetShown(notifLuckyBox, save != nullptr && save->LuckyBox_HasAny());
    SetShown(notifTask, quests != nullptr && quests->IsAnyQuestDone());
    SetShown(notifMoreGift, moreGift != nullptr && daily != nullptr && !moreGift->ReachedLimited(daily->TotalAdsWatch()));
    // Lit only between the two claims: ClaimDaily() is true and ClaimDailyX2() is still false.
    // When ClaimDaily() is false, StartupChain() opens the gift popup itself.
    SetShown(notifDailyGift, daily != nullptr && daily->ClaimDaily() && !daily->ClaimDailyX2());
    SetShown(notifTransfrom, false);
}

void PopupHome::CheckButton() {
    const auto* save = SAVE();
    // The offer stays hidden until this preference holds exactly 1; an unset preference reads as
    // 0.
    const bool introduced = sky::PrefStore::Current().GetInt("FirstShowOffer", 0) == 1;
    // All three offers must be set before the button goes away. With no save this is false, so the
    // preference alone decides.
    const bool ownedAll = save != nullptr && save->StartOffer() && save->GreatOffer() && save->SuperOffer();
    SetShown(btnOffer, introduced && !ownedAll);
    // The raid button appears from a highest passed level of 4; a value of 3 still hides it.
    SetShown(btnRaid, save != nullptr && save->HighestLevelPassed() > 3);
    SetShown(btnMonthly, true);
}

// Lasts only until the next CheckButton(), which works the visibility out again from the
// preference and the save.
void PopupHome::TurnOffBtnOffer() { SetShown(btnOffer, false); }

void PopupHome::CheckShowOtherPopup() {
    // The old chain is stopped before the counter is reset, so it cannot go on counting or opening
    // popups beside the new one.
    StopRoutine("StartupChain");
    chainStep = 0;
    StartRoutine("StartupChain", StartupChain());
}

bool PopupHome::IsChainRunning() const {
    // Counts every routine running on this component, not the chain by name. Another routine
    // started here would also make this answer true.
    return RunningRoutineCount() > 0;
}

// Each step may open a popup and then waits while that type is showing; a step that opens nothing
// does not hold up the next. chainStep ends at 4 when both the pass and the gift were due, and at
// 2 when neither was.
sky::Routine PopupHome::StartupChain() {
    PopupManager* popups = POPUP();
    if (popups == nullptr) co_return;
    auto* save = SAVE();
    if (save != nullptr && save->HasMonthlyPass() && !save->IsClaimedMonthlyPass()) {
        ++chainStep;
        popups->Show(PopupType::MonthlyPass);
    }
    co_await sky::WaitWhile([popups] { return popups->IsShow(PopupType::MonthlyPass); });
    // The wait can span many frames, so the save is fetched again instead of relying on the
    // pointer taken before it.
    save = SAVE();
    const auto* daily = save != nullptr ? save->DAILY() : nullptr;
    if (daily != nullptr && !daily->ClaimDaily()) {
        ++chainStep;
        popups->Show(PopupType::DailyGift);
    }
    co_await sky::WaitWhile([popups] { return popups->IsShow(PopupType::DailyGift); });
    // From here the counter rises for the step itself, whether or not CheckShow() ends up opening
    // the popup.
    ++chainStep;
    popups->CheckShow(PopupType::DailyChallenger);
    co_await sky::WaitWhile([popups] { return popups->IsShow(PopupType::DailyChallenger); });
    ++chainStep;
    popups->CheckShow(PopupType::SaleFighter);
    co_await sky::WaitWhile([popups] { return popups->IsShow(PopupType::SaleFighter); });
    // This home screen carries no fighter-sale button; the sale screen is reached from its own popup.
}

void PopupHome::Update() {
    if (!IsShow()) return;
    // Unscaled time keeps the fighter floating when the game's time scale is slowed or set to
    // zero.
    m_time += sky::Time::unscaledDeltaTime();
    if (auto* fighter = imgFighter.get()) {
        // The base of 40 matches the height given in Create(). The picture swings between 22 and
        // 58, one full swing taking about 3.5 seconds (2π / 1.8).
        fighter->rectTransform()->SetAnchoredPositionY(40.0f + 18.0f * std::sin(m_time * 1.8f));
    }
}

void PopupHome::Go(PopupType target, bool hideHome) {
    SoundWhenClick();
    if (!ScreenKit::IsRegistered(target)) {
        RVDebug::LogWarning("PopupHome: this build has no screen " + std::to_string(static_cast<int>(target)) +
                     " yet; the button does nothing");
        return;
    }
    // Reached only for a registered target, so home is not hidden with nothing to replace it. With
    // hideHome false, home stays up behind the opened screen.
    if (hideHome) Hide();
    ScreenKit::Open(target);
}

void PopupHome::_OnClick_Play() { Go(PopupType::Campaign, true); }
void PopupHome::_OnClick_Setting() { Go(PopupType::Setting, false); }
void PopupHome::_OnClick_Free() { Go(PopupType::Free, true); }
void PopupHome::_OnClick_DailyGift() { Go(PopupType::DailyGift, true); }
void PopupHome::_OnClick_Inventory() { Go(PopupType::Inventory, false); }
void PopupHome::_OnClick_LuckyBox() { Go(PopupType::LuckyBox, true); }
void PopupHome::_OnCLick_MoreGift() { Go(PopupType::MoreGifts, true); }
void PopupHome::_OnClick_TransformerCard() { Go(PopupType::TransformCard, true); }
void PopupHome::_OnClick_RaidBoss() { Go(PopupType::DailyChallenger, false); }
void PopupHome::_OnClick_Vip() { Go(PopupType::Vip, false); }
void PopupHome::_OnClick_MonthlyPass() { Go(PopupType::MonthlyPass, false); }
void PopupHome::_OnClick_Offer() { Go(PopupType::Offer, false); }
void PopupHome::_OnClick_Shop() {
    // The shop has its own opening call and bypasses Go(), so the click sound is played here, and
    // neither the registration check nor the hiding of home applies.
    SoundWhenClick();
    ScreenKit::OpenShop(-1);
}
void PopupHome::_OnClick_Spin() { Go(PopupType::LuckyWheel, true); }
void PopupHome::_OnClick_Fighter() { Go(PopupType::Fighter, true); }
void PopupHome::_OnClick_Task() { Go(PopupType::Task, false); }

}  // namespace Game::UI::Popup
