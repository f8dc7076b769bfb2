/*
 * Flies whole waves of formations 2, 51 and 52 and compares where the bodies stand with places
 * worked out independently or read from the formation's layout. A test starts a wave, steps the
 * game clock to just before and just after a known moment, checks positions and flags, and ends
 * the wave before starting the next. Formation 2 is measured against Block2, which computes the
 * finished block from group and body number. The layout tests compare against startPos, scales and
 * skinNames, and those that replace the layout put the former one back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Transform.h"
#include "game/player/PlayerController.h"
#include "game/waves/Type2.h"
#include "game/waves/Type51.h"
#include "game/waves/Type52.h"
#include "tests/support/FormationFixture.h"

namespace {

using skytest::FormationTest;
using V = sky::Vec3;

// The block of formation 2, from the picture it is drawn to: group A fills the three left-hand
// columns from x -0.7 outwards, group B the centre column and the three right-hand ones; each
// column from the top (2.8) down, 0.7 apart. A group's last column takes whatever is left.
V Block2(int g, int i) {
    // The cap on the column sends surplus bodies further down the last one. In group 1, body 19 is
    // in column 3 at (2.1, 0); body 21 would be in column 4 but stays in column 3, seventh from
    // the top, at (2.1, -1.4).
    const int last = g == 0 ? 2 : 3;
    const int c = std::min(i / 5, last);
    const float x = g == 0 ? -0.7f * static_cast<float>(c + 1) : 0.7f * static_cast<float>(c);
    return {x, 2.8f - 0.7f * static_cast<float>(i - 5 * c), 0.0f};
}

class GridFormationTest : public FormationTest {
protected:
    // The fighter is switched off before a wave starts, so it takes no part in these tests. The
    // base set-up has to come first, and Instance() may still be null after it.
    void SetUp() override {
        FormationTest::SetUp();
        if (auto* player = Game::Core::PlayerController::Instance()) player->gameObject()->SetActive(false);
        Step(2);
    }
    static float Distance(V a, V b) { return std::hypot(a.x - b.x, a.y - b.y); }
    // Walks the bodies the two groups hold at this moment, so an empty group adds no check.
    void ExpectBlock(const std::vector<int>& sizes, float aspect, const std::string& when) {
        for (int g = 0; g < 2; ++g) {
            const std::vector<Done_DestroyByContact*> bodies = Group(g);
            for (size_t i = 0; i < bodies.size(); ++i) {
                ExpectNear(At(bodies[i]), Block2(g, static_cast<int>(i)) * aspect,
                           when + ": group " + std::to_string(g) + " body " + std::to_string(i));
            }
        }
    }
};

TEST_F(GridFormationTest, Formation2RisesColumnByColumnAndTheBlockStandsAtSevenPointTwoSeconds) {
    struct Rise {
        int g;
        int i;
        double leaves;  // when its rise begins
    };
    // Down each column 0.6 s a body, each further column one step later; rises take 2 s after a
    // wait of 1 s.
    const Rise rises[] = {{0, 0, 1.0}, {1, 0, 1.0}, {0, 4, 3.4}, {0, 5, 1.6}, {0, 10, 2.2}, {1, 15, 2.8}, {1, 19, 5.2}};
    for (float aspect : {1.0f, 0.82f}) {
        SCOPED_TRACE("screen factor " + std::to_string(aspect));
        Start<Type2>(2, {15, 20}, aspect);
        ExpectNear(At(Group(0)[0]), {-10.0f, -5.0f, 0.0f}, "group A waits low on the left");
        ExpectNear(At(Group(1)[0]), {5.0f, -5.0f, 0.0f}, "group B low on the right");
        double now = 0.0;
        for (const Rise& r : rises) {
            SCOPED_TRACE("group " + std::to_string(r.g) + " body " + std::to_string(r.i));
            Done_DestroyByContact* body = Group(r.g)[static_cast<size_t>(r.i)];
            const V start = r.g == 0 ? V{-10.0f, -5.0f, 0.0f} : V{5.0f, -5.0f, 0.0f};
            // Stops 0.05 s before the rise begins; the 2.1 s further on then end 0.05 s after the
            // arrival. For body 4 of group 0 that is 3.35 s and 5.45 s.
            StepSeconds(r.leaves - 0.05 - now);
            ExpectNear(At(body), start, "not yet risen");
            StepSeconds(2.1);
            ExpectNear(At(body), Block2(r.g, r.i) * aspect, "in its cell 2 s later");
            now = r.leaves + 2.05;
            // A new wave is needed for the next row, because the rows are not in order of time:
            // 3.4 s is followed by 1.6 s.
            EndWave(2);
            Start<Type2>(2, {15, 20}, aspect);
            now = 0.0;
        }
        // The wave started at the end of the loop's last round is still at time 0 here, so 7.0 s
        // and 7.25 s lie on either side of the last arrival.
        StepSeconds(7.0);
        EXPECT_GT(Distance(At(Group(1)[19]), Block2(1, 19) * aspect), 0.02f) << "the last body rises until 7.2 s";
        StepSeconds(0.25);
        ExpectBlock({15, 20}, aspect, "at 7.25 s");
        EndWave(2);
    }
}

TEST_F(GridFormationTest, Formation2sOwnOptionHoldsPulsesOrHandsTheBlockOver) {
    // 5: the block forms and nothing moves afterwards, not even the links.
    Type2* hold = Start<Type2>(2, {15, 20}, 1.0f, 5, 1);
    StepSeconds(14.0);
    ExpectBlock({15, 20}, 1.0f, "still standing at 14 s");
    EXPECT_FALSE(hold->isRunUpdate);
    EXPECT_FALSE(Group(0)[0]->partner) << "no links";
    EndWave(2);

    // Any other value: the shared idle movement 8 s after the start.
    Type2* sway = Start<Type2>(2, {15, 20}, 1.0f, 0);
    StepSeconds(7.9);
    EXPECT_FALSE(sway->isMove);
    StepSeconds(0.2);
    EXPECT_TRUE(sway->isMove);
    EndWave(2);

    // -1: the halves start pulsing 11 s after the start, through the centre cell (0, 1.4).
    Type2* pulse = Start<Type2>(2, {15, 20}, 1.0f, -1);
    // 35 bodies less the one in the centre cell leave 34, which makes 17 for each half.
    EXPECT_EQ(pulse->FirstHalf().size(), 17u);
    EXPECT_EQ(pulse->SecondHalf().size(), 17u);
    StepSeconds(10.95);
    ExpectBlock({15, 20}, 1.0f, "before the pulsing");
    EXPECT_TRUE(pulse->isRunUpdate) << "the base runs as well";
    Done_DestroyByContact* first = Group(1)[3];   // first of the first half, (0, 0.7)
    Done_DestroyByContact* second = Group(1)[1];  // first of the second half, (0, 2.1)
    Done_DestroyByContact* centre = Group(1)[2];
    // Each swings towards 2 P - d Q, d = 2 for the lead of a half, in 0 + 4 x 0.7 s, and back.
    float firstFar = 0.7f;
    // The far points start from the home cells, so they move only if a lead swings the expected
    // way: the first half's lead up, the second half's down.
    float secondFar = 2.1f;
    double secondFarAt = 0.0;
    float backHome = 1.0f;
    // Six seconds cover the 0.05 s left before the start and 2.8 s each way, 5.65 s in all.
    for (int f = 0; f < 6 * 60; ++f) {
        Step(1);
        firstFar = std::max(firstFar, At(first).y);
        // The return is measured only after 4 s. The lead also stands in its cell before it
        // leaves, and counting those frames would give 0 without a swing back.
        if (f > 4 * 60) backHome = std::min(backHome, std::fabs(At(first).y - 0.7f));
        if (At(second).y < secondFar) {
            secondFar = At(second).y;
            secondFarAt = 10.95 + (f + 1) / 60.0;
        }
        ExpectNear(At(centre), {0.0f, 1.4f, 0.0f}, "the centre holds still");
    }
    // With P = (0, 1.4) and d = 2, the height at the far end is 2 x 1.4 - 2 x 0.7 = 1.4; the other
    // lead, home at 2.1, gets 2.8 - 4.2 = -1.4.
    EXPECT_NEAR(firstFar, 2.8f - 1.4f, 0.01f) << "the first half's lead swings up to (0, 1.4)";
    EXPECT_NEAR(secondFar, 2.8f - 4.2f, 0.01f) << "the second half's lead down to (0, -1.4)";
    EXPECT_NEAR(secondFarAt, 11.0 + 2.8, 0.1) << "at the far end 2.8 s after it left";
    EXPECT_LT(backHome, 0.01f) << "and back in its cell 2.8 s later";
    EndWave(2);
}

TEST_F(GridFormationTest, Formation2PlacesTheBodiesItHasAndPulsesWithoutItsCentre) {
    struct Size {
        std::vector<int> sizes;
    };
    // The sizes cover a block with unfilled columns, last columns of seven instead of five, an
    // empty group A, and an empty group B, which leaves the centre cell without a body.
    for (const Size& c : {Size{{4, 3}}, Size{{17, 22}}, Size{{0, 20}}, Size{{15, 0}}}) {
        SCOPED_TRACE("groups " + std::to_string(c.sizes[0]) + " and " + std::to_string(c.sizes[1]));
        Start<Type2>(2, c.sizes, 1.0f, -1);
        StepSeconds(10.9);
        // The extra bodies of a last column carry on below the block.
        ExpectBlock(c.sizes, 1.0f, "at 10.9 s");
        // Runs on to 12.4 s, so that the pulsing, due at 11 s, is under way with these sizes
        // before the wave ends.
        StepSeconds(1.5);
        EndWave(2);
    }
    // The centre body shot down before the pulsing: the halves swing through its empty cell.
    Start<Type2>(2, {15, 20}, 1.0f, -1);
    StepSeconds(8.0);
    // At 8 s the block has stood since 7.2 s and the pulsing is 3 s away; 2.8 s after that the
    // first lead is at its far end.
    Group(1)[2]->Huy();
    Done_DestroyByContact* first = Group(1)[3];
    StepSeconds(3.0 + 2.8);
    ExpectNear(At(first), {0.0f, 2.8f - 1.4f, 0.0f}, "through (0, 1.4) all the same");
    EndWave(2);
}

class CapturedLayoutTest : public GridFormationTest {
protected:
    template <class T>
    T* StartLayout(int id, int count, int bulletChase = 0, int option = 5) {
        // One group at screen factor 1, without links. The default option 5 starts no idle
        // movement, so bodies can be compared with their places long after the drop.
        return Start<T>(id, {count}, 1.0f, option, 0, 0.7f, bulletChase);
    }
};

TEST_F(CapturedLayoutTest, EachBodyDropsIntoItsLaidOutPlaceWithItsSizeAndSkin) {
    for (int id : {51, 52}) {
        SCOPED_TRACE("formation " + std::to_string(id));
        Type51* formation = Formation<Type51>(id);
        ASSERT_NE(formation, nullptr);
        const int n = formation->Count();
        ASSERT_GT(n, 0) << "the layout is in the game";
        EXPECT_EQ(Spawner()->countenemy[static_cast<size_t>(id)], std::vector<int>{n}) << "the wave spawns one a place";
        if (id == 52) {
            // The pointer is held as a Type51 because both formations go through the same checks;
            // the cast proves that entry 52 really holds the derived type.
            EXPECT_NE(dynamic_cast<Type52*>(formation), nullptr);
        }
        StartLayout<Type51>(id, n);
        const std::vector<Done_DestroyByContact*> bodies = Group(0);
        ASSERT_EQ(static_cast<int>(bodies.size()), n);
        for (int i = 0; i < n; ++i) {
            const sky::Vec2 p = formation->startPos[static_cast<size_t>(i)];
            ExpectNear(At(bodies[static_cast<size_t>(i)]), {p.x, p.y + formation->deltaY, 0.0f}, "starts above");
        }
        // Looks 0.2 s before the drop ends and, after the next 0.25 s, 0.05 s past its end.
        StepSeconds(formation->timeMove - 0.2);
        EXPECT_GT(At(bodies[0]).y, formation->startPos[0].y + 0.01f) << "still dropping";
        StepSeconds(0.25);
        for (int i = 0; i < n; ++i) {
            const size_t k = static_cast<size_t>(i);
            const std::string what = "body " + std::to_string(i);
            const sky::Vec2 p = formation->startPos[k];
            ExpectNear(At(bodies[k]), {p.x, p.y, 0.0f}, what);
            const V scale = bodies[k]->transform()->localScale();
            EXPECT_FLOAT_EQ(scale.x, formation->scales[k].x) << what;
            EXPECT_FLOAT_EQ(scale.y, formation->scales[k].y) << what;
            ASSERT_NE(bodies[k]->skeletonEnemy.get(), nullptr);
            EXPECT_EQ(bodies[k]->skeletonEnemy->skinName(), formation->skinNames[k]) << what;
            // Laid out for the narrowest phones too, below the score and lives panels and clear of
            // the fighter's part of the field.
            EXPECT_LE(std::fabs(p.x), 2.1f) << what;
            EXPECT_GE(p.y, 0.0f) << what;
            EXPECT_LE(p.y, 3.45f) << what;
        }
        EXPECT_FLOAT_EQ(formation->delay1, 15.0f);
        EndWave(id);
    }
}

TEST_F(CapturedLayoutTest, HomingOrMultiWayGunsKeepTheLayoutWhereItDropped) {
    struct Guns {
        int bulletChase;
        bool sways;
    };
    for (const Guns& g : {Guns{0, true}, Guns{1, false}, Guns{2, false}}) {
        SCOPED_TRACE("guns " + std::to_string(g.bulletChase));
        Type51* formation = StartLayout<Type51>(51, Formation<Type51>(51)->Count(), g.bulletChase, 0);
        // One second past delay1, which is 15 s for this layout, so option 0 has had time to start
        // the sway where the guns allow it.
        StepSeconds(16.0);
        EXPECT_EQ(formation->isMove, g.sways);
        if (!g.sways) {
            const sky::Vec2 p = formation->startPos[5];
            ExpectNear(At(Group(0)[5]), {p.x, p.y, 0.0f}, "stays");
        }
        EndWave(51);
    }
}

TEST_F(CapturedLayoutTest, AWaveOfAnotherSizePlacesWhatBothHave) {
    Type51* formation = Formation<Type51>(51);
    const int n = formation->Count();
    // No bodies, fewer than the places, and six too many. The surplus ones have no place and are
    // expected to remain at the group's own position.
    for (int count : {0, 5, n + 6}) {
        SCOPED_TRACE(std::to_string(count) + " bodies for " + std::to_string(n) + " places");
        StartLayout<Type51>(51, count);
        const V home = Spawner()->groupenemy[0]->position();
        StepSeconds(formation->timeMove + 0.1);
        const std::vector<Done_DestroyByContact*> bodies = Group(0);
        ASSERT_EQ(static_cast<int>(bodies.size()), count);
        for (int i = 0; i < count; ++i) {
            const sky::Vec2 p = i < n ? formation->startPos[static_cast<size_t>(i)] : sky::Vec2{home.x, home.y};
            ExpectNear(At(bodies[static_cast<size_t>(i)]), {p.x, p.y, 0.0f}, "body " + std::to_string(i));
        }
        EndWave(51);
    }
}

TEST_F(CapturedLayoutTest, ALayoutWithShortListsPlacesEveryBodyAndDressesOnlyThoseItHasLooksFor) {
    Type51* formation = Formation<Type51>(51);
    // A copy by value, because SetLayout below replaces what the formation holds; it is put back
    // at the end.
    const FormationLayout kept = formation->Layout();
    FormationLayout shortLooks;
    shortLooks.startPos = {{-1.0f, 2.0f}, {0.0f, 2.5f}, {1.0f, 2.0f}};
    // Three places get two skins and one scale: body 0 has both, body 1 a skin name that does not
    // exist and no scale, body 2 neither. The three positions are checked regardless.
    shortLooks.skinNames = {"red", "no such skin"};
    shortLooks.scales = {{0.5f, 0.5f}};
    shortLooks.deltaY = 6.0f;
    shortLooks.timeMove = 1.0f;
    formation->SetLayout(shortLooks);
    StartLayout<Type51>(51, 3);
    const std::vector<Done_DestroyByContact*> bodies = Group(0);
    // The looks are noted before the drop, as there is nothing else to compare the undressed
    // bodies with afterwards.
    const std::string spawnedSkin = bodies[2]->skeletonEnemy->skinName();
    const V spawnedScale = bodies[1]->transform()->localScale();
    StepSeconds(1.1);
    for (size_t i = 0; i < 3; ++i) {
        ExpectNear(At(bodies[i]), {shortLooks.startPos[i].x, shortLooks.startPos[i].y, 0.0f}, "body " + std::to_string(i));
    }
    EXPECT_EQ(bodies[0]->skeletonEnemy->skinName(), "red");
    EXPECT_FLOAT_EQ(bodies[0]->transform()->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(bodies[1]->transform()->localScale().x, spawnedScale.x) << "no scale for it: as spawned";
    EXPECT_EQ(bodies[2]->skeletonEnemy->skinName(), spawnedSkin) << "no skin for it: as spawned";
    EndWave(51);
    formation->SetLayout(kept);
}

TEST_F(CapturedLayoutTest, BodiesLaidOutUnderTheFormationAreCapturedAsItsLayout) {
    Type51* formation = Formation<Type51>(51);
    const FormationLayout kept = formation->Layout();
    struct Laid {
        V at;
        float scale;
        const char* skin;
    };
    const Laid laid[] = {{{-1.2f, 3.0f, 0.0f}, 0.6f, "green"}, {{0.4f, 1.5f, 0.0f}, 0.9f, "purple"}, {{2.0f, 0.5f, 0.0f}, 0.7f, ""}};
    std::vector<sky::GameObject*> children;
    for (const Laid& l : laid) {
        sky::GameObject* child = sky::GameObject::Create("Laid", formation->transform());
        child->transform()->SetPosition(l.at);
        child->transform()->SetLocalScale({l.scale, l.scale, 1.0f});
        if (*l.skin != '\0') {
            sky::GameObject* look = sky::GameObject::Create("Look", child->transform());
            look->AddComponent<sky::SkeletonAnimation>("Enemy/creep_normal_1", l.skin);
        }
        children.push_back(child);
    }
    // The capture replaces the former layout instead of adding to it, hence a count of exactly 3,
    // and it keeps the child order, so index i matches laid[i].
    formation->GetEnemiesData();
    ASSERT_EQ(formation->Count(), 3);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(formation->startPos[i].x, laid[i].at.x);
        EXPECT_FLOAT_EQ(formation->startPos[i].y, laid[i].at.y);
        EXPECT_FLOAT_EQ(formation->scales[i].y, laid[i].scale);
        EXPECT_EQ(formation->skinNames[i], laid[i].skin) << "a child without a look keeps the default skin";
    }
    // Kept as a layout file and read back, it is the same layout.
    formation->deltaY = 7.0f;
    formation->timeMove = 2.0f;
    FormationLayout read;
    // Comparing the written text covers every field that is written, without listing the fields
    // here; deltaY and timeMove were set above so that they travel along.
    ASSERT_TRUE(sky::Json::Read(sky::Json::Write(formation->Layout()), read));
    EXPECT_EQ(sky::Json::Write(read), sky::Json::Write(formation->Layout()));
    // The children hang under the formation itself, so they are removed, and a frame is stepped,
    // before the former layout returns.
    for (sky::GameObject* child : children) sky::GameObject::Destroy(child);
    Step(1);
    formation->SetLayout(kept);
}

}  // namespace
