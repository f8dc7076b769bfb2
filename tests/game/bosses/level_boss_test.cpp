#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/bosses/InfoBulletBossRender.h"
#include "game/bosses/LV12_W10_BOSS.h"
#include "game/bosses/LV16_W10_BOSS.h"
#include "game/bosses/LV20_W10.h"
#include "game/bosses/LV4_W9_BOSSSHOOT.h"
#include "game/bosses/LV8_W10_BOSS.h"
#include "game/collection/ObjectPool.h"
#include "tests/game/bosses/BossSceneFixture.h"

namespace {

float Heading(const InfoBulletBossRender* bullet) {
    const sky::Vec2 v = bullet->MyRigidbody2D->velocity();
    float deg = std::atan2(v.y, v.x) * 180.0f / 3.1415927f;
    if (deg < 0.0f) deg += 360.0f;
    // Straight right reads 0, not a hair under 360.
    if (deg > 359.95f) deg -= 360.0f;
    return deg;
}

float Speed(const InfoBulletBossRender* bullet) {
    const sky::Vec2 v = bullet->MyRigidbody2D->velocity();
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Headings in [0, 360), sorted, of the bullets not in `before`.
std::vector<float> NewHeadings(const std::vector<InfoBulletBossRender*>& now, const std::vector<InfoBulletBossRender*>& before) {
    std::vector<float> out;
    for (const InfoBulletBossRender* b : now) {
        if (std::find(before.begin(), before.end(), b) == before.end()) out.push_back(Heading(b));
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(BossAim, TheAimFollowsTheLineThroughTheTargetOnTheLowerSide) {
    struct Case {
        sky::Vec3 target;  // from the origin
        float direction;   // aim + 270
        const char* what;
    };
    const Case cases[] = {
        {{0.0f, -3.0f, 0.0f}, 270.0f, "straight below: straight down"},
        {{1.0f, -1.0f, 0.0f}, 315.0f, "down-right"},
        {{-1.0f, -1.0f, 0.0f}, 225.0f, "down-left"},
        {{1.0f, 1.0f, 0.0f}, 225.0f, "above to the right: the mirror, down-left"},
        {{2.0f, 0.0f, 0.0f}, 180.0f, "level to the right: sideways"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Bosses::AimAngle({0.0f, 0.0f, 0.0f}, c.target) + 270.0f, c.direction, 1e-3f) << c.what;
    }
}

class LevelBossTest : public skytest::BossSceneTest {
protected:
    // Starts a boss with every wait fixed (1, 2 and 3 s, 0.2 s between shots) and steps to the
    // frame its script starts.
    template <class T>
    T* StartShooter(int id, float speed) {
        StartBoss(id);
        auto* boss = dynamic_cast<T*>(Script());
        EXPECT_NE(boss, nullptr);
        if (boss == nullptr) return nullptr;
        // Slow bullets stay on screen, so every one fired can be counted.
        const ThongtinBoss row{speed, 0.2f, 1.0f, 1.0f, speed, 0.2f, 2.0f, 2.0f, speed, 0.2f, 3.0f, 3.0f};
        boss->thongtin = {row, row, row};
        EXPECT_GE(WaitForScript(), 0);
        return boss;
    }
    LV4_W9_BOSSSHOOT* StartHen(float speed = 0.3f) { return StartShooter<LV4_W9_BOSSSHOOT>(0, speed); }
    // A five-attack boss with every pause 1 s and 0.2 s between shots.
    template <class T>
    T* StartFiveAttacks(int id, float speed) {
        StartBoss(id);
        auto* boss = dynamic_cast<T*>(Script());
        EXPECT_NE(boss, nullptr);
        if (boss == nullptr) return nullptr;
        ThongtinBossNhieudan row;
        row.cum = std::vector<Cum>(5, Cum{speed, 0.2f, 1.0f, 1.0f});
        boss->thongtinBossNhieudans = {row, row, row};
        EXPECT_GE(WaitForScript(), 0);
        return boss;
    }
    // Bullets fired `seconds` after the script started.
    template <class T>
    int FiredAt(T* boss, double seconds) {
        CountAt(seconds);
        return boss->BulletsFired();
    }
    // Counts the bullets `seconds` after the script started (`start` frames already passed).
    int CountAt(double seconds) {
        const int target = static_cast<int>(std::lround(seconds * 60.0));
        Step(target - m_frame);
        m_frame = target;
        return BulletCount();
    }
    int m_frame = 0;
};

TEST_F(LevelBossTest, TheHenIsUnarmedUntilItsEntryEnds) {
    StartBoss(0);
    for (int i = 0; i < 600 && !Script()->isCanbeStop; ++i) {
        ASSERT_EQ(BulletCount(), 0) << "frame " << i;
        Step();
    }
    EXPECT_TRUE(Script()->isCanbeStop);
}

TEST_F(LevelBossTest, TheHensCycleFiresItsThreeAttacksOnTime) {
    LV4_W9_BOSSSHOOT* hen = StartHen();
    ASSERT_NE(hen, nullptr);
    // A cycle begins the frame after the start; times below are from the start, in seconds,
    // checked a few frames either side of each shot.
    struct Check {
        double at;
        int bullets;
        const char* what;
    };
    const Check checks[] = {
        {0.95, 0, "the first wait"},
        {1.05, 7, "the first fan at 1 s"},
        {1.25, 14, "the second at 1.2 s"},
        {1.45, 21, "the third at 1.4 s"},
        {2.95, 21, "the second wait"},
        {3.05, 22, "the sweep starts at 3 s"},
        {5.95, 21 + 15, "one sweep bullet every 0.2 s"},
        {6.05, 21 + 16 + 1, "the aimed burst starts at 6 s"},
        {7.05, 21 + 21 + 6 + 7, "the next cycle's first fan at 7 s"},
        {7.85, 21 + 25 + 8 + 21, "the sweep ends at 7.8 s, the burst at 7.4 s"},
    };
    for (const Check& c : checks) EXPECT_EQ(CountAt(c.at), c.bullets) << c.what << " (at " << c.at << " s)";
    EXPECT_EQ(hen->CyclesStarted(), 2) << "one cycle at a time";
}

TEST_F(LevelBossTest, TheHensAttacksFlyAtTheirAnglesAndSpeeds) {
    LV4_W9_BOSSSHOOT* hen = StartHen(0.4f);
    ASSERT_NE(hen, nullptr);
    // The boss sways, but it never turns: its down axis is the screen's.
    auto before = Bullets();
    CountAt(1.05);
    const std::vector<float> fan = NewHeadings(Bullets(), before);
    ASSERT_EQ(fan.size(), 7u);
    for (size_t k = 0; k < fan.size(); ++k) EXPECT_NEAR(fan[k], 249.0f + 7.0f * static_cast<float>(k), 0.05f);
    for (const InfoBulletBossRender* b : Bullets()) EXPECT_NEAR(Speed(b), 0.4f, 1e-3f);

    CountAt(2.95);
    before = Bullets();
    CountAt(5.95);
    // The sweep turns 10 degrees a bullet from 230 (past 360 it reads from 0 again).
    std::vector<float> sweep = NewHeadings(Bullets(), before);
    ASSERT_EQ(sweep.size(), 15u);
    std::vector<float> expected;
    for (int i = 0; i < 15; ++i) expected.push_back(std::fmod(230.0f + 10.0f * static_cast<float>(i), 360.0f));
    std::sort(expected.begin(), expected.end());
    for (size_t i = 0; i < sweep.size(); ++i) EXPECT_NEAR(sweep[i], expected[i], 0.05f);
    // The burst flies along the aim taken at its start.
    const float aimed = Bosses::AimAngle(hen->transform()->position(), Bosses::PlayerPosition()) + 270.0f;
    before = Bullets();
    CountAt(6.05);
    std::vector<float> burst = NewHeadings(Bullets(), before);
    ASSERT_FALSE(burst.empty());
    EXPECT_TRUE(std::any_of(burst.begin(), burst.end(), [aimed](float h) { return std::fabs(h - std::fmod(aimed + 360.0f, 360.0f)) < 1.5f; }));
}

TEST_F(LevelBossTest, BulletsLeavingTheScreenGoBackToThePool) {
    LV4_W9_BOSSSHOOT* hen = StartHen(9.0f);
    ASSERT_NE(hen, nullptr);
    CountAt(1.05);
    std::vector<sky::UseRef<InfoBulletBossRender>> fired;
    for (InfoBulletBossRender* b : Bullets()) fired.emplace_back(b);
    ASSERT_EQ(fired.size(), 7u);
    std::vector<sky::GameObject*> objects;
    for (InfoBulletBossRender* b : Bullets()) objects.push_back(b->gameObject());
    CountAt(2.4);
    for (size_t i = 0; i < fired.size(); ++i) {
        EXPECT_EQ(fired[i].get(), nullptr) << "bullet " << i << " left play";
        EXPECT_FALSE(Tovrin::Collection::ObjectPool::IsSpawned(objects[i]));
        EXPECT_FALSE(objects[i]->activeSelf()) << "it waits in the pool";
    }
}

TEST_F(LevelBossTest, AHenKilledMidAttackLeavesNothingRunning) {
    LV4_W9_BOSSSHOOT* hen = StartHen();
    ASSERT_NE(hen, nullptr);
    CountAt(3.6);  // the sweep is firing
    const sky::Ref<LV4_W9_BOSSSHOOT> script = hen;
    ASSERT_GT(hen->RunningRoutineCount(), 0);
    Body()->TakeDamage(1.0e9f);
    Step();
    EXPECT_EQ(script.get(), nullptr) << "the script went with its body";
    const int left = BulletCount();
    CountAt(9.0);
    EXPECT_LE(BulletCount(), left) << "nothing fires after the kill";
}

TEST_F(LevelBossTest, AWaveEndingStopsTheCyclesOnceAndForAll) {
    LV4_W9_BOSSSHOOT* hen = StartHen();
    ASSERT_NE(hen, nullptr);
    CountAt(3.6);
    hen->Stop();
    hen->Stop();
    EXPECT_EQ(hen->RunningRoutineCount(), 0);
    const int left = BulletCount();
    CountAt(12.0);
    EXPECT_EQ(BulletCount(), left);
    EXPECT_EQ(hen->CyclesStarted(), 1);
}

TEST_F(LevelBossTest, TheHornedHenFansAimsEachShotAndAlternatesItsGuns) {
    auto* boss = StartShooter<LV8_W10_BOSS>(1, 0.2f);
    ASSERT_NE(boss, nullptr);
    auto before = Bullets();
    CountAt(1.05);
    const std::vector<float> fan = NewHeadings(Bullets(), before);
    ASSERT_EQ(fan.size(), 9u) << "a fan of nine";
    for (size_t k = 0; k < fan.size(); ++k) EXPECT_NEAR(fan[k], 230.0f + 10.0f * static_cast<float>(k), 0.05f);
    const std::pair<double, int> counts[] = {{1.45, 27}, {2.95, 27}, {3.05, 28}, {4.45, 35}, {5.95, 35}, {6.05, 36}, {7.0, 40}};
    for (auto [at, n] : counts) EXPECT_EQ(CountAt(at), n) << "at " << at << " s";
    CountAt(7.45);
    EXPECT_EQ(boss->randomIndex, 3) << "eight shots end on the right gun";
    for (const InfoBulletBossRender* b : Bullets()) {
        const float sy = b->transform()->localScale().y;
        EXPECT_TRUE(std::fabs(sy - 1.0f) < 1e-4f || std::fabs(sy - 1.5f) < 1e-4f);
    }
    // The next cycle's burst starts again on the left gun.
    CountAt(12.0);
    before = Bullets();
    const sky::Vec3 left = boss->spawnPoints[2]->position();
    CountAt(12.05);
    const auto now = Bullets();
    std::vector<const InfoBulletBossRender*> fresh;
    for (const InfoBulletBossRender* b : now) {
        if (std::find(before.begin(), before.end(), b) == before.end()) fresh.push_back(b);
    }
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_NEAR(fresh[0]->transform()->position().x, left.x, 0.1f);
}

TEST_F(LevelBossTest, TheOneEyedHenFiresThreeRingsAtOnceFiveStreamsAndTripleVolleys) {
    auto* boss = StartShooter<LV12_W10_BOSS>(2, 0.15f);
    ASSERT_NE(boss, nullptr);
    auto before = Bullets();
    EXPECT_EQ(CountAt(1.1), 0) << "the attack animation leads by 0.1 s";
    CountAt(1.15);
    const std::vector<float> rings = NewHeadings(Bullets(), before);
    ASSERT_EQ(rings.size(), 24u) << "three rings of eight in one frame";
    for (size_t k = 0; k < rings.size(); ++k) EXPECT_NEAR(rings[k], 45.0f * static_cast<float>(k / 3), 0.05f);
    const std::pair<double, int> counts[] = {{3.2, 24}, {3.25, 29}, {5.05, 74}, {6.3, 74}, {6.35, 77}, {7.4, 92}};
    for (auto [at, n] : counts) EXPECT_EQ(CountAt(at), n) << "at " << at << " s";
}

TEST_F(LevelBossTest, TheGoggledHenRunsItsFiveAttacksOnTime) {
    auto* boss = StartFiveAttacks<LV16_W10_BOSS>(3, 0.15f);
    ASSERT_NE(boss, nullptr);
    auto before = Bullets();
    EXPECT_EQ(FiredAt(boss, 1.0), 0);
    CountAt(1.05);
    std::vector<float> rings = NewHeadings(Bullets(), before);
    ASSERT_EQ(rings.size(), 72u) << "three rings of 24 at once";
    std::vector<float> headings;
    for (float h : rings) {
        if (headings.empty() || std::fabs(h - headings.back()) > 0.1f) headings.push_back(h);
    }
    EXPECT_EQ(headings.size(), 15u) << "24 degrees apart, a ring shows 15 headings";
    const std::pair<double, int> fired[] = {
        {2.05, 73},                   // the first aimed burst
        {3.05, 72 + 8 + 7},           // both bursts under way, the first fan
        {4.0, 72 + 10 + 28},          // two fan pairs, half a second apart
        {4.05, 72 + 10 + 28 + 3},     // the first triple volley
        {5.05, 72 + 10 + 28 + 18 + 9},  // six volleys, and the first spread of each gun
        {6.0, 72 + 10 + 28 + 24 + 45},  // every volley and spread fired
        {6.05, 72 + 10 + 28 + 24 + 45 + 72},  // the next cycle's rings
    };
    for (auto [at, n] : fired) EXPECT_EQ(FiredAt(boss, at), n) << "at " << at << " s";
    EXPECT_EQ(boss->CyclesStarted(), 2);
}

TEST_F(LevelBossTest, TheCannonHenGivesEachPhaseFiveSecondsAndFiresItsCannonsOnTheirEvents) {
    auto* boss = StartFiveAttacks<LV20_W10>(4, 2.0f);
    ASSERT_NE(boss, nullptr);
    auto before = Bullets();
    EXPECT_EQ(FiredAt(boss, 1.0), 0);
    CountAt(1.05);
    // The first ring: eight streams 45 degrees apart, each 0.1 slower than the one before.
    std::vector<float> speeds;
    for (const InfoBulletBossRender* b : Bullets()) {
        if (std::find(before.begin(), before.end(), b) == before.end()) speeds.push_back(Speed(b));
    }
    std::sort(speeds.begin(), speeds.end());
    ASSERT_EQ(speeds.size(), 8u);
    for (size_t j = 0; j < speeds.size(); ++j) EXPECT_NEAR(speeds[j], 1.3f + 0.1f * static_cast<float>(j), 1e-3f);
    const std::pair<double, int> fired[] = {
        {2.85, 80},        // ten rings
        {7.2, 80},         // the left cannon swings
        {7.4, 81},         // and fires on its event
        {9.2, 95},         // three bursts of five
        {13.05, 103},      // the first quickening fan
        {14.45, 159},      // eight fans
        {19.05, 160},      // the sweep
        {23.85, 184},      // 25 in all
        {25.4, 190},       // the right cannon's first volley: three pairs
        {26.25, 202},      // then 2, 2, 1 and 1 pairs
        {30.0, 202},
    };
    for (auto [at, n] : fired) EXPECT_EQ(FiredAt(boss, at), n) << "at " << at << " s";
    EXPECT_EQ(boss->CyclesStarted(), 1) << "a cycle is its five pauses plus 25 s";
    CountAt(30.1);
    EXPECT_EQ(boss->CyclesStarted(), 2);
}

TEST_F(LevelBossTest, TheCannonHenUnderFireStillSwingsAndFiresItsCannon) {
    auto* boss = StartFiveAttacks<LV20_W10>(4, 2.0f);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(FiredAt(boss, 6.9), 80);
    // Hit every few frames through the swing, as a fighter's stream of bullets does.
    for (int i = 0; i < 50; ++i) {
        Body()->TakeDamage(1.0f);
        Body()->SetTakeDamageAnimation();
        CountAt(6.9 + (i + 1) / 60.0 * 3.0);
    }
    EXPECT_GT(boss->BulletsFired(), 80) << "the left cannon fired";
}

TEST_F(LevelBossTest, AStoppedCannonHenIgnoresItsCannonEvents) {
    auto* boss = StartFiveAttacks<LV20_W10>(4, 2.0f);
    ASSERT_NE(boss, nullptr);
    boss->Stop();
    const int fired = boss->BulletsFired();
    boss->EventAttack(boss->eAttackL);
    boss->EventAttack(boss->eAttackR);
    CountAt(3.0);
    EXPECT_EQ(boss->BulletsFired(), fired);
    EXPECT_EQ(boss->RunningRoutineCount(), 0);
}

}  // namespace
