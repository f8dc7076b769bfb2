/*
 * Loses campaign levels in a row and checks whether the daily gift's reminder or the end game
 * comes up. The daily save's claim flags and show counter are written first, because they decide
 * the outcome and carry over from one level end to the next. A run then starts the level, swaps
 * the other offers for stubs, waits out the entry and calls Defeat, and the popups are read three
 * frames later. The stubs belong to the running scene, so they are added again after a level
 * start.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedText.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/popup/PopupDailyGift.h"
#include "tests/game/core/flow_fixture.h"
#include "tests/support/ShotFolder.h"

namespace {

using Game::Core::GameMode;
using Game::UI::Popup::PopupDailyGift;
using Game::UI::Popup::PopupType;

// The end-of-level reminder of the daily gift's double claim, in the real gameplay scene with its
// real daily gift and end game; the chain's other offers stand aside for stand-ins that never show.
class DailyGiftReminderTest : public flowtest::FlowTest {
protected:
    // A campaign level played to its entry's end and lost.
    void LoseALevel() {
        // Index 4 is the fifth level. It has to be loaded before the stubs go in, because they are
        // created in the running scene and would not stand in the newly loaded one.
        StartLevel(GameMode::Campaign, 4);
        QuietOtherOffers();
        Seconds(4.1);
        Level()->Defeat();
        Step(3);
    }
    void QuietOtherOffers() {
        for (PopupType offer : {PopupType::Rate, PopupType::PushGame, PopupType::Offer, PopupType::Donate,
                                PopupType::RemoveAds}) {
            AddStub(offer);
        }
    }
    // Null when the manager has no popup under this type or holds one of another class, so a stub
    // registered as DailyGift would give null too.
    static PopupDailyGift* Gift() { return dynamic_cast<PopupDailyGift*>(Popups()->GetPopup(PopupType::DailyGift)); }
    static bool EndGameShown() { return Popups()->IsShow(PopupType::EndGame); }
    static bool Shown(const sky::Ref<sky::GameObject>& object) { return object && object->activeInHierarchy(); }
    skytest::ShotFolder shots{"sky_daily_gift_reminder_shots"};
    // Presses a button where the player's finger would.
    void Press(sky::GameObject* button) {
        // Corners 0 and 2 lie opposite each other, so their average is the middle: (440, 300) and
        // (640, 400) give a tap at (540, 350).
        sky::Vec3 corners[4];
        button->GetComponent<sky::RectTransform>()->GetWorldCorners(corners);
        Tap({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
    }
};

TEST_F(DailyGiftReminderTest, TheSecondLevelEndOfTheDayOpensTheLevelsOwnDailyGiftOnceThenTheEndGame) {
    Keep();
    PassLevels(3);
    // The single claim is taken and the double one is still open, which is the state the reminder
    // is for. These values are set once, outside the loop, so the count can build up over the
    // three level ends.
    Daily()->SetClaimDaily(true);
    Daily()->SetClaimDailyX2(false);
    Daily()->SetShowClaimDailyX2(false);
    Daily()->SetShowDailyCount(0);
    for (int end = 1; end <= 3; ++end) {
        SCOPED_TRACE("level end " + std::to_string(end));
        StartLevel(GameMode::Campaign, 4);
        QuietOtherOffers();
        ASSERT_NE(Gift(), nullptr) << "the gameplay scene has its own daily gift";
        Seconds(4.1);
        Level()->Defeat();
        Step(3);
        PopupDailyGift* gift = Gift();
        // Ends 1 and 3 must go straight to the end game: the first comes too early, and by the
        // third the reminder has been shown.
        if (end != 2) {
            EXPECT_FALSE(gift->IsShow());
            EXPECT_TRUE(EndGameShown());
            continue;
        }
        ASSERT_TRUE(gift->IsShow()) << "the reminder comes at the second level end";
        EXPECT_FALSE(EndGameShown()) << "the end game waits for the gift";
        EXPECT_TRUE(Daily()->ShowClaimDailyX2());
        // It offers the double claim of the gift already taken today.
        EXPECT_EQ(gift->locTitle->term(), "_maybe_you_missed_it!");
        EXPECT_TRUE(Shown(gift->btnClaimMore));
        EXPECT_FALSE(Shown(gift->btnClaim));
        ASSERT_TRUE(Shown(gift->btnBack));
        EXPECT_FALSE(gift->currentItems.empty()) << "the rewards of the day claimed";
        Step(30);
        EXPECT_TRUE(sky::Renderer::Get().SaveScreenshot((shots.dir / "daily_gift_reminder_in_level.png").string()));
        Press(gift->btnBack.get());
        Step(30);
        EXPECT_FALSE(gift->IsShow());
        EXPECT_TRUE(EndGameShown()) << "closing the gift brings the end game";
    }
}

TEST_F(DailyGiftReminderTest, NoReminderWhileTheGiftIsUnclaimedOrBothClaimsAreTaken) {
    struct Case {
        const char* name;
        bool claimed;
        bool claimedX2;
    };
    const Case cases[] = {{"today's gift not yet claimed", false, false}, {"both claims taken", true, true}};
    // Flags and counter are written anew for each case, so the second case does not inherit level
    // ends counted in the first.
    for (const Case& c : cases) {
        Keep();
        PassLevels(3);
        Daily()->SetClaimDaily(c.claimed);
        Daily()->SetClaimDailyX2(c.claimedX2);
        Daily()->SetShowClaimDailyX2(false);
        Daily()->SetShowDailyCount(0);
        // Three ends reach past the second one, where the reminder would open if only the single
        // claim were taken.
        for (int end = 1; end <= 3; ++end) {
            LoseALevel();
            EXPECT_FALSE(Gift()->IsShow()) << c.name << ", level end " << end;
            EXPECT_TRUE(EndGameShown()) << c.name << ", level end " << end;
        }
    }
}

}  // namespace
