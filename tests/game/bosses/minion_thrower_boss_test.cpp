/*
 * Plays the fights of four minion-throwing bosses frame by frame and checks when they launch,
 * where their minions fly and what is left once the boss stops or dies. A typical test starts a
 * boss by id, pins the fighter to a spot while stepping at 60 frames a second, then asks the
 * object pool what is in play. Pooled objects outlive each use, so a minion's return is watched
 * through a sky::UseRef, which reads null once that use ends, while a raw pointer still reaches
 * the object. Kill counts, explosions, objects and tweens are compared with a baseline taken
 * earlier in the same test. The last test needs no scene and checks how the ten daily rows are
 * filled in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/bullet/BulletPool.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "game/bosses/MiniBoss13.h"
#include "game/bosses/MiniBoss2.h"
#include "game/bosses/MiniBoss4.h"
#include "game/bosses/MiniBoss7.h"
#include "game/collection/ObjectPool.h"
#include "game/core/QuestControl.h"
#include "game/player/PlayerController.h"
#include "game/save/PlayerSave.h"
#include "game/collection/SupportFunction.h"
#include "game/combat/ReciclePartical.h"
#include "game/data/AchievementType.h"
#include "tests/game/bosses/BossSceneFixture.h"

using Tovrin::Collection::ObjectPool;

namespace {

// Searches the scene for components of type T and keeps those whose object the pool has marked as
// spawned, so an instance resting in the pool is not counted. The result is a snapshot of raw
// pointers; it does not follow later spawns or returns.
template <class T>
std::vector<T*> InPlay() {
    std::vector<T*> out;
    for (T* t : sky::FindObjectsOfType<T>()) {
        if (ObjectPool::IsSpawned(t->gameObject())) out.push_back(t);
    }
    return out;
}

// Measures in the screen plane: z is left out, so a difference in depth does not disturb the
// distance and angle checks.
float Length(sky::Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

class MinionThrowerBossTest : public skytest::BossSceneTest {
protected:
    void SetUp() override {
        // The base scene has to be up before the quest object is added to it.
        BossSceneTest::SetUp();
        // The quests count the kills the player is credited with.
        sky::GameObject* quests = sky::GameObject::Create("QuestControl");
        quests->AddComponent<Game::Core::QuestControl>();
        // Keeps the quest object through scene loads, so a boss started afterwards still finds the
        // kill counter.
        sky::DontDestroyOnLoad(quests);
    }
    // Starts boss `id` and steps to the frame its script begins. Returns null when the script is
    // not a T; it uses EXPECT because gtest's ASSERT cannot return from a function with a result,
    // so callers assert on the pointer themselves.
    template <class T>
    T* Start(int id) {
        StartBoss(id);
        auto* boss = dynamic_cast<T*>(Script());
        EXPECT_NE(boss, nullptr) << "boss " << id << " has its own script";
        if (boss == nullptr) return nullptr;
        EXPECT_GE(WaitForScript(), 0);
        return boss;
    }
    // Wakes the fighter if it is inactive before moving it. The controller instance must already
    // exist, as it is used without a check.
    static void PutFighter(sky::Vec3 at) {
        auto* fighter = Game::Core::PlayerController::Instance();
        if (!fighter->gameObject()->activeSelf()) fighter->ActiveFighter();
        fighter->transform()->SetPosition(at);
    }
    // Rounds the time to whole frames, so 0.5 s is 30 steps and 1/60 s is one. The fighter is put
    // back before every step, which undoes whatever moved it during the last one and wakes it
    // again if it was switched off.
    void StepHolding(double seconds, sky::Vec3 at) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0)); ++i) {
            PutFighter(at);
            Step();
        }
    }
};

// Kills credited to the player so far (every enemy body's death counts one).
int Kills() {
    // This is a running total, so tests take a reading first and check the difference.
    return Game::Save::PlayerSave::Instance()->Achievement_Progess(Game::Data::AchievementType::KillEnemy);
}

int Explosions() { return static_cast<int>(InPlay<ReciclePartical>().size()); }

// --- The shell guardian and its hatchlings ---------------------------------------------------------

TEST_F(MinionThrowerBossTest, TheShellGuardiansHatchlingsSlideOutTurnToTheFighterAndDash) {
    auto* boss = Start<MiniBoss2>(21);
    ASSERT_NE(boss, nullptr);
    const float heso = boss->heso;
    ASSERT_NEAR(heso, 1.15f, 1e-5f) << "the Normal row";
    // The first launch comes a second after the start.
    int frames = 0;
    // Gives up after 120 frames, twice the expected second, so a boss that never launches fails
    // the checks below instead of hanging the test.
    while (InPlay<MiniBoss2Minion>().empty() && frames < 120) {
        PutFighter({1.0f, -3.0f, 0.0f});
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, 1.0, 0.05);
    auto minions = InPlay<MiniBoss2Minion>();
    ASSERT_EQ(minions.size(), 4u) << "four hatchlings from the pool";
    const sky::Vec3 launch = boss->transform()->position();
    std::array<MiniBoss2Minion*, 4> byNo{};
    // Each minion is filed under its own number, which must be 0 to 3. Should two share a number,
    // one slot stays null and the check below catches it.
    for (MiniBoss2Minion* m : minions) byNo[static_cast<size_t>(m->Number())] = m;
    std::array<sky::UseRef<MiniBoss2Minion>, 4> uses{};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(byNo[i], nullptr);
        uses[i] = byNo[i];
    }
    // Minion 0 turns at once toward (1, -3); the fighter moves before the last one turns.
    StepHolding(0.5, {1.0f, -3.0f, 0.0f});
    // Minion 0 has already taken its aim at x = 1, and moving the fighter now shows that each
    // minion reads the position at its own turn: the fourth, turning 0.75 s after the first, must
    // aim at x = -1.5.
    StepHolding(0.5, {-1.5f, -3.0f, 0.0f});
    EXPECT_NEAR(byNo[0]->AimedAt().x, 1.0f, 1e-3f);
    EXPECT_NEAR(byNo[3]->AimedAt().x, -1.5f, 1e-3f) << "the fourth turns 0.75 s later, at where the fighter is then";
    // Sideways offsets from the launch point, by minion number; the height must not change during
    // the slide.
    const float slides[4] = {-2.0f, -1.0f, 1.0f, 2.0f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(byNo[i]->transform()->position().x, launch.x + slides[i], 0.02f) << "slide of minion " << i;
        EXPECT_NEAR(byNo[i]->transform()->position().y, launch.y, 0.02f);
    }
    EXPECT_NEAR(boss->transform()->position().x, launch.x, 1e-4f) << "the sway waits while the hatchlings fly";
    // Minion 0 has turned its up axis to the fighter; its dash runs along that line.
    const sky::Vec3 up = byNo[0]->transform()->up();
    const sky::Vec3 toFighter = boss->v_diff[0];
    EXPECT_NEAR(boss->atan2[0], std::atan2(toFighter.y, toFighter.x) * 57.29578f, 1e-3f);
    // The up axis has unit length, so dividing by the target distance leaves the cosine of the
    // angle between them. A cosine above 0.99 means within about 8 degrees.
    EXPECT_GT((up.x * toFighter.x + up.y * toFighter.y) / Length(toFighter), 0.99f);
    const sky::Vec3 startOfDash = byNo[0]->transform()->position();
    StepHolding(0.5, {-1.5f, -3.0f, 0.0f});
    // The dash may end early by leaving the screen, so the use is confirmed before it is read
    // through.
    ASSERT_NE(uses[0].get(), nullptr);
    const sky::Vec3 moved = uses[0]->transform()->position() - startOfDash;
    EXPECT_GT((moved.x * toFighter.x + moved.y * toFighter.y) / (Length(moved) * Length(toFighter)), 0.99f);
    // Each one is back in the pool once its dash of heso x 2.2 s is over (or it left the screen).
    StepHolding(0.75 + 1.0 + heso * 2.2 + 0.1 - 1.5, {-1.5f, -3.0f, 0.0f});
    // With heso at 1.15 the hold just finished lasted 0.75 + 1.0 + 2.53 + 0.1 - 1.5 = 2.88 s. The
    // 0.75 s covers the last minion's later turn, 0.1 s is margin, and the 1.5 s taken off is the
    // three half-second holds already stepped.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(uses[i].get(), nullptr) << "minion " << i << " went back";
    EXPECT_TRUE(InPlay<MiniBoss2Minion>().empty());
}

TEST_F(MinionThrowerBossTest, AHatchlingOrAMissileThatReachesTheFighterDownsIt) {
    const int ids[] = {21, 18};
    for (int id : ids) {
        SCOPED_TRACE(id);
        StartBoss(id);
        ASSERT_GE(WaitForScript(), 0);
        // Only the missiles fly at it: the lock-on lines are held.
        if (auto* feather = dynamic_cast<MiniBoss13*>(Script())) feather->ctrl->gameObject()->SetActive(false);
        // The fighter waits, still, where the first hatchling aims and the missiles home.
        auto* fighter = Game::Core::PlayerController::Instance();
        // The fighter is placed once and not held, so it can be downed and stay down; the loop
        // allows 12 s for a hit.
        PutFighter({0.0f, -1.0f, 0.0f});
        bool downed = false;
        for (int i = 0; i < 60 * 12 && !downed; ++i) {
            Step();
            downed = !fighter->IsLive();
        }
        EXPECT_TRUE(downed);
        // Rebuilds the fixture by hand so the second boss starts in a fresh scene. Tearing down
        // first and setting up last keeps the calls paired, because gtest runs its own TearDown
        // after the body.
        TearDown();
        SetUp();
    }
}

TEST_F(MinionThrowerBossTest, TheShellGuardianFiresItsFansEveryThirdCycle) {
    auto* boss = Start<MiniBoss2>(21);
    ASSERT_NE(boss, nullptr);
    // Cycles begin 6 s apart, the first one second in, so 7.2 s takes in the launches at 1 s and 7
    // s. The next two waits end at 13.5 s and 19.5 s, just past the third and fourth cycles.
    StepWithTheFighterAside(1.0 + 6.0 + 0.2);
    EXPECT_EQ(boss->Launches(), 2) << "minions, minions";
    // The bullet pool may not exist before anything has fired, which counts as no live bullets.
    const size_t before = sky::BulletPool::Find() != nullptr ? sky::BulletPool::Find()->LiveCount() : 0;
    StepWithTheFighterAside(6.0 + 0.3);
    EXPECT_EQ(boss->Launches(), 2) << "the third cycle sends no minions";
    ASSERT_NE(sky::BulletPool::Find(), nullptr);
    EXPECT_GE(sky::BulletPool::Find()->LiveCount(), before + 10) << "it fires its fans instead";
    EXPECT_TRUE(InPlay<MiniBoss2Minion>().empty());
    StepWithTheFighterAside(6.0);
    EXPECT_EQ(boss->Launches(), 3) << "and then minions again";
}

// --- The feather sprite and its missiles ---------------------------------------------------------

TEST_F(MinionThrowerBossTest, TheFeatherSpritesAimingBonesFollowTheFighter) {
    auto* boss = Start<MiniBoss13>(18);
    ASSERT_NE(boss, nullptr);
    sky::SkeletonAnimation* rig = boss->Boss.get();
    ASSERT_NE(rig, nullptr);
    const sky::Vec3 spots[] = {{1.5f, -3.0f, 0.0f}, {-2.0f, -1.0f, 0.0f}, {0.0f, -4.5f, 0.0f}};
    for (sky::Vec3 at : spots) {
        // The bones get 12 frames at each spot to catch up before they are read.
        StepHolding(0.2, at);
        for (const char* bone : {"aim_l", "aim_r"}) {
            const sky::Vec3 p = rig->BoneWorldPosition(bone);
            EXPECT_NEAR(p.x, at.x, 0.1f) << bone;
            EXPECT_NEAR(p.y, at.y, 0.1f) << bone;
        }
    }
    // A flipped rig mirrors the aim back onto the fighter.
    rig->SetFlipX(true);
    StepHolding(0.2, spots[0]);
    EXPECT_NEAR(rig->BoneWorldPosition("aim_l").x, spots[0].x, 0.1f);
}

TEST_F(MinionThrowerBossTest, APhaseLaunchesSixHomingMissilesFromThePool) {
    auto* boss = Start<MiniBoss13>(18);
    ASSERT_NE(boss, nullptr);
    const float heso = boss->heso;
    int frames = 0;
    while (boss->MissilesLaunched() == 0 && frames < 60 * 15) {
        PutFighter({1.5f, -3.0f, 0.0f});
        Step();
        ++frames;
    }
    ASSERT_EQ(boss->MissilesLaunched(), 1);
    auto first = InPlay<BulleBoss13>();
    ASSERT_EQ(first.size(), 1u);
    // Missiles leave from one unit above the boss, not from its centre.
    const sky::Vec3 from = boss->transform()->position() + sky::Vec3{0.0f, 1.0f, 0.0f};
    EXPECT_NEAR(first[0]->transform()->position().x, from.x, 0.05f);
    EXPECT_NEAR(first[0]->transform()->position().y, from.y, 0.05f);
    // The template speed, turn figure and lifetime are all divided by heso, so a larger heso gives
    // lower values and a shorter life: at heso 1.2 the lifetime would be 6 / 1.2 = 5 s.
    EXPECT_NEAR(first[0]->velo, MiniBoss13::TemplateVelo[0] / heso, 1e-4f);
    EXPECT_NEAR(first[0]->velospeed, static_cast<float>(MiniBoss13::TemplateVeloSpeed[0]) / heso, 1e-3f);
    EXPECT_NEAR(first[0]->Wait1, 6.0f / heso, 1e-4f);
    EXPECT_EQ(first[0]->Mau->GetCurrentHealth(), boss->InfoRow().HealthOfBullet);
    // One missile is already out, so five more intervals of Firerate2 x heso bring the count to
    // six; the extra 0.1 s absorbs frame rounding.
    StepHolding(boss->Firerate2 * heso * 5 + 0.1, {1.5f, -3.0f, 0.0f});
    EXPECT_EQ(boss->MissilesLaunched(), 6);
    EXPECT_EQ(InPlay<BulleBoss13>().size(), 6u);
    EXPECT_EQ(boss->chanle, 1);
    // With the fighter in the box every missile turns toward it.
    sky::UseRef<BulleBoss13> m = first[0];
    // Gives the angle in degrees between the missile's velocity and the line to a target: 0 is
    // straight at it, 180 straight away. The missile must be moving and not already on the target,
    // since both lengths divide. It captures `m` by reference, so after `m` is pointed at another
    // missile below, the same lambda measures that one.
    auto offAim = [&m](sky::Vec3 target) {
        const sky::Vec2 v = m->rb->velocity();
        const sky::Vec3 to = target - m->transform()->position();
        return std::acos((v.x * to.x + v.y * to.y) / (std::sqrt(v.x * v.x + v.y * v.y) * Length(to))) * 57.3f;
    };
    const float early = offAim({1.5f, -3.0f, 0.0f});
    StepHolding(0.8, {1.5f, -3.0f, 0.0f});
    ASSERT_NE(m.get(), nullptr);
    EXPECT_LT(offAim({1.5f, -3.0f, 0.0f}), early * 0.5f) << "it homes on the fighter";
    // Off the play field, the missiles make for the point above it (the newest one is watched).
    for (BulleBoss13* other : InPlay<BulleBoss13>()) {
        // TimeToDisable counts up towards Wait1, so the smallest value marks the missile with the
        // most life left, the one best able to last through the 2.5 s hold.
        if (other->TimeToDisable < m->TimeToDisable) m = other;
    }
    StepHolding(1.0 / 60.0, {20.0f, -3.0f, 0.0f});
    const float away = offAim({0.0f, 10.0f, 0.0f});
    StepHolding(2.5, {20.0f, -3.0f, 0.0f});
    ASSERT_NE(m.get(), nullptr);
    // The remaining angle must be under half the starting one and under 30 degrees, whichever is
    // stricter: from 90 the limit is 30, from 40 it is 20.
    EXPECT_LT(offAim({0.0f, 10.0f, 0.0f}), std::min(away * 0.5f, 30.0f)) << "the fighter left the box";
    EXPECT_GT(m->rb->velocity().y, 0.0f) << "it climbs";
}

TEST_F(MinionThrowerBossTest, AnExpiredMissileIsNotCreditedAndOneShotDownIsCreditedOnce) {
    auto* boss = Start<MiniBoss13>(18);
    ASSERT_NE(boss, nullptr);
    for (int i = 0; i < 60 * 15 && boss->MissilesLaunched() < 2; ++i) {
        // Holding the fighter far off the field keeps the missiles flying for the point above it,
        // so none is spent on hitting the fighter before the counts are taken.
        PutFighter({20.0f, -3.0f, 0.0f});
        Step();
    }
    auto missiles = InPlay<BulleBoss13>();
    ASSERT_EQ(missiles.size(), 2u);
    const int kills = Kills();
    // Shot down: paid for once, with its explosion, and back in the pool on the next frame.
    BulleBoss13* target = missiles[1];
    const sky::UseRef<BulleBoss13> shot(target);
    const int blasts = Explosions();
    target->Mau->TakeDamage(1.0e6f);
    EXPECT_EQ(Kills(), kills + 1);
    EXPECT_EQ(Explosions(), blasts + 1);
    // A second lethal hit lands before the next step, while the burst missile has not yet gone
    // back to the pool. It must add neither a kill nor an explosion.
    target->Mau->TakeDamage(1.0e6f);
    Step();
    EXPECT_EQ(shot.get(), nullptr) << "it burst";
    EXPECT_FALSE(ObjectPool::IsSpawned(target->gameObject()));
    EXPECT_EQ(Kills(), kills + 1) << "credited once";
    EXPECT_EQ(Explosions(), blasts + 1) << "one explosion";
    // Expired: its lifetime runs out off the top of the screen; it bursts unpaid.
    const sky::UseRef<BulleBoss13> old(missiles[0]);
    // Wait1 is the whole lifetime and TimeToDisable the part already used, so the difference is
    // what remains. The hold runs 0.05 s, three frames, past it.
    const float left = missiles[0]->Wait1 - missiles[0]->TimeToDisable;
    StepHolding(left + 0.05, {20.0f, -3.0f, 0.0f});
    EXPECT_EQ(old.get(), nullptr) << "its time ran out";
    EXPECT_EQ(Kills(), kills + 1) << "an expired missile earns nothing";
}

TEST_F(MinionThrowerBossTest, TheFeatherSpriteDyingWithMissilesOutLeavesNothingBehind) {
    auto* boss = Start<MiniBoss13>(18);
    ASSERT_NE(boss, nullptr);
    // Stopping at four of the six missiles kills the boss in mid-phase, with two launches still
    // due, so the later checks also prove that those are cancelled.
    for (int i = 0; i < 60 * 15 && boss->MissilesLaunched() < 4; ++i) {
        PutFighter({1.5f, -3.0f, 0.0f});
        Step();
    }
    ASSERT_EQ(InPlay<BulleBoss13>().size(), 4u);
    const int kills = Kills();
    Body()->TakeDamage(1.0e9f);
    // No step runs between the damage and this check, so the missiles have to be withdrawn within
    // the killing call itself.
    EXPECT_TRUE(InPlay<BulleBoss13>().empty()) << "its missiles went with it";
    EXPECT_EQ(Kills(), kills + 1) << "the boss is the only kill";
    // The death effects get a second to finish before the object and tween baselines are read;
    // taken sooner, the counts would include things still winding down.
    StepWithTheFighterAside(1.0);
    const size_t objects = engine->CountObjects();
    const int tweens = sky::Tweens::ActiveCount();
    StepWithTheFighterAside(12.0);
    EXPECT_TRUE(InPlay<BulleBoss13>().empty()) << "and none came back";
    EXPECT_EQ(engine->CountObjects(), objects) << "nothing is left running or made after the fight";
    // Tweens may still run out during the wait, so the count can fall but must not rise, while the
    // object count has to match exactly.
    EXPECT_LE(sky::Tweens::ActiveCount(), tweens);
}

TEST_F(MinionThrowerBossTest, TheShellGuardianDyingWithHatchlingsOutLeavesNothingBehind) {
    auto* boss = Start<MiniBoss2>(21);
    ASSERT_NE(boss, nullptr);
    // The launch comes at 1 s, so this stops about 1.5 s into the flight, before the hatchlings'
    // time is up, and all four should still be out.
    StepHolding(2.5, {1.0f, -3.0f, 0.0f});
    ASSERT_EQ(InPlay<MiniBoss2Minion>().size(), 4u) << "hatchlings are dashing";
    Body()->TakeDamage(1.0e9f);
    EXPECT_TRUE(InPlay<MiniBoss2Minion>().empty()) << "they went with their boss at once";
    StepWithTheFighterAside(1.0);
    const size_t objects = engine->CountObjects();
    const int tweens = sky::Tweens::ActiveCount();
    StepWithTheFighterAside(8.0);
    EXPECT_TRUE(InPlay<MiniBoss2Minion>().empty());
    EXPECT_EQ(engine->CountObjects(), objects);
    EXPECT_LE(sky::Tweens::ActiveCount(), tweens);
}

// --- The coop turret and its crates -------------------------------------------------------------

TEST_F(MinionThrowerBossTest, TheCoopTurretTeleportsClosedToHitsThenThrowsFiveAndLaterSix) {
    auto* boss = Start<MiniBoss4>(23);
    ASSERT_NE(boss, nullptr);
    Step();
    EXPECT_EQ(boss->Boss->CurrentAnimationName(0), "teleport") << "it teleports on its first frame";
    int frames = 0;
    while (boss->Teleports() == 0 && frames < 120) {
        Step();
        ++frames;
    }
    ASSERT_EQ(boss->Teleports(), 1);
    EXPECT_FALSE(boss->IsOpenToHits()) << "no hits during the move";
    // The two waits bracket the moment it opens: still closed 1.9 s after the teleport is seen,
    // open by 2.1 s.
    StepWithTheFighterAside(1.9);
    EXPECT_FALSE(boss->IsOpenToHits());
    StepWithTheFighterAside(0.2);
    EXPECT_TRUE(boss->IsOpenToHits()) << "open again once it arrived";
    const sky::Vec3 p = boss->transform()->position();
    // The sideways limit scales with the screen's shape: at an aspect of 0.5 the boss must land
    // within 1 unit of the centre. The height check below keeps it in the upper half.
    EXPECT_LE(std::fabs(p.x), 2.0f * SupportFunction::FixedScreenAspect() + 1e-3f);
    EXPECT_GE(p.y, -1e-3f);
    // Five throws of three crates, right hand first.
    StepWithTheFighterAside(6.0);
    EXPECT_EQ(boss->Throws(), 15);
    EXPECT_EQ(boss->Boss->CurrentAnimationName(0), "idle") << "it idles until the next teleport";
    // Every later sequence throws six times, left hand first.
    StepWithTheFighterAside(10.0);
    EXPECT_EQ(boss->Teleports(), 2);
    // The first sequence gave 5 x 3 = 15 crates and the second adds 6 x 3 = 18, so the total is
    // 33.
    EXPECT_EQ(boss->Throws(), 15 + 18);
}

TEST_F(MinionThrowerBossTest, ThrownCratesLeaveTheScreenAndGoBackToThePool) {
    auto* boss = Start<MiniBoss4>(23);
    ASSERT_NE(boss, nullptr);
    // Holds uses, not objects: a crate that returns to the pool and is thrown again is recorded as
    // a second entry.
    std::vector<sky::UseRef<ThrownCrate>> seen;
    float lowest = 10.0f;
    for (int i = 0; i < 60 * 8; ++i) {
        KeepTheFighterAside();
        Step();
        for (ThrownCrate* c : InPlay<ThrownCrate>()) {
            const sky::UseRef<ThrownCrate> use(c);
            if (std::find(seen.begin(), seen.end(), use) == seen.end()) seen.push_back(use);
            // The height is sampled only while a crate is in play and only during this 8 s loop;
            // the 6 s wait that follows does not add to it.
            lowest = std::min(lowest, c->transform()->position().y);
        }
    }
    EXPECT_GE(seen.size(), 6u) << "crates were taken from the pool";
    StepWithTheFighterAside(6.0);
    int gone = 0;
    for (const auto& use : seen) gone += use.get() == nullptr ? 1 : 0;
    EXPECT_GE(gone, 3) << "thrown crates left play";
    EXPECT_LT(lowest, -5.0f) << "they fell off the bottom of the screen";
    for (const auto& use : seen) {
        // A use that still resolves after the wait must belong to a crate parented to one of the
        // two claws; a loose one would mean a thrown crate never went back.
        if (ThrownCrate* c = use.get()) {
            EXPECT_TRUE(c->transform()->parent() == boss->tayphai.get() || c->transform()->parent() == boss->taytrai.get())
                << "a crate still in play is in a claw";
        }
    }
    // Each claw's three crates leave to the left of, along and to the right of its swing,
    // mirrored between the claws; any other number keeps the last offset.
    const std::pair<int, float> offsets[] = {{0, -1.0f}, {1, 0.0f}, {2, 1.0f}, {3, 1.0f}, {4, 0.0f}, {5, -1.0f}, {9, -1.0f}};
    // The offsets are exactly -1, 0 or 1, so plain equality is enough here.
    for (auto [k, x] : offsets) EXPECT_EQ(boss->NOofEnemy(k).x, x) << "crate " << k;
    // The boss's end takes every crate back, in hand or in flight.
    Body()->TakeDamage(1.0e9f);
    EXPECT_TRUE(InPlay<ThrownCrate>().empty());
}

// --- The hatchling swarm ---------------------------------------------------------------------------

TEST_F(MinionThrowerBossTest, TheHatchlingSwarmSpinsThrowsItsVolleyWindsUpAndFires) {
    auto* boss = Start<MiniBoss7>(29);
    ASSERT_NE(boss, nullptr);
    int frames = 0;
    while (boss->Volleys() == 0 && frames < 120) {
        StepWithTheFighterAside(1.0 / 60.0);
        ++frames;
    }
    ASSERT_EQ(boss->Volleys(), 1);
    auto volley = InPlay<VolleyHatchling>();
    // The volley holds one hatchling for each entry of BuletType1, so its size follows that list.
    ASSERT_EQ(volley.size(), boss->BuletType1.size());
    std::vector<sky::UseRef<VolleyHatchling>> uses(volley.begin(), volley.end());
    const sky::Vec3 from = boss->transform()->position();
    for (VolleyHatchling* h : volley) EXPECT_LT(Length(h->transform()->position() - from), 0.1f) << "from the boss";
    // Stops two frames short of the full flight time, when the hatchlings are nearly at the shared
    // end point but not yet taken back. The 0.1 s step after it is six frames, enough to cover
    // those two and see them return.
    StepWithTheFighterAside(boss->speed * MiniBoss7::kVolleySecondsPerHeso - 2.0 / 60.0);
    for (const auto& use : uses) {
        ASSERT_NE(use.get(), nullptr);
        EXPECT_LT(Length(use->transform()->position() - boss->volleyEnd), 0.2f) << "all fall to the same point";
    }
    StepWithTheFighterAside(0.1);
    for (const auto& use : uses) EXPECT_EQ(use.get(), nullptr) << "and go back to the pool there";
    // Ten wind-ups, three seconds of idle, then the salvo.
    for (int i = 0; i < 60 * 8 && boss->Salvos() == 0; ++i) StepWithTheFighterAside(1.0 / 60.0);
    EXPECT_EQ(boss->Salvos(), 1);
    ASSERT_NE(sky::BulletPool::Find(), nullptr);
    StepWithTheFighterAside(0.8);
    EXPECT_GE(sky::BulletPool::Find()->LiveCount(), 20u) << "the ring and the spray are out";
    // Three seconds after the shooting ends it spins again and throws its next volley.
    for (int i = 0; i < 60 * 6 && boss->Volleys() == 1; ++i) StepWithTheFighterAside(1.0 / 60.0);
    EXPECT_EQ(boss->Volleys(), 2);
    Body()->TakeDamage(1.0e9f);
    EXPECT_TRUE(InPlay<VolleyHatchling>().empty()) << "its end takes back the volley in the air";
}

TEST_F(MinionThrowerBossTest, TheDailyChallengeSwapsInTheDailyRowsUntilTheStop) {
    // Calls StartBoss directly because the Start helper has no parameter for the game mode.
    StartBoss(21, Game::Core::GameMode::DailyChallenger);
    auto* boss = dynamic_cast<MiniBoss2*>(Script());
    ASSERT_NE(boss, nullptr);
    ASSERT_GE(WaitForScript(), 0);
    EXPECT_EQ(boss->InfoBoss.size(), 10u) << "the daily rows stand in";
    // The last of the ten rows has index 9, so it lies nine steps of 2 above 10 and reads 28.
    EXPECT_EQ(boss->InfoBoss.back()._BulletNum, 10 + 9 * 2) << "the count steps by a tenth of the span";
    boss->Stop();
    // Stop has to put the difficulty rows back, or the daily ones would remain in InfoBoss after
    // the fight.
    EXPECT_EQ(boss->InfoBoss.size(), 6u) << "and the rows by difficulty come back";
    EXPECT_FALSE(boss->isFire);
}

// Only the first and last rows are filled in; the rebuild derives the others from them. Counts
// step by a tenth of the span: from 20 to 40 the step is 2, so row 9 becomes 38 and its authored
// 40 is overwritten. Heso steps by a ninth: from 1.0 to 1.9 the step is 0.1, so the last row keeps
// 1.9.
TEST(MinionThrowerBossTables, TenDailyRowsAreRebuiltFromTheirEnds) {
    std::vector<MiniBoss7::Info_Dificulty_Boss> rows(10);
    rows.front()._BulletNum = 20;
    rows.back()._BulletNum = 40;
    rows.front().Heso = 1.0f;
    rows.back().Heso = 1.9f;
    Bosses::InterpolateDaily(rows);
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(rows[static_cast<size_t>(r)]._BulletNum, 20 + 2 * r);
        EXPECT_NEAR(rows[static_cast<size_t>(r)].Heso, 1.0f + 0.1f * static_cast<float>(r), 1e-5f);
    }
    std::vector<MiniBoss13::Info_Dificulty_Boss> missiles(10);
    missiles.front() = {1.0f, 10.0f, 2.0f, 3, 0.0f};
    missiles.back() = {1.9f, 100.0f, 2.9f, 9, 0.9f};
    Bosses::InterpolateDaily(missiles);
    // Health steps by a ninth of its span, (100 - 10) / 9 = 10, so row 4 holds 10 + 4 x 10 = 50.
    EXPECT_NEAR(missiles[4].HealthOfBullet, 50.0f, 1e-4f);
    EXPECT_EQ(missiles[4]._BulletNum, 3) << "counts of the missile boss stay as authored";
    // Nine rows are one short of the ten the rebuild works on. The ends differ on purpose: an even
    // spread from 3 to 9 would put the middle row at 6, so a 3 there shows the table was left
    // alone.
    std::vector<MiniBoss4::Info_Dificulty_Boss> other(9, MiniBoss4::Info_Dificulty_Boss{3.0f});
    other.back().Force = 9.0f;
    Bosses::InterpolateDaily(other);
    EXPECT_EQ(other[4].Force, 3.0f) << "any other length stays as authored";
}

}  // namespace
