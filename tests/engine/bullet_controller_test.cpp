/*
 * Drives a shot controller's timed list and reads the outcome back from the shared bullet pool. A
 * typical test builds a boss with numbered shots, starts the routine, steps whole frames at 60 per
 * second and decodes which entry fired from the headings of the live bullets. This depends on
 * bullets staying alive for the whole test, hence their near-zero speed, and on the pool visiting
 * them in firing order. The last test swaps the fixture's engine for engines of its own, so that
 * complete runs can be compared number by number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/bullet/BulletAim.h"
#include "engine/bullet/BulletPool.h"
#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using sky::BulletPattern;
using sky::BulletPool;
using sky::GameObject;
using sky::Shot;
using sky::ShotController;

// boss and ctrl stay null until Build runs, so a test calls it before touching them. The shots sit
// on child objects of the boss, which lets the deactivation and recycling tests reach them through
// their parent.
class ShotControllerTest : public skytest::EngineTest {
protected:
    // A boss object with a controller and `count` single-bullet shots on children, shot k firing
    // at heading 10 * k so the bullets tell which entry fired.
    void Build(int count, float afterDelay) {
        boss = GameObject::Create("Boss");
        ctrl = boss->AddComponent<ShotController>();
        for (int k = 0; k < count; ++k) {
            GameObject* child = GameObject::Create("Shot", boss->transform());
            Shot* shot = child->AddComponent<Shot>();
            shot->SetPattern(BulletPattern::Linear);
            shot->params().bulletCount = 1;
            shot->params().centerAngle = 10.0f * static_cast<float>(k);
            // Slow enough to stay in play: 200 frames move a bullet by about 0.03 units, so the
            // pool keeps the full firing history.
            shot->params().speed = 0.01f;
            shots.push_back(shot);
            ctrl->AddEntry(shot, afterDelay);
        }
    }
    // Entries fired so far, read back from the bullets' headings, in firing order.
    std::vector<int> FiredEntries() const {
        std::vector<int> out;
        BulletPool::Get().ForEachLive([&](const sky::Bullet& b, sky::BulletHandle) {
            // The half degree absorbs rounding before the division truncates. A heading read as
            // 19.999 becomes 20.499 and gives 2, and one read as -0.001 becomes 0.499 and gives 0
            // instead of wrapping to 35.
            float h = sky::Mathf::Repeat(sky::BulletAim::HeadingOf(b.velocity) + 0.5f, 360.0f);
            out.push_back(static_cast<int>(h / 10.0f));
        });
        return out;
    }

    GameObject* boss = nullptr;
    ShotController* ctrl = nullptr;
    std::vector<Shot*> shots;
};

TEST_F(ShotControllerTest, FirstEntryFiresInsideTheStartCall) {
    Build(3, 0.5f);
    int callbacks = 0;
    ctrl->onShot().AddListener(boss, [&] { ++callbacks; });
    ASSERT_TRUE(ctrl->StartShotRoutine());
    EXPECT_EQ(FiredEntries(), (std::vector<int>{0}));
    EXPECT_EQ(callbacks, 1) << "the per-shot callback runs right after the first shot";
    EXPECT_TRUE(ctrl->IsShooting());
}

TEST_F(ShotControllerTest, AfterDelayCountsFromTheStartOfItsShot) {
    Build(3, 0.5f);
    ctrl->SetLoop(false);
    ctrl->SetAfterDelay(1, 1.0f);
    ASSERT_TRUE(ctrl->StartShotRoutine());
    int frame = 0;
    std::vector<int> firedAt;  // frame of each entry's shot
    // Starts at 1 because entry 0 has already fired inside StartShotRoutine, at frame 0.
    int seen = 1;
    firedAt.push_back(0);
    // 200 frames leave room for the whole list: shots at about frames 0, 30 and 90, then the last
    // entry's own 0.5 s wait.
    while (frame < 200) {
        Step();
        ++frame;
        if (ctrl->shotsFired() > seen) {
            seen = ctrl->shotsFired();
            firedAt.push_back(frame);
        }
    }
    ASSERT_EQ(firedAt.size(), 3u);
    EXPECT_NEAR(firedAt[1], 30, 1) << "entry 0 waits 0.5 s";
    EXPECT_NEAR(firedAt[2] - firedAt[1], 60, 1) << "entry 1 waits its own 1 s";
    EXPECT_FALSE(ctrl->IsShooting()) << "a list that does not loop ends after its last entry";
    EXPECT_EQ(FiredEntries(), (std::vector<int>{0, 1, 2}));
}

TEST_F(ShotControllerTest, LoopingListWrapsToTheFirstEntry) {
    Build(2, 0.25f);
    ctrl->SetLoop(true);
    int callbacks = 0;
    ctrl->onShot().AddListener(boss, [&] { ++callbacks; });
    ASSERT_TRUE(ctrl->StartShotRoutine());
    // 64 frames hold four waits of 0.25 s, 15 frames each plus one spare frame for rounding. That
    // makes five shots, and the sixth is not due before frame 75.
    Step(16 * 4);
    EXPECT_EQ(FiredEntries(), (std::vector<int>{0, 1, 0, 1, 0}));
    EXPECT_EQ(callbacks, 5) << "one callback per fired entry";
}

TEST_F(ShotControllerTest, StopMidListEndsShotsStillEmitting) {
    Build(3, 0.5f);
    // Entry 1 streams ten bullets, one every 0.1 s.
    shots[1]->params().bulletCount = 10;
    shots[1]->params().betweenDelay = 0.1f;
    ASSERT_TRUE(ctrl->StartShotRoutine());
    Step(31);  // entry 1 began at 0.5 s
    ASSERT_TRUE(shots[1]->IsEmitting());
    size_t liveAtStop = BulletPool::Get().LiveCount();
    std::vector<sky::Vec2> positions;
    BulletPool::Get().ForEachLive([&](const sky::Bullet& b, sky::BulletHandle) { positions.push_back(b.position); });
    ctrl->StopShotRoutine();
    EXPECT_FALSE(ctrl->IsShooting());
    EXPECT_FALSE(shots[1]->IsEmitting()) << "a stop ends the shot still emitting";
    // Two seconds outlast both entry 1's remaining stream, due to end 0.9 s after it began, and
    // entry 2's turn at 1 s.
    Step(120);
    EXPECT_EQ(BulletPool::Get().LiveCount(), liveAtStop) << "nothing fired after the stop";
    // Pairs bullets with their earlier positions by visiting order, which holds because nothing
    // was spawned or released since.
    size_t i = 0;
    BulletPool::Get().ForEachLive([&](const sky::Bullet& b, sky::BulletHandle) {
        EXPECT_NE(b.position, positions[i]) << "bullets in flight fly on";
        ++i;
    });
    EXPECT_LT(liveAtStop, 1u + 10u) << "the streaming entry was cut short";
}

TEST_F(ShotControllerTest, RestartBeginsAtTheFirstEntryAgain) {
    Build(3, 0.5f);
    ASSERT_TRUE(ctrl->StartShotRoutine());
    Step(31);
    // Restarts while the first run still has entry 2 ahead of it. The new run fires entry 0 inside
    // this call, which gives the second 0 in the list.
    ASSERT_TRUE(ctrl->StartShotRoutine());
    EXPECT_EQ(FiredEntries(), (std::vector<int>{0, 1, 0}));
    // After 62 frames in all the old run would have reached entry 2, due at 1 s, so a leftover run
    // would add a 2 here.
    Step(31);
    EXPECT_EQ(FiredEntries(), (std::vector<int>{0, 1, 0, 1})) << "only the new run goes on";
}

TEST_F(ShotControllerTest, RandomOrderFiresEveryEntryOncePerRound) {
    // A fixed seed repeats the same shuffles each time the test runs, so the check for a shuffled
    // round does not depend on chance.
    sky::Random::SetRunSeed(77);
    Build(4, 0.1f);
    ctrl->SetRandomOrder(true);
    ctrl->SetLoop(true);
    ASSERT_TRUE(ctrl->StartShotRoutine());
    // A 0.1 s wait takes 6 frames, or 7 when rounding delays it. At 7 the twentieth shot comes at
    // frame 133, within these 138; at 6 more than twenty fire, so only the first twenty are
    // examined.
    Step(7 * 4 * 5 - 2);  // five rounds of four entries
    std::vector<int> fired = FiredEntries();
    ASSERT_GE(fired.size(), 20u);
    bool anyShuffled = false;
    for (size_t round = 0; round < 5; ++round) {
        std::vector<int> r(fired.begin() + static_cast<long>(round * 4), fired.begin() + static_cast<long>(round * 4 + 4));
        if (r != std::vector<int>{0, 1, 2, 3}) anyShuffled = true;
        std::sort(r.begin(), r.end());
        EXPECT_EQ(r, (std::vector<int>{0, 1, 2, 3})) << "round " << round;
    }
    EXPECT_TRUE(anyShuffled) << "five rounds in list order: the random flag did nothing";
}

TEST_F(ShotControllerTest, StartOnAwakeStartsOnTheFirstFrame) {
    Build(2, 0.5f);
    ctrl->SetStartOnAwake(true);
    EXPECT_EQ(BulletPool::Get().LiveCount(), 0u);
    Step();
    EXPECT_EQ(FiredEntries(), (std::vector<int>{0}));
}

TEST_F(ShotControllerTest, RefusesEmptyListsAndInactiveObjects) {
    GameObject* go = GameObject::Create("Empty");
    auto* empty = go->AddComponent<ShotController>();
    EXPECT_FALSE(empty->StartShotRoutine());
    EXPECT_TRUE(LogContains("no entries"));
    Build(2, 0.5f);
    boss->SetActive(false);
    EXPECT_FALSE(ctrl->StartShotRoutine());
    EXPECT_EQ(BulletPool::Get().LiveCount(), 0u);
}

TEST_F(ShotControllerTest, AfterDelaysAreReadAndWrittenByIndex) {
    Build(3, 2.0f);
    EXPECT_EQ(ctrl->entryCount(), 3);
    // A raid factor of 1.5 shortens every wait; its inverse restores them.
    for (int i = 0; i < ctrl->entryCount(); ++i) ctrl->SetAfterDelay(i, ctrl->afterDelay(i) / 1.5f);
    EXPECT_NEAR(ctrl->afterDelay(0), 1.3333f, 1e-3f);
    for (int i = 0; i < ctrl->entryCount(); ++i) ctrl->SetAfterDelay(i, ctrl->afterDelay(i) / (1.0f / 1.5f));
    EXPECT_NEAR(ctrl->afterDelay(2), 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(ctrl->afterDelay(7), 0.0f) << "out of range reads 0";
    EXPECT_FALSE(ctrl->SetAfterDelay(-1, 1.0f));
    EXPECT_FALSE(ctrl->SetAfterDelay(0, std::nanf("")));
    // The expected value repeats the same float divisions, so it carries the same rounding as the
    // stored delay.
    EXPECT_FLOAT_EQ(ctrl->afterDelay(0), 2.0f / 1.5f / (1.0f / 1.5f)) << "a refused value keeps the old one";
    EXPECT_EQ(ctrl->shotAt(9), nullptr);
}

TEST_F(ShotControllerTest, ShotAndBulletSoundsPlay) {
    Build(2, 0.5f);
    // One second of mono sound, long enough to be still playing when checked right after the
    // start.
    std::vector<int16_t> pcm(44100, 1000);
    auto clip = sky::AudioClip::FromPcm("shot", pcm, 44100, 1);
    ASSERT_NE(clip, nullptr);
    GameObject* channel = GameObject::Create("Enemy_Pattern");
    auto* shotSound = channel->AddComponent<sky::AudioSource>();
    shotSound->SetClip(clip);
    GameObject* channel2 = GameObject::Create("Bullets");
    auto* bulletSound = channel2->AddComponent<sky::AudioSource>();
    bulletSound->SetClip(clip);
    ctrl->SetShotSound(shotSound);
    shots[0]->SetBulletSound(bulletSound);
    ASSERT_TRUE(ctrl->StartShotRoutine());
    EXPECT_TRUE(shotSound->isPlaying()) << "the controller's sound plays as the entry fires";
    EXPECT_TRUE(bulletSound->isPlaying()) << "the shot's sound plays as its bullets leave";
}

TEST_F(ShotControllerTest, ListenersMayStopTheControllerFromTheCallback) {
    Build(3, 0.5f);
    ctrl->onShot().AddListener(boss, [&] {
        // shotsFired already includes the current shot when the listener runs, so 2 means entry 1
        // has just fired and entry 2 must not follow.
        if (ctrl->shotsFired() == 2) ctrl->StopShotRoutine();
    });
    ASSERT_TRUE(ctrl->StartShotRoutine());
    Step(200);
    EXPECT_EQ(FiredEntries(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(ctrl->IsShooting());
}

TEST_F(ShotControllerTest, DeactivatingTheBossStopsTheListAndItsShots) {
    Build(2, 0.5f);
    shots[0]->params().bulletCount = 10;
    shots[0]->params().betweenDelay = 0.1f;
    ASSERT_TRUE(ctrl->StartShotRoutine());
    Step(2);
    boss->SetActive(false);
    // Taken after the deactivation, so any later rise would come from a timer that kept running.
    // The stream would otherwise last 0.9 s and entry 1 fire at 0.5 s, both inside the 120 frames.
    size_t live = BulletPool::Get().LiveCount();
    Step(120);
    EXPECT_EQ(BulletPool::Get().LiveCount(), live);
    EXPECT_FALSE(ctrl->IsShooting());
}

TEST_F(ShotControllerTest, PausedGameHoldsTheList) {
    Build(2, 0.5f);
    ASSERT_TRUE(ctrl->StartShotRoutine());
    sky::Time::SetTimeScale(0.0f);
    Step(300);
    EXPECT_EQ(ctrl->shotsFired(), 1);
    sky::Time::SetTimeScale(1.0f);
    // The paused frames counted nothing toward the 0.5 s wait, so it still takes about 30 running
    // frames.
    Step(31);
    EXPECT_EQ(ctrl->shotsFired(), 2);
}

TEST_F(ShotControllerTest, RecyclingTheBossEndsItsListAndStreams) {
    Build(2, 0.5f);
    shots[0]->params().bulletCount = 10;
    shots[0]->params().betweenDelay = 0.1f;
    ASSERT_TRUE(ctrl->StartShotRoutine());
    Step(2);
    ASSERT_TRUE(shots[0]->IsEmitting());
    // The streaming shot sits on a child of the boss, so the reset has to reach below the object
    // it is given.
    engine->ResetForReuse(*boss);
    EXPECT_FALSE(shots[0]->IsEmitting());
    EXPECT_FALSE(ctrl->IsShooting());
    size_t live = BulletPool::Get().LiveCount();
    Step(120);
    EXPECT_EQ(BulletPool::Get().LiveCount(), live) << "the recycled boss fired on";
}

TEST_F(ShotControllerTest, AStopFromTheFirstShotsListenerHolds) {
    Build(3, 0.5f);
    // This listener runs inside StartShotRoutine. The call still returns true, but it must not
    // mark the list as running again after the stop.
    ctrl->onShot().AddListener(boss, [&] { ctrl->StopShotRoutine(); });
    ASSERT_TRUE(ctrl->StartShotRoutine());
    EXPECT_FALSE(ctrl->IsShooting());
    Step(120);
    EXPECT_EQ(FiredEntries(), (std::vector<int>{0}));
}

// Every bullet's position and heading after three seconds of a boss firing random patterns.
std::vector<float> RunRandomFight(uint64_t seed) {
    sky::EngineConfig cfg;
    cfg.headless = true;
    cfg.seed = seed;
    sky::Engine run(cfg);
    GameObject* fighter = GameObject::Create("Fighter");
    fighter->transform()->SetPosition({0.5f, -3, 0});
    GameObject* boss = GameObject::Create("Boss");
    auto* ctrl = boss->AddComponent<ShotController>();
    ctrl->SetRandomOrder(true);
    const BulletPattern kinds[] = {BulletPattern::RandomLockOn, BulletPattern::RandomMultiSpiral, BulletPattern::Homing};
    for (BulletPattern kind : kinds) {
        GameObject* child = GameObject::Create("Shot", boss->transform());
        auto* shot = child->AddComponent<Shot>();
        shot->SetPattern(kind);
        shot->SetTarget(fighter->transform());
        shot->params().bulletCount = 12;
        shot->params().betweenDelay = 0.03f;
        shot->params().randomDelayMax = 0.05f;
        ctrl->AddEntry(shot, 0.4f);
    }
    ctrl->StartShotRoutine();
    run.StepFrames(180);
    std::vector<float> state;
    BulletPool::Get().ForEachLive([&](const sky::Bullet& b, sky::BulletHandle) {
        state.push_back(b.position.x);
        state.push_back(b.position.y);
        state.push_back(b.heading);
    });
    return state;
}

TEST_F(ShotControllerTest, SameSeedGivesTheSameBullets) {
    // GameObject::Create and BulletPool::Get name no engine, so which one they serve is clear only
    // while a single engine exists.
    engine.reset();  // each run below brings its own engine
    std::vector<float> a = RunRandomFight(99);
    std::vector<float> b = RunRandomFight(99);
    std::vector<float> c = RunRandomFight(100);
    // Without this, two runs that fired nothing would count as equal.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b) << "two runs with one seed differ: something outside the gameplay stream steers the bullets";
    EXPECT_NE(a, c) << "the seed does not reach the random patterns";
}

}  // namespace
