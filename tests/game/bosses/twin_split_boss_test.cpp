/*
 * Plays four boss fights (ids 20, 25, 26 and 28) in a stepped scene and checks the stages, timing
 * and end of each. A test gets its script from Start, advances the scene with Step or StepSeconds,
 * and reads the script's public state between steps. Damage goes straight into a body through
 * TakeDamage, so no bullets have to be aimed. The tests that end a boss take the kill count first
 * and compare it both right after the end and after the level has run out, so that a late second
 * kill would also fail them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "engine/bullet/BulletPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/bosses/BossScripts.h"
#include "game/bosses/BossTables.h"
#include "game/bosses/MiniBoss1.h"
#include "game/bosses/MiniBoss10.h"
#include "game/bosses/MiniBoss3.h"
#include "game/bosses/MiniBoss9.h"
#include "game/bosses/PartKit.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/tween/Tweens.h"
#include "game/combat/Shield.h"
#include "game/core/QuestControl.h"
#include "game/data/AchievementType.h"
#include "game/player/PlayerController.h"
#include "game/save/PlayerSave.h"
#include "game/waves/MoveInLine.h"
#include "game/waves/WaveManager.h"
#include "tests/game/bosses/BossSceneFixture.h"

namespace {

using Game::Data::AchievementType;

// Bullets of the bullet-pattern library fired so far.
uint64_t PatternShots() { return sky::BulletPool::Get().spawnedTotal(); }

// This is a saved running total, not a count for the current fight, so tests keep a starting value
// and compare differences.
int BossKills() { return Game::Save::PlayerSave::Instance()->Achievement_Progess(AchievementType::KillBoss); }

// Adds to the shared boss scene what these fights need: a quest object, a way to put the fighter
// in harm's way, and a typed start for each boss script.
class TwinSplitBossTest : public skytest::BossSceneTest {
protected:
    // The base scene is set up first, because the quest object is created inside it.
    void SetUp() override {
        BossSceneTest::SetUp();
        // The quest hooks, as the kept objects of a real run carry them.
        sky::GameObject* quests = sky::GameObject::Create("QuestControl");
        quests->AddComponent<Game::Core::QuestControl>();
        // Without this mark a scene load would take the quest object away.
        sky::DontDestroyOnLoad(quests);
    }

    // The fighter in play at `at`, its entry and spawn shield over.
    static void PlaceFighter(sky::Vec3 at) {
        // Makes the fighter hittable at a chosen point. The order matters: tweens are ended before
        // the position is set, since a running entry tween could move the fighter away again.
        Game::Core::PlayerController* player = Game::Core::PlayerController::Instance();
        player->ActiveFighter();
        sky::Tweens::KillTweensOf(player->gameObject(), true);
        player->transform()->SetPosition(at);
        // The shield is put back to its default state only if the fighter has one.
        if (Shield* shield = player->GetShield()) shield->Default();
        // Inactive children are searched too. Only colliders tagged Player are switched on, and
        // the others keep their state.
        for (sky::CircleCollider2D* c : player->gameObject()->GetComponentsInChildren<sky::CircleCollider2D>(true)) {
            if (c->tag() == "Player") c->SetEnabled(true);
        }
    }

    // T may be the concrete script or a shared base such as TwinBoss, since the cast accepts
    // derived scripts. A wrong type gives null and a recorded failure but does not stop the test,
    // because the fatal ASSERT macros need a function returning void. Callers therefore assert on
    // the result before using it.
    template <class T>
    T* Start(int id) {
        StartBoss(id);
        auto* boss = dynamic_cast<T*>(Script());
        EXPECT_NE(boss, nullptr) << "boss " << id << " has its own script";
        EXPECT_GE(WaitForScript(), 0);
        // Done last, so that the fighter is out of the way from the first step of the test unless
        // the test places it itself.
        KeepTheFighterAside();
        return boss;
    }

    // After the boss has gone the level goes on: its last wave is over and the level is won.
    void ExpectTheLevelGoesOn() {
        // Waits at most 720 steps, 12 seconds at 60 steps a second, and leaves early once the
        // level is cleared.
        for (int i = 0; i < 12 * 60 && !Runner()->IsLevelCleared(); ++i) Step();
        EXPECT_TRUE(Alive().empty());
        EXPECT_TRUE(Runner()->IsLevelCleared()) << "the boss wave ended and the level was won";
    }

    static sky::Vec3 At(const Done_DestroyByContact* body) { return body->transform()->position(); }
};

// --- Twins ---------------------------------------------------------------------------------------

class TwinBossTest : public TwinSplitBossTest, public testing::WithParamInterface<int> {};

// Checks the opening state of both twin bosses through their common base, before any damage is
// done.
TEST_P(TwinBossTest, TheTwinsShareTheHealthAndOnlyTheTwinsTakeHits) {
    {
        const int id = GetParam();
        auto* boss = Start<TwinBoss>(id);
        ASSERT_NE(boss, nullptr);
        EXPECT_FALSE(Body()->Mycollider2D->enabled()) << "the frame is never hit";
        for (int k = 0; k < TwinBoss::kTwins; ++k) {
            // The halving is integer division, so an odd total loses its remainder: 1001 would
            // give each twin 500.
            EXPECT_FLOAT_EQ(boss->TwinHealth(k), static_cast<float>(boss->totalHealth / 2));
            EXPECT_TRUE(boss->collider2D_2[static_cast<size_t>(k)]->enabled());
        }
        // The total comes from the first health entry of the boss record, undivided.
        EXPECT_EQ(boss->totalHealth, Bosses::RecordOf(id).basicHP[0]);
    }
}

// Follows one beam cycle by adding up waits: 0.2 s, then 8 s of loop, 1.0 s and 3.2 s, which puts
// the checks at 0.2, 8.2, 9.2 and 12.4 s. Changing one wait shifts all the later checks.
TEST_F(TwinSplitBossTest, TheBeamTurnsLethalForNineSecondsWhileTheTwinsFlyOppositeLoops) {
    auto* boss = Start<MiniBoss9>(25);
    ASSERT_NE(boss, nullptr);
    // The times below are checked at this speed, so another value stops the test here.
    ASSERT_FLOAT_EQ(boss->HesoSpeed, 1.0f);
    Done_DestroyByContact* first = boss->done_DestroyByContact_2[0].get();
    Done_DestroyByContact* second = boss->done_DestroyByContact_2[1].get();
    // Read before any further step, while the first lethal phase is still to come.
    EXPECT_FALSE(boss->IsBeamLethal());
    StepSeconds(0.2);
    EXPECT_TRUE(boss->IsBeamLethal()) << "the first lethal phase comes 0.1 s in";
    EXPECT_EQ(first->partner.get(), second) << "the beam runs from twin 0 to twin 1";
    EXPECT_EQ(first->line->positionCount(), 2);
    // The loops keep the twins apart, on opposite corners of the same rectangle.
    float closest = 100.0f;
    float reach = 0.0f;
    // Distances are sampled after each step rather than at the end, so a single close pass would
    // show up in the minimum.
    for (int i = 0; i < 8 * 60; ++i) {
        Step();
        const sky::Vec3 a = At(first);
        const sky::Vec3 b = At(second);
        closest = std::min(closest, (a - b).Length());
        // Takes the larger sideways distance of the two twins, on either side of the centre.
        reach = std::max({reach, std::fabs(a.x), std::fabs(b.x)});
        EXPECT_LT(std::fabs(a.y), 5.0f);
    }
    EXPECT_GT(closest, 0.3f) << "the twins never meet";
    EXPECT_GT(reach, 1.2f) << "the twins fly across the screen";
    // Now at 8.2 s, still inside the phase that ends at 9.1 s.
    EXPECT_TRUE(boss->IsBeamLethal());
    // Moves to 9.2 s, just past the end of the phase.
    StepSeconds(1.0);
    EXPECT_FALSE(boss->IsBeamLethal()) << "lethal from 0.1 s to 9.1 s";
    // Moves to 12.4 s, 0.3 s into the next phase.
    StepSeconds(3.2);
    EXPECT_TRUE(boss->IsBeamLethal()) << "the next lethal phase at 12.1 s";
}

// Puts the fighter on the same spot in both beam phases, so that the beam state is the only
// intended difference between living and dying.
TEST_F(TwinSplitBossTest, OnlyTheLethalBeamKillsTheFighterThatCrossesIt) {
    auto* boss = Start<MiniBoss9>(25);
    ASSERT_NE(boss, nullptr);
    auto* fighter = Game::Core::PlayerController::Instance();
    Done_DestroyByContact* first = boss->done_DestroyByContact_2[0].get();
    Done_DestroyByContact* second = boss->done_DestroyByContact_2[1].get();
    // 9.5 s lies in the rest that runs from 9.1 to 12.1 s.
    StepSeconds(9.5);
    ASSERT_FALSE(boss->IsBeamLethal());
    // The midpoint is worked out again on each call because the twins keep moving. Going through
    // PlaceFighter also renews the collider and shield state, so that the fighter does not survive
    // merely by being unhittable.
    auto parkOnTheBeam = [&] {
        PlaceFighter((At(first) + At(second)) * 0.5f);
    };
    // Half a second on the resting beam, from 9.5 to 10.0 s, which ends well before the next
    // lethal phase.
    for (int i = 0; i < 30; ++i) {
        parkOnTheBeam();
        Step();
    }
    EXPECT_TRUE(fighter->IsLive()) << "the resting beam is harmless";
    // Brings the clock to 12.7 s, past the 12.1 s start of the lethal phase.
    StepSeconds(2.7);
    ASSERT_TRUE(boss->IsBeamLethal());
    // Stops at the first death, so a dead fighter is not placed again.
    for (int i = 0; i < 30 && fighter->IsLive(); ++i) {
        parkOnTheBeam();
        Step();
    }
    EXPECT_FALSE(fighter->IsLive()) << "the lethal beam kills";
}

// The survivor is taken out by its threshold, or from full health to far below zero in one hit.
class TwinEndTest : public TwinSplitBossTest, public testing::WithParamInterface<std::tuple<int, bool>> {};

// The parameters are the boss id and whether the survivor dies from one huge hit. The first twin
// falls by its threshold in each case.
TEST_P(TwinEndTest, ATwinDropsBelowItsThresholdAndTheLastOneEndsTheBossOnce) {
    {
        struct {
            int id;
            bool largeHit;
        } c{std::get<0>(GetParam()), std::get<1>(GetParam())};
        auto* boss = Start<TwinBoss>(c.id);
        ASSERT_NE(boss, nullptr);
        const int kills = BossKills();
        Done_DestroyByContact* twin0 = boss->done_DestroyByContact_2[0].get();
        Done_DestroyByContact* twin1 = boss->done_DestroyByContact_2[1].get();
        // A twin at 150 hit for 60 drops out.
        twin0->SetCurrentHealth(150.0f);
        // This leaves 90, so the twin drops out with health still above zero.
        twin0->TakeDamage(60.0f);
        Step();
        EXPECT_EQ(boss->TwinsLeft(), 1);
        EXPECT_FALSE(twin0->gameObject()->activeSelf());
        EXPECT_EQ(boss->BossType2, 1);
        EXPECT_FALSE(Alive().empty()) << "the survivor fights on";
        // Losing one twin must not count as a boss kill.
        EXPECT_EQ(BossKills(), kills);
        // Boss 25 has its own threshold for the last twin, while boss 26 keeps the common one.
        const float survivorThreshold = c.id == 25 ? MiniBoss9::kSurvivorThreshold : TwinBoss::kTwinThreshold;
        if (c.largeHit) {
            twin1->TakeDamage(1.0e7f);
        } else {
            // Ten above the threshold, then a hit of 20, ends ten below it. The hit itself has to
            // cross the line.
            twin1->SetCurrentHealth(survivorThreshold + 10.0f);
            twin1->TakeDamage(20.0f);
        }
        Step();
        EXPECT_TRUE(Alive().empty()) << "the boss ended";
        EXPECT_EQ(BossKills(), kills + 1) << "one boss, one kill";
        ExpectTheLevelGoesOn();
        // Checked again after the level has run out, in case the end is handled a second time
        // later.
        EXPECT_EQ(BossKills(), kills + 1);
    }
}

// Covers the case where no survivor remains to carry the end: both twins are already down when the
// boss next runs.
TEST_P(TwinBossTest, TwoTwinsFallingInOneFrameEndTheBossOnce) {
    {
        const int id = GetParam();
        auto* boss = Start<TwinBoss>(id);
        ASSERT_NE(boss, nullptr);
        const int kills = BossKills();
        // Both hits land before any step, which is what puts the two falls in the same frame.
        for (const auto& twin : boss->done_DestroyByContact_2) twin->TakeDamage(1.0e7f);
        // The handle reads as null once the boss is destroyed, so it can be tested after the step.
        // The raw pointer must not be used from then on.
        const sky::Ref<TwinBoss> held = boss;
        Step();
        EXPECT_EQ(held.get(), nullptr) << "the boss went with its body in that frame";
        // One more frame gives a repeated end the chance to show in the kill count.
        Step();
        EXPECT_TRUE(Alive().empty());
        EXPECT_EQ(BossKills(), kills + 1);
        ExpectTheLevelGoesOn();
        EXPECT_EQ(BossKills(), kills + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(BeamAndReapers, TwinBossTest, testing::Values(25, 26));
// Combine crosses two ids with two kinds of hit, giving four runs.
INSTANTIATE_TEST_SUITE_P(ThresholdAndLargeHit, TwinEndTest, testing::Combine(testing::Values(25, 26), testing::Bool()));

// Follows a sickle out and back, then the egg it leaves, then checks that the sickles have been
// put away.
TEST_F(TwinSplitBossTest, TheReapersThrowSicklesThatComeBackAndLayEggsThatFallStraightDown) {
    auto* boss = Start<MiniBoss10>(26);
    ASSERT_NE(boss, nullptr);
    // Sickles are switched on and off rather than counted in and out, so the active ones are those
    // in flight.
    auto thrown = [&] {
        int n = 0;
        for (const auto& s : boss->bullet) n += s->activeSelf() ? 1 : 0;
        return n;
    };
    int most = 0;
    for (int i = 0; i < 6 * 60 && boss->EggsLaid() == 0; ++i) {
        Step();
        // The peak is kept because a sickle may already be hidden again by the time the first egg
        // ends the loop.
        most = std::max(most, thrown());
    }
    EXPECT_GE(most, 1) << "a sickle flew";
    EXPECT_GE(boss->EggsLaid(), 1) << "a returned sickle lays an egg";
    std::vector<sky::GameObject*> eggs;
    // Eggs are recognised by their mover component. Inactive ones are left out because they would
    // not fall.
    for (MoveInLine* mover : sky::FindObjectsOfType<MoveInLine>()) {
        if (mover->gameObject()->activeInHierarchy()) eggs.push_back(mover->gameObject());
    }
    ASSERT_FALSE(eggs.empty());
    const sky::Vec3 before = eggs.back()->transform()->position();
    StepSeconds(0.5);
    const sky::Vec3 after = eggs.back()->transform()->position();
    // Sideways drift must stay within a thousandth of a unit over the half second, while the fall
    // has to exceed half a unit.
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_GT(before.y - after.y, 0.5f) << "the egg falls straight down";
    StepSeconds(2.0);
    // 2.5 s after the egg was found, one sickle may be out on a new throw, but not more.
    EXPECT_LE(thrown(), 1) << "sickles come back and hide";
}

// --- The ring ------------------------------------------------------------------------------------

TEST_F(TwinSplitBossTest, TheRingBreaksIntoHalvesThenQuartersAndTheFourthQuarterEndsItOnce) {
    // Walks the ring through its stages of one whole, two halves and four quarters. Each stage
    // holds a third of the total health: with 1200 that is 400, then 2 times 200, then 4 times
    // 100.
    auto* boss = Start<MiniBoss1>(20);
    ASSERT_NE(boss, nullptr);
    const int t = boss->totalHealth;
    const int kills = BossKills();
    Done_DestroyByContact* whole = Body();
    EXPECT_FLOAT_EQ(whole->CurrentHealth(), static_cast<float>(t / 3));
    for (const auto& q : boss->Boss_4) EXPECT_FALSE(q->Mycollider2D->enabled()) << "quarters are not hit while whole";

    whole->TakeDamage(1.0e7f);
    // The break is read after a step, once the script has had a frame to change stage.
    Step();
    EXPECT_EQ(boss->Status, 2);
    EXPECT_FALSE(whole->Mycollider2D->enabled());
    // The group of the whole ring is switched off, so the quarters can stay visible only because
    // they now hang under the halves.
    EXPECT_FALSE(boss->Group4Boss->activeSelf());
    EXPECT_EQ(BossKills(), kills) << "a break is no kill";
    ASSERT_FALSE(Alive().empty());
    for (int h = 0; h < MiniBoss1::kHalves; ++h) {
        Done_DestroyByContact* half = boss->Boss2[static_cast<size_t>(h)].get();
        EXPECT_TRUE(half->gameObject()->activeInHierarchy());
        EXPECT_FLOAT_EQ(half->CurrentHealth(), static_cast<float>(t / 6));
        EXPECT_TRUE(half->Mycollider2D->enabled());
        // Half 0 carries quarters 0 and 2, and half 1 carries quarters 1 and 3.
        for (int q : {h, h + 2}) {
            EXPECT_EQ(boss->FourBoss[static_cast<size_t>(q)]->transform()->parent(), half->transform()) << "quarter " << q;
        }
    }
    StepSeconds(2.1);
    // The quarters slid apart along their halves.
    for (int q = 0; q < MiniBoss1::kQuarters; ++q) {
        // The position is local to the half, so the half's own movement does not disturb it.
        const float y = boss->FourBoss[static_cast<size_t>(q)]->transform()->localPosition().y;
        // Quarters 0 and 1 end at +1 and quarters 2 and 3 at -1, which puts one quarter at each
        // end of a half.
        EXPECT_NEAR(y, q < 2 ? 1.0f : -1.0f, 1e-3f) << "quarter " << q;
    }

    Done_DestroyByContact* half0 = boss->Boss2[0].get();
    half0->TakeDamage(1.0e7f);
    Step();
    // Breaking the half at index 0 raises isSet2, not isSet1.
    EXPECT_TRUE(boss->isSet2);
    EXPECT_FALSE(half0->Mycollider2D->enabled());
    for (int q : {0, 2}) {
        EXPECT_FLOAT_EQ(boss->Boss_4[static_cast<size_t>(q)]->CurrentHealth(), static_cast<float>(t / 12));
        EXPECT_TRUE(boss->Boss_4[static_cast<size_t>(q)]->Mycollider2D->enabled());
    }
    EXPECT_FALSE(boss->Boss_4[1]->Mycollider2D->enabled()) << "the other half still holds its quarters";

    // A quarter hit again after it fell is lost once.
    boss->Boss_4[0]->TakeDamage(1.0e7f);
    boss->Boss_4[0]->TakeDamage(1.0e7f);
    // Calls the quarter's end handler directly as well, so three reports of the same loss must
    // still count as one.
    boss->Status4(0);
    EXPECT_EQ(boss->QuartersLost(), 1);
    boss->Boss_4[2]->TakeDamage(1.0e7f);
    // Half 1 has to break before quarters 1 and 3 can be hit, as shown for half 0 above.
    boss->Boss2[1]->TakeDamage(1.0e7f);
    Step();
    boss->Boss_4[1]->TakeDamage(1.0e7f);
    // Quarters 0, 2 and 1 are gone. The loss is counted within TakeDamage, with no step in
    // between.
    EXPECT_EQ(boss->QuartersLost(), 3);
    EXPECT_FALSE(Alive().empty());
    EXPECT_EQ(BossKills(), kills);
    boss->Boss_4[3]->TakeDamage(1.0e7f);
    Step();
    EXPECT_TRUE(Alive().empty()) << "the fourth quarter ends the boss";
    EXPECT_EQ(BossKills(), kills + 1);
    ExpectTheLevelGoesOn();
    EXPECT_EQ(BossKills(), kills + 1);
}

TEST_F(TwinSplitBossTest, TheRingTurnsAQuarterPerWindowAndTheBottomQuarterFires) {
    auto* boss = Start<MiniBoss1>(20);
    ASSERT_NE(boss, nullptr);
    // Shots are a running total too, so only growth from here matters.
    const uint64_t before = PatternShots();
    // Window 1 opens at once (no turn: SOTHUTU 0) and closes 3 s later; quarter 3 attacks.
    StepSeconds(3.2);
    EXPECT_EQ(boss->SOTHUTU, 1);
    StepSeconds(1.0);
    // Read at 4.2 s, one second after the window closed.
    EXPECT_GT(PatternShots(), before) << "the quarter at the bottom fired at the fighter";
    // The next window turns the ring a quarter turn clockwise.
    StepSeconds(2.0 + 3.0);
    // At 9.2 s the angle is compared through DeltaAngle, which takes the short way round: a
    // reading of 270 degrees differs from -90 by 0. The ring may still be up to 8 degrees off.
    const float z = boss->Group4Boss->transform()->eulerAngles().z;
    EXPECT_NEAR(std::fabs(sky::Mathf::DeltaAngle(z, -90.0f)), 0.0f, 8.0f) << z;
}

// --- The nugget knight ---------------------------------------------------------------------------

TEST_F(TwinSplitBossTest, TheKnightReleasesItsChicksSidewaysAndSendsThemCharging) {
    auto* boss = Start<MiniBoss3>(28);
    ASSERT_NE(boss, nullptr);
    // The row for the current difficulty is copied, so the expected values stay fixed during the
    // fight.
    const MiniBoss3::Info_Dificulty_Boss row = boss->InfoRow();
    ASSERT_EQ(boss->SoMiniBoss, row.CountSmallBoss);
    // Each release pushes its chick sideways, even ones left and odd ones right.
    std::vector<float> push(MiniBoss3::kSmall, 0.0f);
    // Waits up to 20 seconds for the script to report that the release is over.
    for (int i = 0; i < 20 * 60 && !boss->isFire; ++i) {
        Step();
        for (int k = 0; k < boss->SoMiniBoss; ++k) {
            // Only the first non-zero sideways speed seen after a chick appears is kept, since
            // later bounces could reverse it. Zero stands for not yet recorded.
            if (push[static_cast<size_t>(k)] == 0.0f && boss->IsSmallShown(k))
                push[static_cast<size_t>(k)] = boss->Rigid_SmallBoss[static_cast<size_t>(k)]->velocity().x;
        }
    }
    ASSERT_TRUE(boss->isFire) << "every chick is out";
    for (int k = 0; k < boss->SoMiniBoss; ++k) {
        EXPECT_TRUE(boss->IsSmallShown(k));
        EXPECT_EQ(push[static_cast<size_t>(k)] < 0.0f, k % 2 == 0) << "chick " << k << " " << push[static_cast<size_t>(k)];
        EXPECT_FLOAT_EQ(boss->SmallBoss_Destroy[static_cast<size_t>(k)]->CurrentHealth(), row.Health_SmallBoss);
    }
    EXPECT_FLOAT_EQ(boss->physicMaterial->bounciness(), row.BounCiness);
    // The charge: at 4 s the chick whose turn it is is pushed along its own down axis, at the fighter.
    const int turn = boss->leftOrRight % boss->SoMiniBoss;
    sky::Rigidbody2D* rigid = boss->Rigid_SmallBoss[static_cast<size_t>(turn)].get();
    // Runs until the turn passes on, so the speed is read right after this chick's charge began
    // and before a bounce can bend it.
    for (int i = 0; i < 5 * 60 && boss->leftOrRight % boss->SoMiniBoss == turn; ++i) Step();
    EXPECT_FLOAT_EQ(rigid->gravityScale(), 0.0f) << "a charging chick floats";
    const sky::Vec3 from = boss->SmallBoss_Destroy[static_cast<size_t>(turn)]->transform()->position();
    const sky::Vec3 toFighter = Bosses::FighterPosition() - from;
    const sky::Vec2 v = rigid->velocity();
    // A positive dot product means less than 90 degrees between the flight and the line to the
    // fighter. It does not ask for a perfect aim.
    EXPECT_GT(v.x * toFighter.x + v.y * toFighter.y, 0.0f) << "it charges toward the fighter";
}

class KnightEndTest : public TwinSplitBossTest, public testing::WithParamInterface<bool> {};

// Both ways out: by the threshold, or from above it to far below zero in one hit.
TEST_P(KnightEndTest, AChickShotDownIsReplacedAndTheKnightEndsOnce) {
    {
        const bool largeHit = GetParam();
        auto* boss = Start<MiniBoss3>(28);
        ASSERT_NE(boss, nullptr);
        const int kills = BossKills();
        // The chicks must be out first, so that the release counted below can only be a
        // replacement.
        for (int i = 0; i < 20 * 60 && !boss->isFire; ++i) Step();
        ASSERT_TRUE(boss->isFire);
        const int released = boss->Released();
        Done_DestroyByContact* chick = boss->SmallBoss_Destroy[0].get();
        if (largeHit) {
            chick->TakeDamage(1.0e7f);
        } else {
            // 150 less 60 leaves 90, so both the chick here and the knight below fall by
            // threshold, not by reaching zero.
            chick->SetCurrentHealth(150.0f);
            chick->TakeDamage(60.0f);
        }
        Step();
        EXPECT_FALSE(boss->IsSmallShown(0)) << "the chick fell";
        EXPECT_EQ(BossKills(), kills) << "a chick is no boss";
        // The replacement does not come at once and gets up to 6 seconds.
        for (int i = 0; i < 6 * 60 && !boss->IsSmallShown(0); ++i) Step();
        EXPECT_TRUE(boss->IsSmallShown(0)) << "a new chick is released";
        EXPECT_EQ(boss->Released(), released + 1);
        Done_DestroyByContact* big = Body();
        if (largeHit) {
            big->TakeDamage(1.0e7f);
        } else {
            big->SetCurrentHealth(150.0f);
            big->TakeDamage(60.0f);
        }
        Step();
        EXPECT_TRUE(Alive().empty()) << "the knight ended";
        EXPECT_EQ(BossKills(), kills + 1);
        ExpectTheLevelGoesOn();
        EXPECT_EQ(BossKills(), kills + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(ThresholdAndLargeHit, KnightEndTest, testing::Bool());

// Checks the table filling without a fight: only the first and last rows are given, and Awake
// works out the rows between them.
TEST_F(TwinSplitBossTest, DailyCountsStepByAWholeTenthAndEveryDifficultyHasARow) {
    sky::GameObject* object = sky::GameObject::Create("Boss");
    auto* boss = object->AddComponent<MiniBoss9>();
    boss->templateBossDailyChallenger2 = std::vector<MiniBoss9::Info_Dificulty_Boss>(10);
    boss->templateBossDailyChallenger2.front()._BulletNum = 10;
    boss->templateBossDailyChallenger2.back()._BulletNum = 30;
    boss->templateBossDailyChallenger2.front().HesoSpeed = 1.0f;
    boss->templateBossDailyChallenger2.back().HesoSpeed = 0.1f;
    // Called by hand once the rows are in place, since it reads them.
    boss->Awake();
    for (int i = 0; i < 10; ++i) {
        // The count rises by a whole 2 per row, so row 9 gets 28 and not the 30 put in above. The
        // speed falls by 0.1 per row and does reach its given 0.1.
        EXPECT_EQ(boss->templateBossDailyChallenger2[static_cast<size_t>(i)]._BulletNum, 10 + 2 * i);
        EXPECT_NEAR(boss->templateBossDailyChallenger2[static_cast<size_t>(i)].HesoSpeed, 1.0f - 0.1f * i, 1e-5f);
    }
    sky::GameObject::Destroy(object);
    for (int id : {20, 25, 26, 28}) {
        EXPECT_TRUE(Bosses::IsTwinOrSplitBossBuilt(id));
        EXPECT_EQ(Bosses::RecordOf(id).basicHP.size(), 6u) << "boss " << id;
    }
}

}  // namespace
