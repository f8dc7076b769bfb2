/*
 * Drives the in-level display of a loaded level through Hud() and checks what a player would see:
 * the bullet row, health bar, warnings, VIP banners, booster buttons, titles, start effect and
 * counters. The fixture loads a fresh level for each test and swaps marker sprites into the bullet
 * row, which the row tests read back as a string. Most tests are tables of cases run against one
 * display, so each case also starts from whatever the previous one left. Timed effects are
 * advanced with Step and Frames, and the checks sit shortly before or after the moment a change is
 * due.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loc/Localization.h"
#include "engine/loc/LocalizedText.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BulletShowControl.h"
#include "game/core/HealthBar.h"
#include "game/core/ShowVipEffect.h"
#include "game/core/TitleVictory.h"
#include "game/core/ShowVipEffectControl.h"
#include "game/core/Warning.h"
#include "game/player/PlayerController.h"
#include "game/save/EndlessSave.h"
#include "tests/game/ui/LevelUiFixture.h"

namespace {

using Game::Core::BulletShowControl;
using Game::Core::GameMode;
using Game::Core::GameState;

// Fills the 64 bytes of a 4 by 4 texture, four per pixel, with one value. The shade only helps
// when looking at the picture; the tests compare sprite pointers and never read pixels.
std::shared_ptr<sky::Sprite> Dot(uint8_t shade, const char* name) {
    std::vector<uint8_t> px(4 * 4 * 4, shade);
    return sky::Sprite::FromTexture(sky::Texture::FromPixels(4, 4, px.data(), name));
}

class HudTest : public leveltest::LevelUiTest {
protected:
    // The level has to be loaded before Hud() can return anything. A failed ASSERT here makes
    // googletest skip the test body, so the tests use Hud() and pips without checking them again.
    void SetUp() override {
        LevelUiTest::SetUp();
        LoadLevel();
        ASSERT_NE(Hud(), nullptr);
        pips = Hud()->bulletShow.get();
        ASSERT_NE(pips, nullptr);
        // Three sprites told apart by identity: the art of the real ones may not be there yet.
        pips->sprOff = Dot(40, "off");
        pips->sprOn = Dot(140, "on");
        pips->sprSuper = Dot(240, "super");
    }

    // What each pip shows: '.' hidden, 'o' off, 'x' on, 's' super.
    std::string Pips() const {
        std::string out;
        // The hidden check comes first, so an inactive pip reads '.' whatever sprite it still
        // carries. A visible pip with a sprite other than the three markers reads '?', which Row
        // never produces, so the comparison fails instead of passing by chance.
        for (const auto& ref : pips->nodes) {
            const sky::Image* pip = ref.get();
            if (!pip->gameObject()->activeSelf()) {
                out += '.';
            } else if (pip->sprite() == pips->sprOn) {
                out += 'x';
            } else if (pip->sprite() == pips->sprSuper) {
                out += 's';
            } else if (pip->sprite() == pips->sprOff) {
                out += 'o';
            } else {
                out += '?';
            }
        }
        return out;
    }

    // Builds the string Pips() should return: lit, then off, then super, padded with '.' to 20.
    // Row(5, 7) gives "xxxxxooooooo........". The three counts must not add up to more than 20,
    // because the padding length is unsigned and would wrap to a huge number.
    static std::string Row(int lit, int off, int super = 0) {
        std::string out(static_cast<size_t>(lit), 'x');
        out += std::string(static_cast<size_t>(off), 'o');
        out += std::string(static_cast<size_t>(super), 's');
        out += std::string(20 - out.size(), '.');
        return out;
    }

    // Borrowed from the display in SetUp; the fixture does not own it.
    BulletShowControl* pips = nullptr;
};

// The arguments of one UpdateBullet call.
struct PipStep {
    int current;
    int max;
    bool pow;
};

// The steps run in order on the same row, and only the picture after the last one is compared with
// expected.
struct PipCase {
    const char* name;
    std::vector<PipStep> steps;
    std::string expected;
};

TEST_F(HudTest, BulletPipsFollowLevelCeilingAndPowerMode) {
    // With {5, 10, false} the first 5 pips are lit, the next 5 are off and the last 10 are hidden.
    // In power mode the level no longer matters for the picture: the pips up to the ceiling all
    // turn super. The case ending in {7, 10, false} also checks that pips 11 to 20, shown while
    // the ceiling was 20, are hidden again.
    const std::vector<PipCase> cases = {
        {"one more level lights one more pip", {{4, 10, false}, {5, 10, false}}, Row(5, 5)},
        {"a ceiling that grows shows the new pips off and keeps the lit ones", {{4, 10, false}, {5, 12, false}}, Row(5, 7)},
        {"growth with all pips lit keeps the last one lit", {{12, 12, false}, {12, 14, false}}, Row(12, 2)},
        {"a lower level puts pips out", {{9, 10, false}, {3, 10, false}}, Row(3, 7)},
        {"power mode shows the whole ceiling in the power style", {{8, 10, false}, {12, 12, true}}, Row(0, 0, 12)},
        {"leaving power mode relights the level", {{8, 10, false}, {12, 12, true}, {8, 10, false}}, Row(8, 2)},
        {"a level gained during power mode is lit when it ends",
         {{6, 10, false}, {20, 20, true}, {7, 20, true}, {7, 10, false}},
         Row(7, 3)},
        {"a ceiling that grows in power mode shows the new pips in the power style", {{10, 12, true}, {10, 14, true}}, Row(0, 0, 14)},
        {"more than the row holds fills the row", {{25, 30, false}}, Row(20, 0)},
        {"a level of 0 lights nothing", {{0, 10, false}}, Row(0, 10)},
        {"a negative ceiling shows nothing", {{3, 10, false}, {-2, -1, false}}, Row(0, 0)},
    };
    for (const PipCase& c : cases) {
        // Back to an empty row between cases.
        pips->UpdateState(0, 0, false);
        // Goes through the display, while the reset above calls the row directly, so the hand-over
        // from one to the other is tested too.
        for (const PipStep& s : c.steps) Hud()->UpdateBullet(s.current, s.max, s.pow);
        EXPECT_EQ(Pips(), c.expected) << c.name;
    }
}

// fill is now divided by max, held between 0 and 1: 249 of 500 gives 0.498. low is expected only
// strictly below half, and stays false when the maximum is 0 or the health is not a number.
struct HealthCase {
    const char* name;
    float max;
    float now;
    float fill;
    bool low;
};

TEST_F(HudTest, HealthBarFillsByHealthLeftAndNeverShowsNaN) {
    sky::GameObject* body = sky::GameObject::Create("Boss");
    Game::Core::HealthBar* bar = Game::Core::HealthBar::Create(body->transform(), {0.0f, 1.6f});
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->gameObject()->activeSelf()) << "a new bar waits for its set-up";
    const HealthCase cases[] = {
        {"full", 500.0f, 500.0f, 1.0f, false},
        {"half is not low yet", 500.0f, 250.0f, 0.5f, false},
        {"below half is low", 500.0f, 249.0f, 0.498f, true},
        {"dead", 500.0f, 0.0f, 0.0f, true},
        {"overkill stays empty", 500.0f, -40.0f, 0.0f, true},
        {"overheal stays full", 500.0f, 900.0f, 1.0f, false},
        {"a maximum of 0 shows empty", 0.0f, 0.0f, 0.0f, false},
        {"a maximum of 0 with health shows empty", 0.0f, 30.0f, 0.0f, false},
        {"health that is not a number shows empty", 500.0f, std::nanf(""), 0.0f, false},
    };
    for (const HealthCase& c : cases) {
        // One bar serves the whole table, so Setup must clear what the last case left, such as an
        // empty fill after "dead". It also has to switch the bar on, and to avoid dividing by a
        // maximum of 0.
        bar->Setup(c.max);
        EXPECT_TRUE(bar->gameObject()->activeSelf()) << c.name;
        EXPECT_FLOAT_EQ(bar->imgHP.get()->fillAmount(), c.max > 0.0f ? 1.0f : 0.0f) << c.name << ": set up full";
        bar->UpdateHeath(c.now);
        // The tolerance of 0.001 is still finer than the 0.002 between the "half" and "below half"
        // cases, so the two cannot be confused.
        EXPECT_NEAR(bar->imgHP.get()->fillAmount(), c.fill, 1e-3f) << c.name;
        EXPECT_FALSE(std::isnan(bar->Fill())) << c.name;
        EXPECT_EQ(bar->IsLowHP(), c.low) << c.name;
    }
    bar->Disable();
    EXPECT_FALSE(bar->gameObject()->activeSelf());
}

TEST_F(HudTest, WarningsShowOnlyForTheirFormationsAndEndAfterFourSeconds) {
    Game::Core::Warning* warning = Hud()->warning.get();
    ASSERT_NE(warning, nullptr);
    // Reads the active flags anew at each call, so it can be used again after every step.
    auto anyShown = [warning] {
        for (const auto& ref : warning->nguyhiemObj) {
            if (ref.get()->activeSelf()) return true;
        }
        return false;
    };
    // The number is stored even for a formation without a warning; only the objects stay hidden.
    for (int id : {0, 20, 3}) {
        Hud()->SetWarning(id);
        Step();
        EXPECT_EQ(warning->sohieu, id);
        EXPECT_FALSE(anyShown()) << "formation " << id << " has no warning";
    }

    // Formation 18 uses slot 0. The slot and its edge are checked before any Step, so the warning
    // has to appear within the call itself.
    Hud()->SetWarning(18);
    sky::GameObject* slot = warning->nguyhiemObj[0].get();
    sky::Image* edge = warning->MyClasses[0].myListImage[0].get();
    sky::GameObject* sign = warning->MyClasses[0].ListObject[0].get();
    EXPECT_TRUE(slot->activeSelf());
    EXPECT_TRUE(edge->enabled());
    Step(Frames(0.3));
    EXPECT_FALSE(edge->enabled()) << "the edges blink";
    EXPECT_LT(sign->transform()->localScale().x, 0.999f) << "the sign pulses";

    // Asked again half-way, the warning does not start over.
    Step(Frames(1.7));
    // About 2.0 seconds have passed since the first call (0.3 + 1.7). Two more seconds and two
    // frames end the warning if it kept its first start; had this call restarted it, about two
    // seconds would remain and the slot would still be on.
    Hud()->SetWarning(18);
    Step(Frames(2.0) + 2);
    EXPECT_FALSE(slot->activeSelf()) << "four seconds after the first start";
    EXPECT_EQ(warning->sohieu, 0);
    EXPECT_FALSE(warning->IsRunning(0));
    // Extra time after the end, so that a pulse still running would have moved the scale away from
    // 1.
    Step(Frames(0.4));
    EXPECT_FLOAT_EQ(sign->transform()->localScale().x, 1.0f) << "no pulse is left running on the sign";
    EXPECT_FALSE(anyShown());

    // Two different warnings run side by side, and the level reset clears both.
    Hud()->SetWarning(19);
    Hud()->SetWarning(37);
    Step();
    EXPECT_TRUE(warning->nguyhiemObj[1].get()->activeSelf());
    EXPECT_TRUE(warning->nguyhiemObj[4].get()->activeSelf());
    Hud()->DefaultUI();
    // Long enough for a blink or pulse that survived the reset to show up in the two checks below.
    Step(Frames(0.6));
    EXPECT_FALSE(anyShown());
    EXPECT_FLOAT_EQ(warning->MyClasses[4].ListObject[0].get()->transform()->localScale().x, 1.0f);
}

TEST_F(HudTest, VipBannersShowOnlyWithTheBenefitAndFadeInEachTime) {
    Game::Core::ShowVipEffectControl* control = Hud()->showVipEffect.get();
    ASSERT_NE(control, nullptr);
    Game::Core::ShowVipEffect* banner = nullptr;
    // Finds the banner by its benefit type, so the test does not depend on the order of the list.
    for (const auto& ref : control->showEffects) {
        if (ref.get()->type == Game::Data::VipBenefitType::ExtraSuperTime) banner = ref.get();
    }
    ASSERT_NE(banner, nullptr);
    sky::GameObject* body = banner->rectParent.get()->gameObject();

    Save()->Vip_SetValue(3);  // no longer power mode at VIP 3
    Hud()->ShowVipEffect(Game::Data::VipBenefitType::ExtraSuperTime);
    Step(Frames(0.2));
    EXPECT_FALSE(body->activeSelf()) << "a VIP level without the benefit shows no banner";

    Save()->Vip_SetValue(4);
    // The second round starts from what the first left behind. It passes only if the icon is faded
    // out and the banner is in its starting place again before each showing.
    for (int round = 0; round < 2; ++round) {
        Hud()->ShowVipEffect(Game::Data::VipBenefitType::ExtraSuperTime);
        Step();
        EXPECT_TRUE(body->activeSelf()) << round;
        EXPECT_LT(banner->imgIcon.get()->alpha(), 0.2f) << round << ": the icon starts faded out";
        // After delayTime1 the fade and the drop must both be finished, so the icon is nearly
        // opaque and the banner rests at kDropY. The further delayTime2 covers the stay and the
        // return, with two frames to spare.
        Step(Frames(banner->delayTime1));
        EXPECT_GT(banner->imgIcon.get()->alpha(), 0.95f) << round << ": the icon faded in";
        EXPECT_NEAR(banner->rectParent.get()->anchoredPosition().y, Game::Core::ShowVipEffect::kDropY, 1.0f) << round;
        Step(Frames(banner->delayTime2) + 2);
        EXPECT_FALSE(body->activeSelf()) << round << ": the banner is gone";
        EXPECT_NEAR(banner->rectParent.get()->anchoredPosition().y, 0.0f, 1e-3f) << round << ": and back in place";
    }
}

TEST_F(HudTest, BoosterButtonsSpendOnlyWhenTheBoosterCanTakeEffect) {
    Hud()->ShowUI();
    // Makes both boosters available. From here a button that is still active means its booster is
    // unspent, which is how the checks below tell.
    Hud()->SetUseRocket(true);
    Hud()->SetUseShield(true);
    sky::GameObject* rocket = Hud()->btnRocket.get();
    sky::GameObject* shield = Hud()->btnShield.get();
    auto* player = Game::Core::PlayerController::Instance();
    ASSERT_NE(player, nullptr);

    // During the fighter's entry the level has not begun: the boosters are kept.
    Manager()->SetState(GameState::Setup);
    // A frame has to pass after a change of state or of the fighter before the buttons are read or
    // tapped, since they may follow it only on the next update.
    Step();
    EXPECT_FALSE(rocket->GetComponent<sky::Button>()->interactable());
    Tap(rocket);
    Tap(shield);
    EXPECT_TRUE(rocket->activeSelf());
    EXPECT_TRUE(shield->activeSelf());

    // While the fighter is away after a death, likewise.
    Manager()->SetState(GameState::Playing);
    // The state alone is not enough: it is Playing here, yet the tap must still be refused because
    // the fighter is inactive.
    player->gameObject()->SetActive(false);
    Step();
    Tap(rocket);
    EXPECT_TRUE(rocket->activeSelf());

    // Flying in a running level, a tap spends each booster once.
    player->gameObject()->SetActive(true);
    Step();
    EXPECT_TRUE(rocket->GetComponent<sky::Button>()->interactable());
    // Using the rocket hides only its own button; the shield must remain for its own tap.
    Tap(rocket);
    EXPECT_FALSE(rocket->activeSelf());
    EXPECT_TRUE(shield->activeSelf());
    Tap(shield);
    EXPECT_FALSE(shield->activeSelf());
}

// One row of the title table: the mode and language to set, and the two texts that must come out.
struct TitleCase {
    const char* name;
    GameMode mode;
    const char* language;
    std::string title;
    std::string tag;  // empty: hidden
};

TEST_F(HudTest, TheTitleNamesTheLevelByModeInTheLanguageOfThePlayer) {
    // Levels count from 0 here, so 11 is shown as 12.
    Manager()->SetLevel(11);
    Manager()->SetDifficult(Game::Data::DifficultType::Hell);
    const TitleCase cases[] = {
        {"campaign", GameMode::Campaign, "en", "LEVEL 12", "HELL"},
        {"campaign in Vietnamese", GameMode::Campaign, "vi", "MÀN 12", "ĐỊA NGỤC"},
        {"test flight", GameMode::TestFighter, "en", "TEST FIGHTER", ""},
    };
    for (const TitleCase& c : cases) {
        ASSERT_TRUE(sky::Localization::Get().SetLanguage(c.language));
        // Gives the label the same term before each case, whatever the previous one left on it.
        // Language, term and mode are all set before ShowUI, which is the call expected to build
        // the title.
        Hud()->paramLevel.get()->SetTerm("hud_level");
        Manager()->SetMode(c.mode);
        Hud()->ShowUI();
        EXPECT_TRUE(Hud()->gridCamp.get()->activeSelf()) << c.name;
        EXPECT_FALSE(Hud()->gridBoss.get()->activeSelf()) << c.name;
        EXPECT_EQ(Hud()->locTitle.get()->text(), c.title) << c.name;
        EXPECT_EQ(Hud()->paramMode.get()->gameObject()->activeSelf(), !c.tag.empty()) << c.name;
        // For a hidden tag only its visibility counts; its text is not compared.
        if (!c.tag.empty()) {
            EXPECT_EQ(Hud()->paramMode.get()->text(), c.tag) << c.name;
        }
    }
    // The language belongs to a shared object, so it is put back for the English texts below.
    sky::Localization::Get().SetLanguage("en");

    Manager()->SetMode(GameMode::Endless);
    Hud()->ShowUI();
    EXPECT_TRUE(Hud()->gridEndless.get()->activeSelf());
    EXPECT_FALSE(Hud()->gridCamp.get()->activeSelf());
    EXPECT_EQ(Hud()->paramCurrent.get()->text(), "PLANET 1");
    EXPECT_EQ(Hud()->paramCurrentWave.get()->text(), "WAVE 1/6");

    Manager()->SetMode(GameMode::TestWave);
    Hud()->ShowUI();
    EXPECT_FALSE(Hud()->gridCamp.get()->activeSelf() || Hud()->gridBoss.get()->activeSelf() ||
                 Hud()->gridEndless.get()->activeSelf())
        << "a test wave shows no title";
}

TEST_F(HudTest, TheStartEffectShowsForTheFightersEntry) {
    Hud()->StartGameSetup();
    EXPECT_TRUE(Hud()->objStartEffect.get()->activeSelf());
    // Brackets the end of the effect: still on two frames before kStartEffectSeconds, gone one
    // frame after it.
    Step(Frames(Game::Core::GameplayUIControl::kStartEffectSeconds) - 2);
    EXPECT_TRUE(Hud()->objStartEffect.get()->activeSelf());
    Step(3);
    EXPECT_FALSE(Hud()->objStartEffect.get()->activeSelf());
}

TEST_F(HudTest, CountersShowScoreColouredCoinsAndLives) {
    Hud()->ShowUI();
    Hud()->UpdateScore(12345);
    Hud()->UpdateCoin(87);
    Hud()->UpdateLife(2);
    EXPECT_EQ(Hud()->paramScore.get()->text(), "12345");
    // The coin text is compared with its colour markup, as stored and not as drawn.
    EXPECT_EQ(Hud()->paramBouns.get()->text(), "<color=#F3EE76>87</color>");
    EXPECT_EQ(Hud()->txtHeart.get()->text(), "2");

    EXPECT_TRUE(Hud()->playerUI.get()->activeSelf());
    Hud()->HideUI();
    EXPECT_FALSE(Hud()->playerUI.get()->activeSelf());
    // Called while the player panel is hidden, so the victory title has to show and hide without
    // it.
    Hud()->ShowTitleVictory(true);
    EXPECT_TRUE(Hud()->titleVictory.get()->gameObject()->activeSelf());
    Hud()->ShowTitleVictory(false);
    EXPECT_FALSE(Hud()->titleVictory.get()->gameObject()->activeSelf());
}

}  // namespace
