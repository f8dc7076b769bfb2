/*
 * Checks what the fighters' weapons fire, how often, and how strong they are compared with one
 * another. Volley tests clear the air, fly a fighter at a level, call the firing method directly
 * and read the bullets back as Shot records before the game steps. Cycle and charge tests let the
 * weapon fire by itself over counted steps. The balance test works out damage per second from the
 * weapons' own tables, while the beam tests measure real damage on a body, since a beam launches
 * no bullets to count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "game/player/BuletPlayerController.h"
#include "game/player/FighterShoot1.h"
#include "game/player/FighterShoot2.h"
#include "game/player/FighterShoot3.h"
#include "game/player/FighterShoot4.h"
#include "game/player/FighterShoot5.h"
#include "game/player/FighterShoot6.h"
#include "game/player/FighterShoot7.h"
#include "game/player/LightningDame.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using playertest::PlayerTest;

// A copy of one bullet's values at the moment of reading, so stopping or moving the bullet later
// does not change the record.
struct Shot {
    float heading;  // degrees from straight up
    float dx;       // from the weapon
    float speed;
    bool homing;
};

class WeaponsTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Player()->ActiveFighter();
        Player()->transform()->SetPosition({0.0f, -3.0f, 0.0f});
    }

    // Flies the fighter first, because its weapon is made and given its level that way. The result
    // is null when the weapon is not a W, so the type has to match the id.
    template <class W>
    W* Weapon(int id, int level) {
        Fly(id, level);
        return dynamic_cast<W*>(Pool()->Weapon(id));
    }

    // The bullets in flight, left to right.
    static std::vector<Shot> InFlight() {
        std::vector<Shot> shots;
        const float x0 = Player()->CurrentPosition().x;
        for (BuletPlayerController* b : sky::FindObjectsOfType<BuletPlayerController>()) {
            // Bullets without this flag are left out, so a stopped bullet waiting for reuse does
            // not spoil the counts.
            if (!b->isCanbeStop) continue;
            // x comes first on purpose: straight up (0, 1) gives 0 degrees and straight right (1,
            // 0) gives 90, with the left side negative. The factor turns radians into degrees.
            const float heading = std::atan2(b->xDir, b->yDir) * 57.29578f;
            shots.push_back({heading, b->transform()->position().x - x0, b->speed,
                             b->typeMoveOfBulletPlayer == TypeMoveOfBulletPlayer::Chasing});
        }
        // Rays that start from the same point have equal dx, so the heading decides their order
        // and a fan reads -7, 0, 7.
        std::sort(shots.begin(), shots.end(), [](const Shot& a, const Shot& b) { return a.dx < b.dx || (a.dx == b.dx && a.heading < b.heading); });
        return shots;
    }
    static void ClearFlight() {
        for (BuletPlayerController* b : sky::FindObjectsOfType<BuletPlayerController>()) b->Stop();
    }
};

// The length of headings is also the number of bullets expected. Homing shots need an entry to
// make up that number, but its value is not compared.
struct VolleyCase {
    const char* what;
    int fighter;
    int level;
    void (*fire)(MainShoot&);
    std::vector<float> headings;  // sorted left to right
    int homing;
};

TEST_F(WeaponsTest, EachWeaponsVolleyByLevel) {
    // These lambdas capture nothing, so they convert to the plain function pointer in VolleyCase.
    // The casts are unchecked: a row must pair a fighter with the lambda written for its weapon.
    const auto f1 = [](MainShoot& w) { static_cast<FighterShoot1&>(w).Volley(); };
    const auto f2 = [](MainShoot& w) { static_cast<FighterShoot2&>(w).Volley(); };
    const auto f3 = [](MainShoot& w) { static_cast<FighterShoot3&>(w).Volley(); };
    const auto f4 = [](MainShoot& w) {
        static_cast<FighterShoot4&>(w).MiddleShot();
        static_cast<FighterShoot4&>(w).SeekerVolley();
    };
    const auto f6 = [](MainShoot& w) {
        static_cast<FighterShoot6&>(w).MiddleShot();
        static_cast<FighterShoot6&>(w).SideShots();
    };
    const VolleyCase cases[] = {
        {"fighter 1, one shot", 0, 1, f1, {0.0f}, 0},
        {"fighter 1, three parallel shots", 0, 3, f1, {0.0f, 0.0f, 0.0f}, 0},
        {"fighter 1 opens a three-ray fan at level 4", 0, 4, f1, {-7.0f, 0.0f, 7.0f}, 0},
        {"fighter 2, a tight symmetric fan", 1, 4, f2, {-3.0f, -1.0f, 1.0f, 3.0f}, 0},
        {"fighter 3, two shots", 2, 2, f3, {0.0f, 0.0f}, 0},
        {"fighter 3 stops at five shots", 2, 12, f3, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 0},
        {"fighter 4, middle and one pair of seekers", 3, 7, f4, {0.0f, 0.0f, 0.0f}, 2},
        {"fighter 4 adds a second pair from level 8", 3, 8, f4, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 4},
        {"fighter 6, middle and side shots", 5, 5, f6, {0.0f, 0.0f, 0.0f}, 0},
    };
    for (const VolleyCase& c : cases) {
        ClearFlight();
        auto* weapon = Weapon<MainShoot>(c.fighter, c.level);
        ASSERT_NE(weapon, nullptr) << c.what;
        // Fired by hand with no step before the bullets are read, so the weapon's own timer adds
        // nothing and the bullets are still at their starting points.
        c.fire(*weapon);
        const std::vector<Shot> shots = InFlight();
        // Has to stop the test on a mismatch, because the loop below uses the shot's index to read
        // headings.
        ASSERT_EQ(shots.size(), c.headings.size()) << c.what;
        int homing = 0;
        for (size_t i = 0; i < shots.size(); ++i) {
            // Seekers are counted, not compared by heading. At level 7 fighter 4 has one middle
            // shot and two seekers, three in all; at level 8 there are four seekers and five
            // shots.
            if (shots[i].homing) {
                ++homing;
                continue;
            }
            EXPECT_NEAR(shots[i].heading, c.headings[i], 1e-3f) << c.what << " shot " << i;
        }
        EXPECT_EQ(homing, c.homing) << c.what;
    }
}

TEST_F(WeaponsTest, FansAndRowsAreSymmetricAboutTheFighter) {
    // Covers rows of parallel shots (2 and 3), fans (4 and 5) and 13, the level that power mode
    // uses for this weapon. Matching shots on the two sides cancel out, as -7 and 7 do, so both
    // sums come to zero.
    for (int level : {2, 3, 4, 5, 13}) {
        ClearFlight();
        Weapon<FighterShoot1>(0, level)->Volley();
        float sumDx = 0.0f;
        float sumHeading = 0.0f;
        for (const Shot& s : InFlight()) {
            sumDx += s.dx;
            sumHeading += s.heading;
        }
        EXPECT_NEAR(sumDx, 0.0f, 1e-3f) << "fighter 1 level " << level;
        EXPECT_NEAR(sumHeading, 0.0f, 1e-3f) << "fighter 1 level " << level;
    }
    ClearFlight();
    Weapon<FighterShoot3>(2, 2)->Volley();
    const std::vector<Shot> pair = InFlight();
    ASSERT_EQ(pair.size(), 2u);
    // The two shots stand 1/14 of a unit to either side, 1/7 apart.
    EXPECT_NEAR(pair[0].dx, -1.0f / 14.0f, 1e-4f);
    EXPECT_NEAR(pair[1].dx, 1.0f / 14.0f, 1e-4f);
}

TEST_F(WeaponsTest, PowerModeFiresEachWeaponsPowerVolley) {
    auto* w1 = Weapon<FighterShoot1>(0, 2);
    Pool()->SetPow(0);
    // Power mode replaces the level the fighter was flown at: 2 becomes 13.
    EXPECT_EQ(w1->Level(), 13);
    ClearFlight();
    w1->Volley();
    const std::vector<Shot> fan = InFlight();
    ASSERT_EQ(fan.size(), 12u);
    // Twelve rays have eleven gaps between them, so an even fan spanning 77 degrees has 7 degrees
    // to a gap, the same as the fan at level 4.
    EXPECT_NEAR(fan.back().heading - fan.front().heading, 77.0f, 1e-3f) << "a 12-ray fan spanning 77 degrees";
    // Fighter ids with the level their weapon reports in power mode. The first fighter is checked
    // above, and the beam fighter, id 4, has its own test further down.
    const struct {
        int fighter;
        int powerLevel;
    } levels[] = {{1, 14}, {2, 14}, {3, 15}, {5, 16}, {6, 20}};
    for (const auto& l : levels) {
        Fly(l.fighter, 1);
        Pool()->SetPow(l.fighter);
        EXPECT_EQ(Pool()->Weapon(l.fighter)->Level(), l.powerLevel) << "fighter " << l.fighter + 1;
        EXPECT_TRUE(Pool()->Weapon(l.fighter)->IsFire());
    }
}

TEST_F(WeaponsTest, PeriodsByLevel) {
    auto* w3 = Weapon<FighterShoot3>(2, 5);
    // The factors below multiply this rate. Level 5 has a factor of 1, so its period is the rate
    // itself, and level 10 waits 0.62 of it.
    const float base = w3->fireRate;
    const struct {
        int level;
        float factor;
    } f3[] = {{5, 1.0f}, {6, 0.93f}, {10, 0.62f}, {14, 0.37f}, {20, 0.37f}};
    for (const auto& c : f3) {
        w3->SetBullet(c.level);
        EXPECT_NEAR(w3->Period(), base * c.factor, 1e-6f) << "fighter 3 level " << c.level << " (the table's top serves above it)";
    }
    auto* w7 = Weapon<FighterShoot7>(6, 3);
    const float at3 = w7->MainPeriod();
    // Changes the level on the same weapon without flying again, so the two periods can be
    // compared directly.
    w7->SetBullet(4);
    EXPECT_NEAR(w7->StepFireRateMain(), 3.1f, 1e-5f);
    EXPECT_LT(w7->MainPeriod(), at3) << "level 4 fires faster than level 3";
    EXPECT_NEAR(w7->SidePeriod(), 0.21f, 1e-6f);
    auto* w4 = Weapon<FighterShoot4>(3, 9);
    // At level 9 the wait between middle shots has dropped by 0.08 s, to 0.17 s.
    EXPECT_NEAR(w4->MiddlePeriod(), 0.25f - 0.08f, 1e-6f);
    EXPECT_FLOAT_EQ(w4->SeekerPeriod(), FighterShoot4::kFireRateNext[9]);
    // A level far beyond the table must be held to its last entry instead of reading past the end.
    w4->SetBullet(40);
    EXPECT_FLOAT_EQ(w4->MiddleFactor(), FighterShoot4::kDameMid.back()) << "levels past the table read its last entry";
}

TEST_F(WeaponsTest, TheCycleFiresOnlyWhilePlayingAtItsPeriodAndNothingAtLevelZero) {
    auto* w = Weapon<FighterShoot2>(1, 1);
    Step(600);
    const int volleys = static_cast<int>(InFlight().size());  // one bullet per volley, each lives under 1 s
    EXPECT_GT(volleys, 0);
    ClearFlight();
    // Count volleys over 10 s by the bullets launched.
    int launched = 0;
    for (int i = 0; i < 600; ++i) {
        // A step counts as one launch when more bullets are in flight after it than before. This
        // works because level 1 fires a single bullet per volley.
        const size_t before = InFlight().size();
        Step();
        if (InFlight().size() > before) ++launched;
    }
    const float dt = 1.0f / 60.0f;
    // The timer is checked once per step, so a volley may come late; two steps of delay per volley
    // are allowed. With a period of 0.25 s, the limits over 10 s would be 35 and 41 launches.
    EXPECT_GE(launched, static_cast<int>(10.0f / (w->Period() + 2.0f * dt)));
    EXPECT_LE(launched, static_cast<int>(10.0f / w->Period()) + 1);

    ClearFlight();
    SetState(Game::Core::GameState::Setup);
    Step(60);
    EXPECT_TRUE(InFlight().empty()) << "silent outside the Playing state";
    Fly(1, 0);
    Step(60);
    EXPECT_TRUE(InFlight().empty()) << "level 0 fires nothing";
    Fly(1, 3);
    Pool()->TurnOff();
    Step(60);
    EXPECT_TRUE(InFlight().empty()) << "a weapon turned off stays silent";
}

TEST_F(WeaponsTest, TheOutfitChargeIsLostWhenTheWeaponTurnsOffAndReleasedOnlyByTheCharge) {
    // Has to be set before the fighter flies, since the weapon is expected to carry the outfit as
    // soon as it is fetched.
    Manager()->SetIsTestOutfit(true);
    auto* w = Weapon<FighterShoot4>(3, 0);
    ASSERT_TRUE(w->isSkin);
    Step(60);
    EXPECT_TRUE(w->IsCharging()) << "the outfit charge runs even at level 0";
    EXPECT_TRUE(InFlight().empty());
    Pool()->TurnOff();
    // 400 steps are more than six seconds, to give an interrupted charge time to show up if it
    // were still running.
    Step(400);
    EXPECT_TRUE(InFlight().empty()) << "a charge cut short releases nothing";
    Fly(3, 0);
    // The charge time is in seconds, so it is turned into steps at 60 per second, with 5 more for
    // the release. Level 0 fires nothing by itself, which makes the charged shot the only bullet
    // in the air.
    Step(static_cast<int>(w->thoiGianTuKhi * 60.0f) + 5);
    const std::vector<Shot> shots = InFlight();
    ASSERT_EQ(shots.size(), 1u) << "a finished charge releases its shot";
    EXPECT_NEAR(shots[0].speed, FighterShoot4::kChargedSpeed, 1e-5f);
}

// Damage factor per second a weapon puts out at its current level, every shot counted.
float NominalOutput(MainShoot* weapon) {
    const float level = static_cast<float>(weapon->Level());
    // Up to level 3 the volley has as many shots as the level; from level 4 it has one fewer.
    // Level 4 gives 3 rays, and power mode at level 13 gives 12, as the volley tests find.
    if (auto* w = dynamic_cast<FighterShoot1*>(weapon)) return (level <= 3 ? level : level - 1) / w->Period();
    if (auto* w = dynamic_cast<FighterShoot2*>(weapon)) return level * w->dame / w->Period();
    // The number of shots stops growing at five, so above that level a higher output has to come
    // from the shorter period.
    if (auto* w = dynamic_cast<FighterShoot3*>(weapon)) return std::min(level, 5.0f) * w->fixRate / w->Period();
    if (auto* w = dynamic_cast<FighterShoot4*>(weapon)) {
        // The seekers come in pairs, one below kSecondPairLevel and two from there on, and each
        // seeker counts with a factor of 1.5.
        const float seekers = level >= FighterShoot4::kSecondPairLevel ? 4.0f : 2.0f;
        return w->MiddleFactor() / w->MiddlePeriod() + seekers * 1.5f / w->SeekerPeriod();
    }
    if (auto* w = dynamic_cast<FighterShoot5*>(weapon)) {
        // The beam has no period to divide by, since its strength is already a rate per second.
        // Power mode is read as level 18, the level it is meant to equal.
        return FighterShoot5::BeamBase(weapon->Level() >= FighterShoot5::kPowerLevel ? 18 : weapon->Level()) * w->fixRate;
    }
    if (auto* w = dynamic_cast<FighterShoot6*>(weapon)) {
        // The level is used as an index and held to 16, which is also this weapon's power level.
        // The side term is doubled for the two side shots.
        const size_t i = static_cast<size_t>(std::min(weapon->Level(), 16));
        return w->CoeffiecientBlmid[i] / w->MiddlePeriod() + 2.0f * w->Coefficient[i] / w->SidePeriod();
    }
    if (auto* w = dynamic_cast<FighterShoot7*>(weapon)) return w->fixRateMain / w->MainPeriod() + 2.0f * w->fixRateSide / w->SidePeriod();
    // A weapon type with no branch above scores 0 and so fails the power comparison in the next
    // test, because 0 is not greater than 0.
    return 0.0f;
}

TEST_F(WeaponsTest, TheSevenWeaponsAreEvenlyMatchedAtLevelTenAndPowerModeOutdoesIt) {
    std::vector<float> atTen;
    for (int id = 0; id < FighterPoolControl::kFighterCount; ++id) {
        Fly(id, 10);
        MainShoot* weapon = Pool()->Weapon(id);
        // The same weapon pointer is measured three times, at level 10, in power mode and at level
        // 4. The output follows the weapon's current level, so the order of the calls matters.
        atTen.push_back(NominalOutput(weapon));
        Pool()->SetPow(id);
        EXPECT_GT(NominalOutput(weapon), atTen.back() * 1.2f) << "power mode of fighter " << id + 1;
        Fly(id, 4);
        EXPECT_LT(NominalOutput(weapon), atTen.back()) << "level 4 of fighter " << id + 1;
    }
    // Sorts a copy, so atTen stays in fighter order and a failure names the right fighter.
    std::vector<float> sorted = atTen;
    std::sort(sorted.begin(), sorted.end());
    const float median = sorted[sorted.size() / 2];
    for (size_t id = 0; id < atTen.size(); ++id) {
        // The seven are compared with their median, so one very strong or weak weapon does not
        // move the yardstick. With a median of 10, the others must lie between 7.5 and 13.
        EXPECT_GT(atTen[id], 0.75f * median) << "fighter " << id + 1 << " falls behind";
        EXPECT_LT(atTen[id], 1.3f * median) << "fighter " << id + 1 << " outclasses the rest";
    }
}

class BeamTest : public WeaponsTest {
protected:
    // Beam damage on a body above the fighter over one second of game time at a step rate.
    float DamageOverOneSecond(int stepsPerSecond, int level) {
        Done_DestroyByContact* body = Enemy({0.0f, 1.0f});
        Fly(4, level);
        // Fewer steps are made longer to cover the same second: at 30 steps the scale is 2, so one
        // step is worth 1/30 s of game time.
        sky::Time::SetTimeScale(60.0f / static_cast<float>(stepsPerSecond));
        Step(stepsPerSecond);
        sky::Time::SetTimeScale(1.0f);
        const float dealt = Damage(body);
        // The damage is read before the body goes back to the pool. Removing the body and turning
        // the weapon off keeps one measurement from adding to the next.
        Tovrin::Collection::ObjectPool::Recycle(body);
        Pool()->TurnOff();
        Step();
        return dealt;
    }
    // Needs the fifth fighter to have flown already, because its weapon and beam are used here
    // without a null check.
    LightningDame* Beam() { return dynamic_cast<FighterShoot5*>(Pool()->Weapon(4))->lightningDame.get(); }
};

TEST_F(BeamTest, BeamDamageFollowsBeamTimeTheSameAtThirtyAndSixtyStepsPerSecond) {
    const float at60 = DamageOverOneSecond(60, 10);
    const float at30 = DamageOverOneSecond(30, 10);
    const float perSecond = Beam()->lightdame;
    EXPECT_GT(perSecond, 0.0f);
    // Damage arrives in steps, so the total may miss the rate slightly. The margin is 5 percent
    // plus one point: 11 points for a beam of 200 per second.
    EXPECT_NEAR(at60, perSecond, perSecond * 0.05f + 1.0f);
    EXPECT_NEAR(at30, at60, perSecond * 0.05f + 1.0f);
}

TEST_F(BeamTest, TheBeamStrengthFollowsTheLevelAndPowerEqualsLevelEighteen) {
    Fly(4, 1);
    const float one = Beam()->lightdame;
    Fly(4, 10);
    // Compares ratios, so the test holds whatever base damage the level table is multiplied by.
    EXPECT_NEAR(Beam()->lightdame / one, FighterShoot5::BeamBase(10) / FighterShoot5::BeamBase(1), 1e-4f);
    EXPECT_NEAR(dynamic_cast<FighterShoot5*>(Pool()->Weapon(4))->currentLine->width, 0.9f, 1e-5f);
    Fly(4, 18);
    const float eighteen = Beam()->lightdame;
    // Starts from a low level on purpose: the strength of level 18 can then come only from power
    // mode.
    Fly(4, 2);
    Pool()->SetPow(4);
    EXPECT_FLOAT_EQ(Beam()->lightdame, eighteen);
}

TEST_F(BeamTest, WithNothingAboveTheBeamReachesTheTopAndAnyNonBodyStopsItHarmlessly) {
    Fly(4, 5);
    Step(2);
    EXPECT_NEAR(Beam()->transform()->position().y, LightningDame::kTopWhenFree, 1e-4f);
    sky::GameObject* wall = sky::GameObject::Create("Wall");
    wall->SetLayer(Game::Core::Layers::kEnemy);
    wall->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    // The wall has a collider but no enemy body component. Its centre is at y = 2 with a radius of
    // 0.5, so the beam coming from below meets it at 1.5.
    wall->AddComponent<sky::CircleCollider2D>()->SetRadius(0.5f);
    Step(10);
    EXPECT_NEAR(Beam()->transform()->position().y, 1.5f + LightningDame::kAboveHit, 1e-3f);
    // The beam is stopped by the wall but takes no target from it, so there is nothing to damage.
    EXPECT_EQ(Beam()->Enemy.get(), nullptr);
    Pool()->TurnOff();
    EXPECT_FALSE(Beam()->gameObject()->activeSelf());
}

}  // namespace
