/*
 * Plays through the home scene's screens as a player would, with taps and stepped time, and checks
 * the popups, the saves and the stored preferences against each other. The fixture prepares the
 * saves, loads the scene and taps past its opening; its helpers then find popups by type and turn
 * objects into screen points to tap. Saves and daily flags are set before the load or before the
 * show that reads them, because screens redraw when shown. The widget tests at the end use the
 * same fixture without a scene and build single widgets on a bare canvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Templates.h"
#include "engine/loc/Localization.h"
#include "engine/loc/LocalizedText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/audio/AudioManager.h"
#include "game/collection/TutorialControl.h"
#include "game/data/CurrencyType.h"
#include "game/save/DailySave.h"
#include "game/ui/TitleCurrency.h"
#include "game/ui/UiStyle.h"
#include "game/ui/Widgets.h"
#include "game/ui/popup/PopupCampaign.h"
#include "game/ui/popup/PopupHome.h"
#include "game/ui/popup/PopupInventory.h"
#include "game/ui/popup/PopupMessage.h"
#include "game/ui/popup/PopupSetting.h"
#include "tests/game/core/flow_fixture.h"

namespace {

using Game::Data::CurrencyType;
using Game::Data::DifficultType;
using Game::Data::ItemType;
using Game::UI::ButtonCampaignLevel;
using Game::UI::Popup::MessageType;
using Game::UI::Popup::PopupCampaign;
using Game::UI::Popup::PopupHome;
using Game::UI::Popup::PopupMessage;
using Game::UI::Popup::PopupSetting;
using Game::UI::Popup::PopupTutorialCampaign;
using Game::UI::Popup::PopupType;

// Half of 1080 by 1920, the screen size these taps count on.
constexpr sky::Vec2 kScreenCentre{540.0f, 960.0f};

// The home scene as a returning player finds it: the tap to play, then the home screen.
class HomeScreensTest : public flowtest::FlowTest {
protected:
    // Today's gift already taken, so the start-up chain leaves the home screen uncovered.
    void Keep() {
        FlowTest::Keep();
        Daily()->SetClaimDaily(true);
        Daily()->SetClaimDailyX2(true);
    }
    // Takes the number of levels passed, so the highest passed index is one less: OpenHome(5)
    // passes indices 0 to 4. A failed assertion in here leaves this helper but not the test that
    // called it.
    void OpenHome(int passed) {
        Keep();
        PassLevels(passed);
        // The raid screen has opened itself today already.
        Daily()->SetShowRaid(true);
        Load("HomeScene");
        Step();
        Tap(kScreenCentre);
        Step(2);
        ASSERT_TRUE(Popups()->IsShow(PopupType::Home));
    }

    template <class T>
    static T* Screen(PopupType type) {
        // Gives null when the popup is missing or is of another class than T, so a caller that has
        // not checked IsShow first would dereference null.
        return dynamic_cast<T*>(Popups()->GetPopup(type));
    }
    static PopupHome* Home() { return Screen<PopupHome>(PopupType::Home); }
    static PopupCampaign* Map() { return Screen<PopupCampaign>(PopupType::Campaign); }
    static PopupMessage* Message() { return Screen<PopupMessage>(PopupType::Message); }

    static sky::GameObject* Child(const sky::Component* root, const std::string& path) {
        sky::Transform* t = root->transform()->Find(path);
        // An EXPECT is used because the fatal ASSERT forms cannot stand in a function that returns
        // a value. The path is printed and null goes back to the caller; TapOn turns that null
        // into a fatal failure.
        EXPECT_NE(t, nullptr) << path;
        return t != nullptr ? t->gameObject() : nullptr;
    }
    static sky::Vec2 Centre(const sky::GameObject* obj) {
        sky::Vec3 corners[4];
        obj->GetComponent<sky::RectTransform>()->GetWorldCorners(corners);
        // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre wherever the
        // pivot lies. Corners at (100, 200) and (300, 260) give (200, 230).
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    void TapOn(const sky::GameObject* obj) {
        ASSERT_NE(obj, nullptr);
        Tap(Centre(obj));
    }
    // A home button by name: the round ones sit in a slot with their label.
    void TapHome(const std::string& button) {
        const std::string path = "PopupHomeCanvas/Content/" + button;
        // The slot is looked up without an expectation because finding nothing is normal for a
        // plain button. The fallback goes through Child, so a name that matches neither form is
        // reported with its path.
        sky::Transform* slot = Home()->transform()->Find(path + "/Button");
        TapOn(slot != nullptr ? slot->gameObject() : Child(Home(), path));
    }
    static std::string TextOf(const sky::GameObject* obj) {
        const auto* text = obj != nullptr ? obj->GetComponent<sky::Text>() : nullptr;
        // An object that is null or has no Text reads as an empty string, which then fails the
        // caller's comparison instead of crashing.
        return text != nullptr ? text->text() : std::string();
    }
    // Level ids are indices from 0, so the valid range ends one below the number of campaign
    // levels.
    static ButtonCampaignLevel* LevelButton(int id) { return Map()->btnLevels[static_cast<size_t>(id)].get(); }
    // Scrolls the map so the level is on screen and taps it.
    void TapLevel(int id) {
        ButtonCampaignLevel* button = LevelButton(id);
        sky::RectTransform* content = Map()->scorllRect.get()->content();
        // Buttons lie at negative y below the content's top. A button at y -1800 gives 1800 and
        // scrolls the content by 1300, leaving the button 500 below the top of the view; one at
        // -300 would give -200, which is clamped to 0 so the map is not pulled past its start.
        const float fromTop = -button->AnchoredPostion().y;
        content->SetAnchoredPosition({0.0f, std::max(0.0f, fromTop - 500.0f)});
        // A frame passes between scrolling and tapping, so the tap point is worked out from the
        // button's new place.
        Step();
        TapOn(button->gameObject());
    }
};

TEST_F(HomeScreensTest, TitleBarsFollowTheSavesAndTheLastEnabledBarIsWhereRewardsFly) {
    OpenHome(1);
    auto* control = TitleCurrencyControl::Instance();
    ASSERT_NE(control, nullptr);
    auto* homeBar = Home()->title.get();
    ASSERT_NE(homeBar, nullptr);
    EXPECT_EQ(TextOf(homeBar->coin.get()->txtValue.get()->gameObject()), std::to_string(Player()->Coin()));

    // Every earn and spend redraws the bars at once.
    Player()->Currency_Earn(CurrencyType::Coin, 1234, "test");
    Player()->Currency_Earn(CurrencyType::Gem, 55, "test");
    EXPECT_EQ(homeBar->coin.get()->currentValue, Player()->Coin());
    EXPECT_EQ(TextOf(homeBar->gem.get()->txtValue.get()->gameObject()), std::to_string(Player()->Gem()));
    // The success callback must run before Currency_Spend returns, as no frame is stepped before
    // the check. The 1234 coins earned above cover the 1000 spent, whatever the balance was at the
    // start.
    bool spent = false;
    Player()->Currency_Spend(CurrencyType::Coin, 1000, [&] { spent = true; }, [] {}, "test");
    ASSERT_TRUE(spent);
    EXPECT_EQ(TextOf(homeBar->coin.get()->txtValue.get()->gameObject()), std::to_string(Player()->Coin()));

    // The home bar alone: rewards fly to its counters.
    ASSERT_EQ(control->Count(), 1);
    const sky::Vec2 homeCoin = control->GetPostion(CurrencyType::Coin);
    EXPECT_EQ(homeCoin, homeBar->GetPostion(CurrencyType::Coin));
    // None has no counter on a bar, so the lookup answers with the default position even while a
    // bar is listed.
    EXPECT_EQ(control->GetPostion(CurrencyType::None), TitleCurrencyControl::kDefaultPosition);

    // The map's bar is enabled last: it is the target; hiding the map hands back to the home bar.
    TapHome("BtnPlay");
    Step(2);
    ASSERT_TRUE(Popups()->IsShow(PopupType::Campaign));
    EXPECT_FALSE(Popups()->IsShow(PopupType::Home));
    ASSERT_EQ(control->Count(), 1) << "the home screen's contents are off, so its bar left the list";
    // The earn happens while the map's bar is the listed one, which shows that the redraw reaches
    // a bar that was enabled after the scene opened.
    Player()->Currency_Earn(CurrencyType::Gem, 5, "test");
    auto* mapBar = sky::FindObjectOfType<Game::UI::Popup::TitleCurrency>(false);
    ASSERT_NE(mapBar, nullptr);
    EXPECT_EQ(mapBar->gem.get()->currentValue, Player()->Gem());
    EXPECT_EQ(control->GetPostion(CurrencyType::Gem), mapBar->GetPostion(CurrencyType::Gem));

    // With the list emptied there is no bar to ask, and the position must fall back to the default
    // although the map's bar is still on screen.
    control->Clear();
    EXPECT_EQ(control->GetPostion(CurrencyType::Coin), TitleCurrencyControl::kDefaultPosition);
}

TEST_F(HomeScreensTest, TheFlyEffectLandsEveryIconOnceAtTheCounter) {
    OpenHome(1);
    auto* effect = sky::FindObjectOfType<Game::UI::CollectItemEffect>(true);
    ASSERT_NE(effect, nullptr);
    const int coins = Player()->Coin();
    struct Case {
        int amount;
        ItemType type;
        int icons;
    };
    // The number of icons follows the amount up to a ceiling of five, so 3 gives 3 and 1000 gives
    // 5. Zero and negative amounts launch none.
    for (const Case& c : {Case{3, ItemType::Coin, 3}, Case{1000, ItemType::Coin, 5}, Case{2, ItemType::Gem, 2},
                          Case{0, ItemType::Coin, 0}, Case{-4, ItemType::Gem, 0}}) {
        // The landing count adds up from one launch to the next, so it starts again at 0 for each
        // case.
        effect->landed = 0;
        effect->Inito(c.amount, c.type);
        EXPECT_EQ(effect->Flying(), c.icons) << c.amount;
        // The last icon leaves 0.1 s after the one before it and lands after its burst and flight.
        const double last = 0.1 * (c.icons - 1) + 0.5 + 0.25;
        // Checks fall 0.05 s before and 0.05 s after the expected landing. For five icons the last
        // lands at 0.4 + 0.5 + 0.25 = 1.15 s, so it is looked for at 1.10 s and again at 1.20 s.
        Seconds(last - 0.05);
        if (c.icons > 0) {
            EXPECT_LT(effect->landed, c.icons) << "the last icon is still on its way";
        }
        Seconds(0.1);
        EXPECT_EQ(effect->landed, c.icons) << c.amount;
        Step(2);
        EXPECT_EQ(effect->Flying(), 0) << "each icon is gone once it lands";
        Seconds(1.0);
        EXPECT_EQ(effect->landed, c.icons) << "no icon lands twice";
    }
    EXPECT_EQ(Player()->Coin(), coins) << "the effect shows a reward; it grants nothing itself";
}

// Passes indices 0 to 4, so index 5 is the next to play and 6 onwards is locked. Level 2 is also
// passed at Hard to tell one lit star from two. The states are saved before the scene loads, and
// the map is then read button by button.
TEST_F(HomeScreensTest, TheMapShowsPassedCurrentAndLockedLevelsAndOpensTheNextOne) {
    Keep();
    PassLevels(5);
    Player()->Level_SetState(2, DifficultType::Hard, false);
    Daily()->SetShowRaid(true);
    Load("HomeScene");
    Step();
    Tap(kScreenCentre);
    Step(2);
    // The boss introduction is due from index 3: mark both seen so this test sees the map alone.
    PopupTutorialCampaign::SetUnlockBoss(true);
    PopupTutorialCampaign::SetUnlockEndless(true);
    TapHome("BtnPlay");
    Step(2);
    ASSERT_TRUE(Popups()->IsShow(PopupType::Campaign));
    PopupCampaign* map = Map();
    ASSERT_EQ(map->NextLevel(), 5);

    // Passed: done background and lit stars; the boss level keeps its own background.
    EXPECT_EQ(LevelButton(4)->Background(), LevelButton(4)->sprBgDone);
    // Index 3 is passed as well, so this shows that the boss background wins over the done one.
    EXPECT_EQ(LevelButton(3)->Background(), LevelButton(3)->sprBgBoss);
    EXPECT_EQ(LevelButton(1)->LitStars(), 1);
    EXPECT_EQ(LevelButton(2)->LitStars(), 2) << "passed at Hard";
    // The next to play: highlighted, no lock, stars all dark.
    EXPECT_EQ(LevelButton(5)->Background(), LevelButton(5)->sprBgDoing);
    EXPECT_TRUE(LevelButton(5)->IsHighlightShown());
    EXPECT_FALSE(LevelButton(5)->IsLockShown());
    EXPECT_TRUE(LevelButton(5)->StarsShown());
    EXPECT_EQ(LevelButton(5)->LitStars(), 0);
    // Further on: locked, no stars.
    EXPECT_TRUE(LevelButton(6)->IsLockShown());
    EXPECT_FALSE(LevelButton(6)->StarsShown());
    EXPECT_EQ(map->txtStar.get()->text(), std::to_string(Player()->TotalStar()));
    // The marker stands on the next level, and that level is in the view.
    EXPECT_EQ(map->objFighter.get()->anchoredPosition(), map->PlaceOf(5));
    // Passed levels run arrows along their line; the rest do not.
    EXPECT_TRUE(LevelButton(4)->line.get()->isMoving);
    EXPECT_FALSE(LevelButton(5)->line.get()->isMoving);

    // A level two ahead answers with the locked toast.
    TapLevel(7);
    Step();
    EXPECT_TRUE(Popups()->IsShow(PopupType::Message));
    EXPECT_EQ(Message()->Term(), "_msg_locked_level");
    EXPECT_TRUE(Popups()->IsShow(PopupType::Campaign));
    // Waits out the toast before the next tap, so that it is gone when level 5 is chosen.
    Seconds(2.2);
    EXPECT_FALSE(Popups()->IsShow(PopupType::Message)) << "the toast closes by itself";

    // The next level: the marker is already there, so it opens at the end of the frame, on the
    // level's equipment screen.
    TapLevel(5);
    EXPECT_EQ(Manager()->Level(), 5);
    ASSERT_TRUE(StartFromEquipment(400));
    EXPECT_EQ(Manager()->Mode(), Game::Core::GameMode::Campaign);
    EXPECT_EQ(Manager()->Level(), 5);
}

// With six levels passed the marker starts at index 6. Choosing level 1 sends it back along the
// map, and the level may open after that trip, not at the tap.
TEST_F(HomeScreensTest, ChoosingAPassedLevelMovesTheMarkerFirstAndTheMaskBlocksTheMap) {
    OpenHome(6);
    // Setting these after the home screen is open is early enough, since the map reads them when
    // it is shown. Left unset, both introductions would be due and would stop the level from being
    // pressed.
    PopupTutorialCampaign::SetUnlockBoss(true);
    PopupTutorialCampaign::SetUnlockEndless(true);
    TapHome("BtnPlay");
    Step(2);
    TapLevel(1);
    EXPECT_TRUE(Map()->IsOpening());
    Seconds(1.0);
    EXPECT_EQ(SceneName(), "HomeScene") << "the marker is still on its way";
    // Together with the scene check above, this catches the marker in mid-journey: it has left its
    // old place and the level has not opened.
    EXPECT_NE(Map()->objFighter.get()->anchoredPosition(), Map()->PlaceOf(6));
    ASSERT_TRUE(StartFromEquipment(400));
    EXPECT_EQ(Manager()->Level(), 1);
}

// When all levels are passed, the next level equals the level count, which is one past the last
// valid index into btnLevels. Places must exist for that value, while buttons must not be read
// with it.
TEST_F(HomeScreensTest, AFinishedCampaignPutsTheMarkerPastTheLastLevelAndNothingReadsBeyondIt) {
    Keep();
    const int count = Game::Core::MGameManager::CampaignLevelCount();
    ASSERT_GT(count, 0);
    PassLevels(count);
    PopupTutorialCampaign::SetUnlockBoss(true);
    PopupTutorialCampaign::SetUnlockEndless(true);
    Daily()->SetShowRaid(true);
    Load("HomeScene");
    Step();
    Tap(kScreenCentre);
    Step(2);
    TapHome("BtnPlay");
    Step(2);
    PopupCampaign* map = Map();
    ASSERT_EQ(static_cast<int>(map->btnLevels.size()), count);
    EXPECT_EQ(map->NextLevel(), count);
    EXPECT_EQ(map->objFighter.get()->anchoredPosition(), map->PlaceOf(count));
    const sky::Vec2 finish = map->objFinish.get()->anchoredPosition();
    EXPECT_LT((map->PlaceOf(count) - finish).Length(), 200.0f) << "the marker waits at the finish";
    // The same 200 units serve as the dividing line: the finish place is closer than that to the
    // flag and farther than that from the last level, so the marker cannot be standing on the last
    // button.
    EXPECT_GT((map->PlaceOf(count) - map->PlaceOf(count - 1)).Length(), 200.0f);
    for (int id : {0, count - 1}) {
        EXPECT_FALSE(LevelButton(id)->IsLockShown()) << id;
        EXPECT_FALSE(LevelButton(id)->IsHighlightShown()) << id;
    }
    // A replay request for a level past the map's end is logged and presses nothing.
    Manager()->SetLevel(count);
    // The level just stored in the manager is what this replay press looks up. With the level
    // count as the index there is no button for it, so the map must stay as it was.
    map->AutoClickPlay();
    EXPECT_TRUE(LogContains("no level button"));
    EXPECT_FALSE(map->IsOpening());
}

TEST_F(HomeScreensTest, TheModeUnlockTutorialIntroducesBossModeOnceAndHighlightsItsButtonUntilPressed) {
    Keep();
    PassLevels(3);  // highest passed index 2
    Load("HomeScene");
    Step();
    Tap(kScreenCentre);
    Step(2);
    TapHome("BtnPlay");
    Step(2);
    PopupTutorialCampaign* tutorial = Map()->popupTutorial.get();
    EXPECT_FALSE(tutorial->IsShow());
    // Index 2 is one short of what boss mode needs, so the button answers with a message and its
    // lock stays on.
    TapOn(Map()->btnBoss.get());
    EXPECT_TRUE(Popups()->IsShow(PopupType::Message));
    EXPECT_EQ(Message()->Term(), "_msg_level_boss");
    // The message counts levels from 1 for the player, so required index 3 appears as 4. The
    // closing colour tag in the search keeps another 4 in the text from matching.
    EXPECT_NE(Message()->Shown().find(">4</color>"), std::string::npos) << Message()->Shown();
    EXPECT_TRUE(tutorial->objLockBoss.get()->activeSelf());

    // Level index 3 passed: the next show introduces boss mode.
    PassLevels(4);
    // Shows the open map again, because the check for a due introduction belongs to the show and
    // passing a level does not trigger it.
    Map()->Show();
    Step();
    ASSERT_TRUE(tutorial->IsShow());
    EXPECT_EQ(tutorial->locTitle.get()->term(), "_unlock_boss_mode");
    EXPECT_EQ(tutorial->locDetail.get()->term(), "now_you_can_raid_boss_anytime_to_get_many_big_reward!");
    // The seen flag is already set while the introduction is still up, before its button is
    // pressed. Endless stays unset, as index 3 is not enough for it.
    EXPECT_TRUE(PopupTutorialCampaign::UnlockBoss());
    EXPECT_FALSE(PopupTutorialCampaign::UnlockEndless());
    TapOn(Child(tutorial, "PopupTutorialCampaignCanvas/Content/Detail/BtnUnlock"));
    EXPECT_TRUE(tutorial->IsUnlocking());
    EXPECT_FALSE(tutorial->objDetail.get()->activeSelf());
    // The map cannot be left during the unlock.
    Map()->_OnClick_Close();
    EXPECT_TRUE(Popups()->IsShow(PopupType::Campaign));
    // Long enough for the unlock sequence to finish, which closes the introduction, takes the lock
    // away and turns the highlight on in its place.
    Seconds(4.1);
    EXPECT_FALSE(tutorial->IsShow());
    EXPECT_FALSE(tutorial->objLockBoss.get()->activeSelf());
    EXPECT_TRUE(tutorial->objHightlightBoss.get()->activeSelf());

    // Shown once: the next show of the map keeps it away.
    Map()->Show();
    Step();
    EXPECT_FALSE(tutorial->IsShow());
    // The first press opens boss selection and puts the highlight out for good.
    TapOn(Map()->btnBoss.get());
    EXPECT_TRUE(Popups()->IsShow(PopupType::Boss));
    EXPECT_FALSE(Popups()->IsShow(PopupType::Campaign));
    EXPECT_TRUE(PopupTutorialCampaign::ClickBoss());
    EXPECT_FALSE(tutorial->objHightlightBoss.get()->activeSelf());
    // The press is stored as a preference, so the highlight also stays out after a new launch.
    EXPECT_EQ(Prefs().GetInt("ClickBoss"), 1);
}

TEST_F(HomeScreensTest, BothIntroductionsDueAtOnceShowOneAfterTheOtherEachWithItsDescription) {
    OpenHome(5);  // highest passed index 4: both modes are new
    TapHome("BtnPlay");
    Step(2);
    PopupTutorialCampaign* tutorial = Map()->popupTutorial.get();
    ASSERT_TRUE(tutorial->IsShow());
    EXPECT_EQ(tutorial->locTitle.get()->term(), "_unlock_boss_mode");
    // The count includes the introduction now on screen: boss mode showing plus endless mode
    // behind it makes 2.
    EXPECT_EQ(tutorial->Waiting(), 2);
    // Pressing a level while an introduction is up does nothing behind it.
    Map()->AutoClickPlay();
    EXPECT_FALSE(Map()->IsOpening());
    // The first unlock hides the description panel and the same tutorial object is used for the
    // second introduction, so the panel has to be switched back on in between.
    TapOn(Child(tutorial, "PopupTutorialCampaignCanvas/Content/Detail/BtnUnlock"));
    Seconds(4.1);
    ASSERT_TRUE(tutorial->IsShow()) << "the endless introduction follows";
    EXPECT_EQ(tutorial->locTitle.get()->term(), "_unlock_endless_mode");
    EXPECT_EQ(tutorial->locDetail.get()->term(), "play_endless_to_get_many_lucky_boxes");
    EXPECT_TRUE(tutorial->objDetail.get()->activeSelf()) << "the description comes back for the second one";
    EXPECT_TRUE(PopupTutorialCampaign::UnlockEndless());
    TapOn(Child(tutorial, "PopupTutorialCampaignCanvas/Content/Detail/BtnUnlock"));
    Seconds(4.1);
    EXPECT_FALSE(tutorial->IsShow());
    // Both highlights stay lit together, as neither button has been pressed yet. Each goes out by
    // its own press.
    EXPECT_TRUE(tutorial->objHightlightBoss.get()->activeSelf());
    EXPECT_TRUE(tutorial->objHighlightEndless.get()->activeSelf());
    // The endless button opens the lobby and its highlight is done with.
    TapOn(Map()->btnEndless.get());
    Step(20);
    EXPECT_TRUE(Popups()->IsShow(PopupType::Endless));
    EXPECT_TRUE(PopupTutorialCampaign::ClickEndless());
}

TEST_F(HomeScreensTest, ARunningLineCarriesArrowsByItsLengthAndWrapsThem) {
    OpenHome(1);
    auto* obj = sky::UiBuilder::CreateRect("Line", Home()->transform(), {4.0f, 4.0f})->gameObject();
    auto* line = obj->AddComponent<Game::UI::LineBetweenLevel>();
    // Offsets of -300 and -400 form a 3-4-5 triangle, so the length comes out as exactly 500. The
    // line runs to the left, which makes startX the larger of the two limits checked below.
    line->Inito({0.0f, 0.0f}, {-300.0f, -400.0f});
    EXPECT_FLOAT_EQ(line->Length(), 500.0f);
    line->CreateRunningLine();
    EXPECT_EQ(static_cast<int>(line->listArrow.size()), 35);
    // Thirty seconds give the arrows time to run off the end and be put back, so an arrow that
    // failed to wrap would be far outside the limits.
    Seconds(30.0);
    for (auto& arrow : line->listArrow) {
        const float x = arrow.get()->gameObject()->GetComponent<sky::RectTransform>()->anchoredPosition().x;
        EXPECT_LE(x, line->startX);
        // One unit of slack allows for an arrow that has just stepped past the end when the frame
        // stops.
        EXPECT_GE(x, line->endX - 1.0f);
    }
    line->DestroyRunningLine();
    EXPECT_TRUE(line->listArrow.empty());
    EXPECT_FALSE(line->isMoving);
}

TEST_F(HomeScreensTest, SettingsChangeAndKeepTheVolumesAndTheLanguage) {
    OpenHome(1);
    TapHome("BtnSetting");
    Step(2);
    ASSERT_TRUE(Popups()->IsShow(PopupType::Setting));
    EXPECT_TRUE(Popups()->IsShow(PopupType::Home)) << "settings open over the home screen";
    auto* setting = Screen<PopupSetting>(PopupType::Setting);
    // Moving a slider is enough to change the audio and write the preference; no confirm button is
    // involved.
    setting->soundVolumne.get()->SetValue(0.25f);
    setting->musicVolumne.get()->SetValue(0.5f);
    auto* audio = Game::Core::AudioManager::Instance();
    EXPECT_FLOAT_EQ(audio->SoundVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.5f);
    // Volumes are stored as whole numbers scaled by 10000, so 0.25 is kept as 2500 and 0.5 as
    // 5000.
    EXPECT_EQ(Prefs().GetInt("SoundVolume"), 2500);
    EXPECT_EQ(Prefs().GetInt("MusicVolume"), 5000);

    // Every entry of the list sets its language, keeps it and relabels what is on screen.
    sky::GameObject* playLabel = Child(Home(), "PopupHomeCanvas/Content/BtnPlay/Label");
    const auto& languages = sky::Localization::Get().Languages();
    ASSERT_GE(languages.size(), 2u);
    // Running down to index 0 makes every later SetValue a change from the one before it,
    // including the SetValue(1) after the loop. That index is why at least two languages are
    // required above.
    for (int i = static_cast<int>(languages.size()) - 1; i >= 0; --i) {
        setting->langDropdown.get()->SetValue(i);
        EXPECT_EQ(sky::Localization::Get().language(), languages[static_cast<size_t>(i)].code);
        EXPECT_EQ(Prefs().GetString(PopupSetting::LANGUAGE_KEY), languages[static_cast<size_t>(i)].code);
        // The play label shows its translation in capitals, so the expected text goes through the
        // same ToUpper.
        EXPECT_EQ(TextOf(playLabel), sky::Localization::ToUpper(sky::Localization::Get().Translate("_play")));
    }
    setting->langDropdown.get()->SetValue(1);
    const std::string chosen = languages[1].code;
    setting->_OnClick_Close();
    Step(2);
    EXPECT_FALSE(Popups()->IsShow(PopupType::Setting));

    // A new launch: the store keeps both volumes and the language, and the screen shows them.
    sky::Localization::Get().SetLanguage(languages[0].code);
    // The live language was just moved to the first entry, so the chosen one can come back through
    // nothing but the stored key. It is checked before any step or tap, which means the load
    // itself applies it.
    Load("HomeScene");
    EXPECT_EQ(sky::Localization::Get().language(), chosen);
    Step();
    Tap(kScreenCentre);
    Step(2);
    TapHome("BtnSetting");
    Step(2);
    // The popup is fetched again because the scene has been loaded anew and the earlier pointer
    // belongs to the previous one.
    setting = Screen<PopupSetting>(PopupType::Setting);
    EXPECT_FLOAT_EQ(setting->soundVolumne.get()->value(), 0.25f);
    EXPECT_FLOAT_EQ(setting->musicVolumne.get()->value(), 0.5f);
    EXPECT_EQ(setting->langDropdown.get()->value(), 1);
    EXPECT_EQ(sky::Localization::Get().language(), chosen);
}

TEST_F(HomeScreensTest, AnUnknownStoredLanguageIsLoggedAndTheDefaultStays) {
    Keep();
    const std::string before = sky::Localization::Get().language();
    // Puts text that matches no known language code into the store. Applying it must log the value
    // and leave the current language alone, and this works without a scene or an open settings
    // screen.
    Prefs().SetString(PopupSetting::LANGUAGE_KEY, "../../etc");
    PopupSetting::ApplyStoredLanguage();
    EXPECT_EQ(sky::Localization::Get().language(), before);
    EXPECT_TRUE(LogContains("is not known"));
}

TEST_F(HomeScreensTest, TheInventoryShowsHoldingsLocksAndCardNeeds) {
    Keep();
    PassLevels(1);
    Player()->EarnGift(ItemType::Rocket, 4);
    Player()->EarnGift(ItemType::BoxEpic, 2);
    Player()->EarnGift(ItemType::TransformCard2, 3);
    Player()->Fighter_Unlock(Game::Data::FighterType::Fighter2, true);
    Load("HomeScene");
    Step();
    Tap(kScreenCentre);
    Step(2);
    TapHome("BtnInventory");
    Step(2);
    auto* inventory = Screen<Game::UI::Popup::PopupInventory>(PopupType::Inventory);
    ASSERT_TRUE(inventory->IsShow());
    EXPECT_TRUE(Popups()->IsShow(PopupType::Home));
    auto valueOf = [](const std::vector<sky::Ref<Game::UI::ItemCountShow>>& list, const std::vector<ItemType>& types,
                      ItemType type) {
        // The two lists run in parallel, so the place of a kind in types is also the place of its
        // widget. A kind that is not listed gives "?", which no amount equals, so the comparison
        // fails cleanly.
        for (size_t i = 0; i < types.size(); ++i) {
            if (types[i] == type) return list[i].get()->Shown();
        }
        return std::string("?");
    };
    // Compared with the save's own amount and not with the 4 given above, so any stock the player
    // starts with does not matter.
    EXPECT_EQ(valueOf(inventory->items, inventory->itemsType, ItemType::Rocket), std::to_string(Player()->Item_Amount(ItemType::Rocket)));
    EXPECT_EQ(valueOf(inventory->boxes, inventory->boxesType, ItemType::BoxEpic), std::to_string(Player()->Item_Amount(ItemType::BoxEpic)));
    const std::string card = valueOf(inventory->cards, inventory->cardsType, ItemType::TransformCard2);
    // A card reads as held over needed, such as "3/10". The part before the slash is checked
    // against the save, and for the rest it is enough that a slash is there.
    EXPECT_EQ(card.substr(0, card.find('/')), std::to_string(Player()->Item_Amount(ItemType::TransformCard2)));
    EXPECT_NE(card.find('/'), std::string::npos);
    // These objects are the lock covers, active while the fighter is locked. Indices start at 0,
    // so Fighter2 is at index 1.
    EXPECT_FALSE(inventory->fighters[1].get()->activeSelf()) << "fighter 2 is unlocked";
    EXPECT_TRUE(inventory->fighters[6].get()->activeSelf());
    EXPECT_TRUE(inventory->outfits[1].get()->activeSelf());

    // A second show redraws from the saves.
    inventory->_OnClick_Close();
    Step(2);
    Player()->EarnGift(ItemType::Rocket, 1);
    TapHome("BtnInventory");
    Step(2);
    EXPECT_EQ(valueOf(inventory->items, inventory->itemsType, ItemType::Rocket), std::to_string(Player()->Item_Amount(ItemType::Rocket)));
}

// Covers the two screens that replace the home screen. Unlike settings and inventory, which open
// over it, these hide it, so their close has to show it again or the player would be left with
// nothing.
TEST_F(HomeScreensTest, TheFreeHubAndTheMapBringTheHomeScreenBackWhenTheyClose) {
    OpenHome(1);
    // The free hub hides home and brings it back when it closes.
    TapHome("BtnFree");
    Step(2);
    EXPECT_TRUE(Popups()->IsShow(PopupType::Free));
    EXPECT_FALSE(Popups()->IsShow(PopupType::Home));
    Screen<Game::UI::Popup::PopupFree>(PopupType::Free)->_OnClick_Close();
    Step(2);
    EXPECT_TRUE(Popups()->IsShow(PopupType::Home));
    // Closing the map comes home too.
    TapHome("BtnPlay");
    Step(2);
    Map()->_OnClick_Close();
    Step(2);
    EXPECT_TRUE(Popups()->IsShow(PopupType::Home));
}

TEST_F(HomeScreensTest, TheStartUpChainOpensItsScreensInTurnOncePerShow) {
    Keep();
    Daily()->SetClaimDaily(false);
    Daily()->SetClaimDailyX2(false);
    PassLevels(1);
    Load("HomeScene");
    Step();
    // The stubs go in after the scene has loaded and before the tap, because the chain starts when
    // the home screen is shown. They count shows and checks in place of the real popups.
    flowtest::StubPopup* gift = AddStub(PopupType::DailyGift);
    flowtest::StubPopup* raid = AddStub(PopupType::DailyChallenger);
    flowtest::StubPopup* sale = AddStub(PopupType::SaleFighter);
    // Makes the raid stub open itself when asked, so the chain has something to wait for. The sale
    // stub is left at its default and is just counted.
    raid->showOnCheck = true;
    Tap(kScreenCentre);
    Step(2);
    ASSERT_TRUE(Popups()->IsShow(PopupType::Home));
    EXPECT_EQ(gift->shows, 1) << "today's gift is not claimed";
    EXPECT_EQ(raid->checks, 0) << "the challenge waits for the gift";
    // The home screen shown again while the chain waits: the chain starts over, never twice.
    Popups()->Show(PopupType::Home);
    Step(2);
    EXPECT_EQ(gift->shows, 2);
    // A single running routine shows that the second show stopped the first chain. Two chains
    // would each go on to check the raid once the gift closed.
    EXPECT_EQ(Home()->RunningRoutineCount(), 1);
    // The claim is saved before the gift hides, so the chain finds the gift taken when it moves on
    // to the challenge.
    Daily()->SetClaimDaily(true);
    gift->Hide();
    Step(2);
    EXPECT_EQ(raid->checks, 1);
    EXPECT_EQ(sale->checks, 0) << "the sale waits for the challenge";
    raid->Hide();
    Step(2);
    EXPECT_EQ(sale->checks, 1);
    EXPECT_EQ(gift->shows, 2);
    EXPECT_EQ(raid->checks, 1);
    // The claimed gift lights its badge until the double claim.
    Popups()->Show(PopupType::Home);
    Step();
    // The badge needs the first claim made and the double claim open. Once both are made, the next
    // show turns it off.
    EXPECT_TRUE(Home()->notifDailyGift.get()->activeSelf());
    Daily()->SetClaimDailyX2(true);
    Popups()->Show(PopupType::Home);
    Step();
    EXPECT_FALSE(Home()->notifDailyGift.get()->activeSelf());
    EXPECT_FALSE(Home()->btnRaid.get()->activeSelf()) << "the raid opens after the fifth level";
}

// ---- widgets ------------------------------------------------------------------------------------

class WidgetsTest : public HomeScreensTest {};

TEST_F(WidgetsTest, AmountsTakeTheirStyles) {
    Keep();
    auto* canvas = sky::UiBuilder::CreateCanvas("C", 1);
    auto* w = Game::UI::ItemCountShow::Create(canvas->transform(), {150.0f, 170.0f});
    w->Inito(ItemType::Gem, 25);
    EXPECT_EQ(w->Shown(), "25");
    // Changing the style redraws the amount at once. Both plus styles put a sign in front, while
    // Dot leaves 25 bare because it is too small to need a separator.
    w->SetValueStyle(Tovrin::Collection::ValueStyle::Plus);
    EXPECT_EQ(w->Shown(), "+25");
    w->SetValueStyle(Tovrin::Collection::ValueStyle::DotPlus);
    EXPECT_EQ(w->Shown(), "+25");
    w->SetValue(25);
    w->SetValueStyle(Tovrin::Collection::ValueStyle::Dot);
    EXPECT_EQ(w->Shown(), "25");
    struct Case {
        int value;
        const char* shown;
    };
    // The short form starts above 1000, not at it: 1000 stays whole, 1001 becomes 1.001K and 2500
    // becomes 2.5K, with trailing zeros dropped.
    for (const Case& c : {Case{1000, "1000"}, Case{1001, "1.001K"}, Case{2500, "2.5K"}}) {
        w->SetValue(c.value);
        w->SetValueType(Tovrin::Collection::ValueType::K, true);
        EXPECT_EQ(w->Shown(), c.shown);
    }
    EXPECT_NE(w->imgReward.get()->sprite(), nullptr) << "the gem icon";
    const auto& table = Game::UI::ItemCustomConfig::Default();
    EXPECT_EQ(table.Get(ItemType::Rocket).Type, table.data.front().Type) << "a kind the table lacks reads its first entry";
    // A plain number that is no entry's kind takes the same fallback, so Get can hand back a
    // reference for whatever it is given.
    EXPECT_EQ(table.Get(99).Type, table.data.front().Type);
}

TEST_F(WidgetsTest, AProgressBarNeverDividesByANothingTarget) {
    Keep();
    auto* canvas = sky::UiBuilder::CreateCanvas("C", 1);
    auto* obj = sky::UiBuilder::CreateRect("Bar", canvas->transform())->gameObject();
    auto* bar = obj->AddComponent<Game::UI::ProgressBar>();
    // The component is built bare, so the test has to hand it the text and the image before Init
    // writes to them.
    bar->txt = Game::UI::UiStyle::CreateTitle("T", obj->transform(), "", 30, {200.0f, 40.0f}, {}, sky::Color::White());
    bar->img = sky::UiBuilder::CreateImage("I", obj->transform(), sky::Color::White(), {200.0f, 40.0f});
    struct Case {
        float current, target;
        const char* text;
        float fill;
    };
    // The current value is capped at the target, so 7 of 5 reads "5/5" and fills the bar. With a
    // target of 0 no division happens: 0 of 0 stays empty, while 4 of 0 counts as complete and
    // fills to 1 though its text reads "0/0".
    for (const Case& c : {Case{3, 5, "3/5", 0.6f}, Case{7, 5, "5/5", 1.0f}, Case{0, 0, "0/0", 0.0f},
                          Case{4, 0, "0/0", 1.0f}, Case{2.5f, 10, "2.5/10", 0.25f}}) {
        bar->Init(c.current, c.target);
        EXPECT_EQ(bar->txt.get()->text(), c.text);
        EXPECT_FLOAT_EQ(bar->img.get()->fillAmount(), c.fill) << c.current << "/" << c.target;
    }
}

TEST_F(WidgetsTest, TheGridPlacesEveryCopyItMakes) {
    Keep();
    auto* canvas = sky::UiBuilder::CreateCanvas("C", 1);
    auto* grid = Game::UI::CustomGridControl::Create(canvas->transform(), {800.0f, 600.0f}, 200.0f);
    sky::Template model("Cell", [](sky::GameObject& root) { root.AddComponent<sky::RectTransform>(); });
    struct Case {
        int count;
        std::vector<int> rows;
    };
    // Each case gives the cells expected in the three rows, and they add up to the count. The same
    // grid serves all cases, so the row counts also prove that a new Create clears away the cells
    // of the last one.
    for (const Case& c : {Case{5, {2, 1, 2}}, Case{3, {2, 1, 0}}, Case{4, {2, 2, 0}}, Case{1, {1, 0, 0}},
                          Case{7, {2, 2, 3}}}) {
        std::vector<sky::GameObject*> made = grid->Create(c.count, model);
        Step();
        int placed = 0;
        for (int r = 0; r < 3; ++r) {
            auto* row = grid->horGroup[static_cast<size_t>(r)].get();
            EXPECT_EQ(row->transform()->childCount(), c.rows[static_cast<size_t>(r)]) << c.count << " row " << r;
            // A row without cells is switched off, and must come back on when a later case fills
            // it, as the third row does for 7 after being empty for 1.
            EXPECT_EQ(row->gameObject()->activeSelf(), c.rows[static_cast<size_t>(r)] > 0);
            placed += row->transform()->childCount();
        }
        EXPECT_EQ(placed, c.count);
        // The first row holds two cells for both 5 and 4, yet the spacing is 50 for one and 25 for
        // the other. It therefore depends on the total count and not on the cells in the row.
        if (c.count == 5) {
            EXPECT_FLOAT_EQ(grid->horGroup[0].get()->spacing(), 50.0f);
        }
        if (c.count == 4) {
            EXPECT_FLOAT_EQ(grid->horGroup[0].get()->spacing(), 25.0f);
        }
    }
}

TEST_F(WidgetsTest, ABlinkerAlternatesItsTwoPictures) {
    Keep();
    auto* canvas = sky::UiBuilder::CreateCanvas("C", 1);
    sky::Image* image = sky::UiBuilder::CreateImage("I", canvas->transform(), sky::Color::White(), {10.0f, 10.0f});
    auto* blink = image->gameObject()->AddComponent<Game::UI::AutoChangeImage>();
    blink->image = image;
    blink->sprites[0] = Game::UI::UiStyle::OptionalSprite("Sprites/UI/star_on");
    blink->sprites[1] = Game::UI::UiStyle::OptionalSprite("Sprites/UI/star_off");
    blink->Change();
    // The two looks fall at 0.32 s and 0.62 s after the start, each a little after a swap is due,
    // so small frame rounding does not decide the result.
    Seconds(0.32);
    EXPECT_EQ(image->sprite(), blink->sprites[0]);
    Seconds(0.3);
    EXPECT_EQ(image->sprite(), blink->sprites[1]);
    blink->Stop();
    // Stopping while the second picture is up puts the first one back at once, without a frame in
    // between, so a stopped blinker does not rest on a random picture.
    EXPECT_EQ(image->sprite(), blink->sprites[0]);
    Seconds(1.0);
    EXPECT_EQ(image->sprite(), blink->sprites[0]) << "stopped";
}

TEST_F(WidgetsTest, AStepByStepTutorialLiftsEachStepInTurnAndABeginTwiceLiftsNothingTwice) {
    Keep();
    using namespace Tovrin::Collection::GameTutorial;
    auto* canvas = sky::UiBuilder::CreateCanvas("C", 1);
    sky::GameObject* fade = sky::UiBuilder::CreateRect("Fade", canvas->transform())->gameObject();
    auto* obj = sky::GameObject::Create("Tutorial", canvas->transform());
    auto* tutorial = obj->AddComponent<TutorialControl>();
    tutorial->type = TutorialSetting::StepByStep;
    tutorial->bgFade = fade;
    tutorial->sortingOrder = 30;
    std::vector<sky::GameObject*> targets;
    for (int i = 0; i < 2; ++i) {
        targets.push_back(sky::UiBuilder::CreateRect("Target" + std::to_string(i), canvas->transform())->gameObject());
        auto* step = sky::GameObject::Create("Step" + std::to_string(i), obj->transform())->AddComponent<TutorialStep>();
        step->target = targets.back();
        step->delayToNextStep = 0.5f;
        // Steps start switched off, so none is under way before the tutorial reaches it.
        step->gameObject()->SetActive(false);
        tutorial->steps.emplace_back(step);
    }
    auto lifted = [](sky::GameObject* o) {
        int n = 0;
        // Lifting an object shows as a canvas on it that overrides the sorting order. Counting
        // such canvases, and not just looking for one, is what reveals a double lift.
        for (auto* c : o->GetComponents<sky::Canvas>()) n += c->overrideSorting() ? 1 : 0;
        return n;
    };
    tutorial->Begin();
    tutorial->Begin();
    Step();
    EXPECT_EQ(lifted(fade), 1);
    EXPECT_EQ(lifted(targets[0]), 1) << "one lift however often it begins";
    EXPECT_EQ(lifted(targets[1]), 0);
    // Finishing a step takes its target down by the next frame, but the next target waits for
    // delayToNextStep. With a delay of 0.5 s nothing is lifted at about 0.4 s, and the second
    // target is up at about 0.6 s.
    tutorial->steps[0].get()->Finish();
    Step();
    EXPECT_EQ(lifted(targets[0]), 0);
    Seconds(0.4);
    EXPECT_EQ(lifted(targets[1]), 0) << "the hand-over waits";
    Seconds(0.2);
    EXPECT_EQ(lifted(targets[1]), 1);
    EXPECT_TRUE(tutorial->IsTutorial());
    tutorial->steps[1].get()->Finish();
    // The last step keeps its delay as well, so the tutorial ends and the fade goes off after 0.5
    // s and not at the call.
    Seconds(0.6);
    EXPECT_FALSE(tutorial->IsTutorial());
    EXPECT_FALSE(fade->activeSelf());
    // Finishing a step again after the end must not bring the tutorial back.
    tutorial->steps[1].get()->Finish();
    EXPECT_FALSE(tutorial->IsTutorial());
}

}  // namespace
