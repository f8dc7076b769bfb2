/*
 * Checks how an egg's health is split, how a meteorite shower times, aims and scales what it
 * throws, and how a wave's enemies fire. The shower tests play a real level, killing wave after
 * wave until the shower runs, and keep the wave order at that moment to tell later whether the
 * wave has ended. Most of them step with the fighter held aside, because the shower's clock stops
 * while the fighter is down. Several then overwrite the shower's public settings to force one kind
 * of throw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "game/collection/SupportFunction.h"
#include "game/data/WaveType.h"
#include "game/combat/DestroyAfterTime.h"
#include "game/waves/Enemyshoot1.h"
#include "game/waves/InstantiateMeteorite.h"
#include "tests/support/HazardFixture.h"

namespace {

using Game::Core::GameState;
using Game::Data::WaveType;

TEST(EggShowerSplit, TheShellAndTheChickBothGetHealthByTheRecordsProportion) {
    struct Case {
        const char* what;
        int total;
        float shell;
        float whole;
        int shellHealth;
        int chickHealth;
    };
    // The shell gets total x shell / whole, rounded down, and the chick the rest: 1000 x 1 / 3
    // gives 333 and 667. Dividing the weights as integers first would give the shell nothing.
    // Weights that make no sense split evenly, and a total of 1 is raised to one point each, so
    // there the sum exceeds the total.
    const Case cases[] = {
        {"the record's proportion", 100, 30.0f, 100.0f, 30, 70},
        {"a proportion below one is not truncated away", 1000, 1.0f, 3.0f, 333, 667},
        {"no shell weight: an even split", 100, 0.0f, 100.0f, 50, 50},
        {"no whole: an even split", 100, 10.0f, 0.0f, 50, 50},
        {"a shell heavier than the whole: an even split", 100, 150.0f, 100.0f, 50, 50},
        {"a tiny wave still gives both one", 1, 1.0f, 2.0f, 1, 1},
        {"two points split one and one", 2, 0.9f, 1.0f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InstantiateMeteorite::EggSplit split = InstantiateMeteorite::SplitEggHealth(c.total, c.shell, c.whole);
        EXPECT_EQ(split.shell, c.shellHealth);
        EXPECT_EQ(split.chick, c.chickHealth);
        EXPECT_GT(split.shell, 0);
        EXPECT_GT(split.chick, 0);
    }
}

class MeteoriteWaveTest : public skytest::HazardTest {
protected:
    // Level index 2 throws its rock shower as its third wave.
    void SetUp() override {
        HazardTest::SetUp();
        StartLevel(2);
        shower = Runner()->meteoriteController.get();
        ASSERT_NE(shower, nullptr);
        // Each pass clears the current wave and gives the level half a second to move on. The
        // limit of 40 turns a shower that never comes into a failed assertion instead of an
        // endless loop.
        for (int guard = 0; guard < 40 && !shower->isRunUpdate; ++guard) {
            KillWave();
            StepSeconds(0.5);
        }
        ASSERT_TRUE(shower->isRunUpdate) << "the shower started";
        ASSERT_EQ(Runner()->waveType(), WaveType::Meteorite);
        order = Runner()->WaveOrder();
    }
    // Steps with the fighter alive and out of the rocks' way, so the shower keeps its clock.
    void StepShower(double seconds) { StepWithTheFighterAside(seconds); }
    InstantiateMeteorite* shower = nullptr;
    int order = 0;
};

TEST_F(MeteoriteWaveTest, TheShowerThrowsForTwentySecondsAndEndsOnceItsBodiesAreGone) {
    manager->SetState(GameState::Playing);
    const float rate = shower->fireRate;
    ASSERT_GT(rate, 0.0f);
    StepShower(0.9);
    EXPECT_EQ(shower->Thrown(), 0) << "a second's lead-in";
    // The clock now stands at 19.9 s. With the one-second lead-in the throwing ends at about 21 s,
    // and the next 1.4 s carry the test just past that.
    StepShower(19.0);
    // The rocks thrown last are kept falling past the end of the shower.
    for (Done_DestroyByContact* rock : Alive()) {
        // A rock that timed out by itself could empty the wave before the test looks, so the
        // living ones get 15 s more.
        if (auto* life = rock->GetComponent<DestroyAfterTime>()) life->SetTime(15.0f);
    }
    StepShower(1.4);
    const int thrown = shower->Thrown();
    // A throw falls on a frame, so each gap can run up to one frame over the rate. With a rate of
    // 0.5 s, for example, 20 / 0.5167 gives 38, and 36 to 39 throws would pass.
    const int expected = static_cast<int>(20.0f / (rate + 1.0f / 60.0f));
    EXPECT_GE(thrown, expected - 2);
    EXPECT_LE(thrown, expected + 1);
    StepShower(0.5);
    EXPECT_EQ(shower->Thrown(), thrown) << "no throw after 20 s";
    ASSERT_FALSE(Alive().empty()) << "rocks are still falling";
    EXPECT_EQ(Runner()->WaveOrder(), order) << "the wave waits for them";
    // Both conditions are now met, time over and no bodies left, so this is what lets the wave
    // end.
    KillWave();
    StepShower(0.5);
    EXPECT_FALSE(shower->isRunUpdate);
    EXPECT_GT(Runner()->WaveOrder(), order) << "the wave ended with its last rock";
}

TEST_F(MeteoriteWaveTest, EmptyingTheWaveEarlyDoesNotEndTheShower) {
    manager->SetState(GameState::Playing);
    // Four seconds is well inside the throwing time, so an empty wave here is only a gap between
    // rocks.
    StepShower(4.0);
    KillWave();
    StepShower(0.2);
    EXPECT_EQ(Runner()->WaveOrder(), order);
    EXPECT_TRUE(shower->isRunUpdate);
}

TEST_F(MeteoriteWaveTest, TheShowerHoldsItsClockWhileTheFighterIsDown) {
    StepShower(3.0);
    const int thrown = shower->Thrown();
    const float left = shower->delay;
    Player()->DeactiveFighter();
    // StepSeconds is used on purpose: StepShower keeps the fighter alive, which would let the
    // clock run again. The remaining delay is then compared for equality, so even one counted
    // frame fails.
    StepSeconds(3.0);
    EXPECT_EQ(shower->Thrown(), thrown);
    EXPECT_FLOAT_EQ(shower->delay, left);
}

TEST_F(MeteoriteWaveTest, ARockIsAsToughSlowAndBigAsItsSizeFactor) {
    StepShower(3.0);
    Done_DestroyByContact* rock = shower->NhanHang.get();
    ASSERT_NE(rock, nullptr);
    const float k = shower->k1;
    // The two limits are ordered here because the settings may hold them either way round.
    EXPECT_GE(k, std::min(shower->kmin, shower->kmax));
    EXPECT_LE(k, std::max(shower->kmin, shower->kmax));
    // One factor drives all three traits. At k = 2 a rock has twice the health and twice the scale
    // of one at k = 1, and half its speed.
    EXPECT_NEAR(rock->GetOriginalHealth(), k * static_cast<float>(shower->health_of_rock) / shower->coefficient, 1e-3f);
    EXPECT_FLOAT_EQ(rock->transform()->localScale().x, k);
    auto* mover = rock->GetComponent<MoveInLine>();
    ASSERT_NE(mover, nullptr);
    EXPECT_NEAR(mover->speedy, shower->speedy / k, 1e-3f) << "big rocks fly slower";
    EXPECT_LT(mover->speedy, 0.0f) << "the shower falls";
}

TEST_F(MeteoriteWaveTest, AnElectricShowerThrowsRowsOfThreeAtTheTop) {
    shower->isRock = false;
    shower->Electric = 1;
    shower->speedx = 0.0f;
    shower->speedy = -1.0f;
    const int before = shower->Thrown();
    // Stepping one frame at a time stops the test right after the throw, before the bodies fall
    // far from the top row or another row joins them.
    for (int i = 0; i < 180 && shower->Thrown() < before + 3; ++i) StepShower(1.0 / 60.0);
    ASSERT_EQ(shower->Thrown(), before + 3) << "three bodies in one throw";
    std::vector<float> xs;
    const std::vector<Done_DestroyByContact*> alive = Alive();
    // Takes the last three entries as the new row, which relies on Alive listing the newest bodies
    // last.
    for (size_t i = alive.size() - 3; i < alive.size(); ++i) {
        const sky::Vec3 p = alive[i]->transform()->position();
        EXPECT_NEAR(p.y, 5.0f, 0.1f);
        xs.push_back(p.x);
    }
    // Sorted so that the check does not depend on the order in which the row was thrown. The outer
    // two stand 2.5 units from the middle, scaled by the screen aspect.
    std::sort(xs.begin(), xs.end());
    const float c = SupportFunction::FixedScreenAspect();
    EXPECT_NEAR(xs[0], -2.5f * c, 0.1f);
    EXPECT_NEAR(xs[1], 0.0f, 0.1f);
    EXPECT_NEAR(xs[2], 2.5f * c, 0.1f);
    EXPECT_NE(alive.back()->GetComponent<Enemyshoot1>(), nullptr) << "thrown enemies carry their gun";
}

TEST_F(MeteoriteWaveTest, ASideShowerSlantsWithTheScreenAfterItsFirstBody) {
    shower->isRock = false;
    shower->Electric = 0;
    shower->speedx = -1.0f;
    shower->speedy = -4.0f;
    const int before = shower->Thrown();
    for (int i = 0; i < 180 && shower->Thrown() < before + 1; ++i) StepShower(1.0 / 60.0);
    ASSERT_EQ(shower->Thrown(), before + 1);
    auto* first = shower->NhanHang->GetComponent<MoveInLine>();
    EXPECT_FLOAT_EQ(first->speedx, -1.0f);
    EXPECT_FLOAT_EQ(first->speedy, -4.0f);
    // After the first body the sideways speed becomes the fall speed times height over width. On a
    // 16:9 upright screen that is -4 x 1.778 = -7.11, so the first body still flies at -1 and the
    // second at -7.11.
    const float slant = -4.0f * static_cast<float>(sky::Screen::height()) / static_cast<float>(sky::Screen::width());
    EXPECT_NEAR(shower->speedx, slant, 1e-3f);
    EXPECT_NEAR(slant, -7.11f, 0.01f);
    for (int i = 0; i < 180 && shower->Thrown() < before + 2; ++i) StepShower(1.0 / 60.0);
    EXPECT_NEAR(shower->NhanHang->GetComponent<MoveInLine>()->speedx, slant, 1e-3f);
}

TEST_F(MeteoriteWaveTest, AShowerLooksLikeRocksFallingAcrossTheScreen) {
    manager->SetState(GameState::Playing);
    // A dense shower from the top row, for a look at the rocks in flight.
    shower->speedx = 0.0f;
    shower->fireRate = 0.2f;
    StepShower(5.0);
    // The fighter was held aside during the shower and is brought back for the picture.
    // StepSeconds leaves it there, where StepShower would move it away again.
    Player()->transform()->SetPosition({0.0f, -3.5f, 0.0f});
    StepSeconds(0.1);
    const std::string path = Shot("meteorite_shower.png");
    EXPECT_FALSE(path.empty());
}

// --- Enemies firing ---------------------------------------------------------------------------

using EnemyFireTest = skytest::HazardTest;

TEST_F(EnemyFireTest, EnemiesOfAWaveDropEggsAndAimAtTheFighter) {
    // The second level's first wave sways in place (the first level's drops its rows through the
    // screen, and enemies below the fighter's half hold their fire).
    StartWithBodies(1);
    StepSeconds(5.0);
    PlaceFighter({0.0f, -3.5f, 0.0f});
    int armed = 0;
    for (Done_DestroyByContact* body : Alive()) {
        // Enough health to outlast any hit, so the number of armed guns stays valid until the eggs
        // are counted.
        body->SetCurrentHealth(1.0e9f);
        auto* gun = body->GetComponent<Enemyshoot1>();
        if (gun == nullptr) continue;
        const bool aimed = (armed % 2) == 0;
        gun->NoSpriteBullet = aimed ? 0 : 4;
        // The first waits are spread from 0 to 0.6 s over seven guns, so the eggs do not all leave
        // in one frame. Every second gun aims, and its different bullet look tells the two sorts
        // apart in the picture.
        gun->Setup(false, true, 0.0f, 0.1f * static_cast<float>(armed % 7), 1.2f, -4.0f, aimed, 0.0f);
        ++armed;
    }
    ASSERT_GT(armed, 0);
    for (int i = 0; i < 80; ++i) {
        // Put back before every step, so the aimed guns keep the same target throughout.
        PlaceFighter({0.0f, -3.5f, 0.0f});
        Step();
    }
    int eggs = 0;
    for (MoveInLine* mover : sky::FindObjectsOfType<MoveInLine>()) eggs += mover->gameObject()->tag() == "dandich" ? 1 : 0;
    // The 80 steps last about 1.3 s, long enough for each gun's first shot. Asking for more than
    // half leaves room for eggs that are already gone and for guns too low to fire.
    EXPECT_GT(eggs, armed / 2);
    Shot("enemies_firing.png");
}

}  // namespace
