/*
 * Plays a campaign level to a win or a loss and checks which offer, if any, opens before the end
 * game. Each case clears the save and the offers' stored counters, arranges its own, and only then
 * starts the level with Play. Win or Lose ends the level and lets the chain of popups advance. The
 * tests cover offers that are due, offers with nothing left to sell, and a purchase that is first
 * cancelled and then paid.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/PrefStore.h"
#include "engine/sdk/SimStore.h"
#include "game/core/GameState.h"
#include "game/ui/popup/PopupDonate.h"
#include "game/ui/popup/PopupOffer.h"
#include "game/ui/popup/PopupRemoveAds.h"
#include "tests/game/core/flow_fixture.h"

namespace {

using Game::Core::GameMode;
using Game::UI::Popup::BasePopup;
using Game::UI::Popup::PopupDonate;
using Game::UI::Popup::PopupOffer;
using Game::UI::Popup::PopupRemoveAds;
using Game::UI::Popup::PopupType;

// The offers at the end of a campaign level, in the real gameplay scene with its real popups.
class LevelOffersTest : public flowtest::FlowTest {
protected:
    // Brings the game to a running campaign level. The stubs are added once the level has started
    // and before it ends, so they are in place when the chain reaches them.
    void Play() {
        Keep();
        PassLevels(3);
        SeeTodaysStartUpScreens();
        StartLevel(GameMode::Campaign, 4);
        // The rating and cross-promotion prompts come first in the chain; here they never ask.
        AddStub(PopupType::Rate);
        AddStub(PopupType::PushGame);
        Seconds(4.1);
    }
    // A win first shows the bonus reward, and the offers come only after that is closed. The wait
    // gives up after 600 steps. The ASSERT leaves only this helper, so a test calling it carries
    // on with its own checks.
    void Win() {
        Level()->Victory();
        ASSERT_TRUE(engine->StepUntil([] { return Popups()->IsShow(PopupType::BounsReward); }, 60 * 10));
        Popups()->Hide(PopupType::BounsReward);
        Step(10);
    }
    // A loss has no bonus reward to close, so a few steps are enough.
    void Lose() {
        Level()->Defeat();
        Step(10);
    }
    static bool Shown(PopupType type) { return Popups()->IsShow(type); }
    static void SetPref(const char* key, int value) { sky::PrefStore::Current().SetInt(key, value); }
};

TEST_F(LevelOffersTest, EachOfferShowsUnderItsCountersAndClosingItLeadsToTheEndGame) {
    struct Case {
        const char* name;
        bool win;
        // Runs after the counters are cleared and before the level starts.
        std::function<void()> arrange;
        PopupType expected;  // None: straight to the end game
    };
    // The stored counters decide: a donation count of 3 makes the donation due on a win, and a
    // remove-ads count of 6 makes that offer due on a loss. With no counters at all, a loss opens
    // the pack offer; a first-show mark with a count of 1 keeps it shut, which lets the chain
    // reach remove-ads.
    const Case cases[] = {
        {"a win with the donation due", true, [] { SetPref(PopupDonate::KEY_COUNT, 3); }, PopupType::Donate},
        {"a win with nothing due", true, [] {}, PopupType::None},
        {"a loss introduces the start pack", false, [] {}, PopupType::Offer},
        {"a loss between the packs' checks", false,
         [] {
             SetPref(PopupOffer::KEY_FIRST_SHOW, 1);
             SetPref(PopupOffer::KEY_COUNT, 1);
         },
         PopupType::None},
        {"a loss with the remove-ads offer due", false,
         [] {
             SetPref(PopupOffer::KEY_FIRST_SHOW, 1);
             SetPref(PopupOffer::KEY_COUNT, 1);
             SetPref(PopupRemoveAds::KEY_COUNT, 6);
         },
         PopupType::RemoveAds},
        {"a win never asks the pack offer", true, [] { SetPref(PopupOffer::KEY_COUNT, 2); SetPref(PopupOffer::KEY_FIRST_SHOW, 1); },
         PopupType::None},
        {"a loss never asks the donation", false,
         [] {
             SetPref(PopupOffer::KEY_FIRST_SHOW, 1);
             SetPref(PopupOffer::KEY_COUNT, 1);
             SetPref(PopupDonate::KEY_COUNT, 3);
         },
         PopupType::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Keep();
        Player()->ResetSave();
        // The counters live in the preference store, so they are deleted separately from the save;
        // a count left by one case would otherwise decide the next.
        for (const char* key : {PopupDonate::KEY_COUNT, PopupDonate::KEY_FIRST_SHOW, PopupOffer::KEY_COUNT,
                                PopupOffer::KEY_FIRST_SHOW, PopupRemoveAds::KEY_COUNT}) {
            sky::PrefStore::Current().DeleteKey(key);
        }
        c.arrange();
        Play();
        if (c.win) {
            Win();
        } else {
            Lose();
        }
        // Checks all three offers, so a wrong one opening fails as well as the right one missing.
        for (PopupType t : {PopupType::Offer, PopupType::Donate, PopupType::RemoveAds}) {
            EXPECT_EQ(Shown(t), t == c.expected) << "offer " << static_cast<int>(t);
        }
        // The end game must wait while an offer is open.
        EXPECT_EQ(Shown(PopupType::EndGame), c.expected == PopupType::None);
        if (c.expected == PopupType::None) continue;
        Popups()->GetPopup(c.expected)->_OnClick_Close();
        Step(10);
        EXPECT_FALSE(Shown(c.expected));
        EXPECT_TRUE(Shown(PopupType::EndGame)) << "the end game follows the closed offer";
    }
}

// An offer whose counter says "show" but which has nothing left to sell stays shut, and the chain
// goes on as if it had declined.
TEST_F(LevelOffersTest, AnOfferWithNothingLeftToSellDoesNotShowAndTheChainGoesOn) {
    struct Case {
        const char* name;
        bool win;
        std::function<void()> arrange;
    };
    // These set-ups would open an offer in the test above; what differs is that its goods are
    // already owned. The last one, for example, repeats the due remove-ads case and adds the
    // removed-ads flag.
    const Case cases[] = {
        {"every donation pack taken", true,
         [] {
             SetPref(PopupDonate::KEY_COUNT, 3);
             Player()->SetDonate(true);
             Player()->SetGoodhearted(true);
             Player()->SetKindness(true);
         }},
        {"every pack of the pack offer taken", false,
         [] {
             for (const char* key : {PopupOffer::KEY_BOUGHT_START_PACK, PopupOffer::KEY_BOUGHT_GREAT_PACK,
                                     PopupOffer::KEY_BOUGHT_SUPER_PACK}) {
                 SetPref(key, 1);
             }
         }},
        {"forced ads removed", false,
         [] {
             SetPref(PopupOffer::KEY_FIRST_SHOW, 1);
             SetPref(PopupOffer::KEY_COUNT, 1);
             SetPref(PopupRemoveAds::KEY_COUNT, 6);
             Player()->SetRemoveAds(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Keep();
        Player()->ResetSave();
        // The bought marks are cleared too, or the packs taken in one case would still count as
        // taken in the next.
        for (const char* key : {PopupDonate::KEY_COUNT, PopupDonate::KEY_FIRST_SHOW, PopupOffer::KEY_COUNT,
                                PopupOffer::KEY_FIRST_SHOW, PopupRemoveAds::KEY_COUNT, PopupOffer::KEY_BOUGHT_START_PACK,
                                PopupOffer::KEY_BOUGHT_GREAT_PACK, PopupOffer::KEY_BOUGHT_SUPER_PACK}) {
            sky::PrefStore::Current().DeleteKey(key);
        }
        c.arrange();
        Play();
        // Not even a moment on screen: no showing starts.
        int showings = 0;
        // Listens from before the level ends, so an offer that opens and closes again within the
        // steps is counted, which the final Shown checks would miss.
        for (PopupType t : {PopupType::Offer, PopupType::Donate, PopupType::RemoveAds}) {
            Popups()->GetPopup(t)->onShowEvents.AddListener(nullptr, [&showings] { ++showings; });
        }
        if (c.win) {
            Win();
        } else {
            Lose();
        }
        EXPECT_EQ(showings, 0);
        for (PopupType t : {PopupType::Offer, PopupType::Donate, PopupType::RemoveAds}) {
            EXPECT_FALSE(Shown(t)) << "offer " << static_cast<int>(t);
        }
        EXPECT_TRUE(Shown(PopupType::EndGame));
    }
}

// Taking the offer in the level closes it and the end game follows, once.
TEST_F(LevelOffersTest, APaidOfferInTheLevelGrantsOnceAndLeadsToTheEndGame) {
    Keep();
    Player()->ResetSave();
    // With both keys gone, the loss opens the pack offer on its first showing.
    sky::PrefStore::Current().DeleteKey(PopupOffer::KEY_COUNT);
    sky::PrefStore::Current().DeleteKey(PopupOffer::KEY_FIRST_SHOW);
    Play();
    Lose();
    auto* offer = dynamic_cast<PopupOffer*>(Popups()->GetPopup(PopupType::Offer));
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->IsShow());
    const int gems = Player()->Gem();
    // Applies to the first purchase only. The second has no outcome queued and is expected to
    // succeed.
    sky::SimStore::Get().QueueOutcome(sky::PurchaseResult::Cancelled);
    offer->_OnClick_Buy();
    Step(30);
    // A cancelled purchase changes nothing: the offer stays open for another try, the gems are the
    // same and the end game still waits.
    EXPECT_TRUE(offer->IsShow());
    EXPECT_FALSE(Shown(PopupType::EndGame));
    EXPECT_EQ(Player()->Gem(), gems);
    offer->_OnClick_Buy();
    Step(30);
    EXPECT_FALSE(offer->IsShow());
    // The purchase is recorded in two places, the offer's own mark for pack 0 and the player's
    // save, and both must agree. The gems are only required to grow, so the test does not depend
    // on the size of the pack.
    EXPECT_TRUE(PopupOffer::IsBought(0));
    EXPECT_TRUE(Player()->StartOffer());
    EXPECT_GT(Player()->Gem(), gems);
    EXPECT_TRUE(Shown(PopupType::EndGame));
}

}  // namespace
