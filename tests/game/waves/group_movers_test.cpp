#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/collection/ObjectPool.h"
#include "game/scenes/GroupMoverTemplates.h"
#include "game/waves/Childr.h"
#include "game/waves/CutChicken.h"
#include "game/waves/Each_Indifferent.h"
#include "game/waves/Inverter.h"
#include "game/waves/Move_Indifferent.h"
#include "game/waves/Setposition.h"
#include "game/waves/SinWaveShot.h"
#include "game/waves/Tornado.h"
#include "game/waves/Type49.h"
#include "game/waves/hexagon.h"
#include "tests/support/FormationFixture.h"

namespace {

using V = sky::Vec3;
namespace M = GroupMoverTemplates;

// The movers run in the gameplay scene (its pool serves their spawns) with no wave going.
class GroupMoversTest : public skytest::FormationTest {
protected:
    void TearDown() override {
        sky::Time::SetTimeScale(1.0f);
        for (const sky::Ref<sky::GameObject>& o : m_made) {
            if (sky::GameObject* g = o.get()) sky::GameObject::Destroy(g);
        }
        Step(1);
        FormationTest::TearDown();
    }

    sky::GameObject* Make(const std::string& templateName) {
        sky::GameObject* o = sky::Instantiate(templateName);
        m_made.emplace_back(o);
        return o;
    }

    static sky::Transform* Group(sky::GameObject& root, const std::string& name, int children) {
        sky::Transform* g = sky::GameObject::Create(name, root.transform())->transform();
        for (int i = 0; i < children; ++i) sky::Instantiate(M::kPiece, g);
        return g;
    }

    static sky::Transform* ChildAt(sky::GameObject& root, const std::string& holder, int index) {
        for (sky::Transform* t : root.transform()->Children()) {
            if (t->gameObject()->Name() == holder) return t->GetChild(index);
        }
        return nullptr;
    }

    static void Near(V actual, V expected, const std::string& what, float tol = 0.05f) {
        EXPECT_NEAR(actual.x, expected.x, tol) << what;
        EXPECT_NEAR(actual.y, expected.y, tol) << what;
    }

    std::vector<sky::Ref<sky::GameObject>> m_made;
};

// Each mover's template, one piece of it and where that piece is at set times from the start.
TEST_F(GroupMoversTest, EachMoverTemplateMovesItsPiecesAsAuthored) {
    struct Sample {
        double at;
        V where;
        float tol = 0.1f;
    };
    struct MotionCase {
        const char* templateName;
        const char* holder;
        int child;
        std::vector<Sample> samples;
    };
    const float ratio = 1080.0f / 1920.0f;
    const V outer0 = Type49::HoneycombOf({}, 0.8f, 6).outer[0];
    const MotionCase cases[] = {
        // Waits in its corner, gathers at (4.5 ratio, 4.5) 0.9 s late in 2 s, starts its spiral at
        // 3.8 s and is back a 20 s lap later (the spiral is fast: a frame is 0.2 units).
        {M::kCutChicken, "Enemies", 9, {{0.02, {-10.0f * ratio, 10.0f, 0}}, {3.0, {-4.5f * ratio, 4.5f, 0}},
                                         {3.8 + 20.0 + 1.0 / 60.0, {-4.5f * ratio, 4.5f, 0}, 0.3f}}},
        {M::kCutChicken, "Enemies", 19, {{3.0, {4.5f * ratio, 4.5f, 0}}}},
        {M::kCutChicken, "Enemies", 39, {{3.0, {-4.5f * ratio, -4.5f, 0}}}},
        // Ring cells after 2 s, and the same cells after a lap out and a lap back.
        {M::kHexagon, "Enemies", 0, {{2.0, {0.8f, 0, 0}}, {12.01, {0.8f, 0, 0}}, {22.01, {0.8f, 0, 0}}}},
        {M::kHexagon, "Enemies", 12, {{2.0, outer0}, {22.01, outer0}}},
        // From the wide ring into the small one at 2 rad in 2 s, and round it.
        {M::kTornado, "Group", 0, {{0.0, {2.5f, 0, 0}}, {2.0, {std::cos(2.0f), std::sin(2.0f), 0}},
                                   {12.01, {std::cos(2.0f), std::sin(2.0f), 0}}}},
        // Round its block's square: the far corner half way, its cell at each end of a leg.
        {M::kInverter, "Group", 0, {{0.0, {-2.5f, -2.5f, 0}}, {2.5, {-1.5f, -1.5f, 0}}, {5.0, {-2.5f, -2.5f, 0}},
                                    {7.5, {-1.5f, -1.5f, 0}}, {10.0, {-2.5f, -2.5f, 0}}}},
        // Waits half a second, then bobs down-right in 1.2 s and back.
        {M::kRipple, "Row0", 0, {{0.5, {-2.0f, 3.0f, 0}}, {1.7, {-1.2f, 2.8f, 0}}, {2.9, {-2.0f, 3.0f, 0}}}},
        {M::kRipple, "Row2", 5, {{0.5, {1.5f, 1.0f, 0}}, {0.5 + 1.0 + 1.2, {2.3f, 0.8f, 0}}}},
        // In a centred row at y 2 after half a second; the first bobs up-right at once, the middle
        // one three sevenths of its time later.
        {M::kRipple1, "Row", 0, {{0.55, {-2.4f, 2.0f, 0}}, {1.5, {-1.9f, 2.5f, 0}}}},
        {M::kRipple1, "Row", 3, {{0.55, {0.0f, 2.0f, 0}}, {0.5 + 3.0 / 7.0 + 1.0, {0.5f, 2.5f, 0}}}},
        // Up, round a diamond and home every 4 s.
        {M::kSquareWalk, "Group0", 0, {{0.5, {-2.0f, 2.5f, 0}}, {0.5 + 4.0 * 0.7 / (1.4 + 3 * 0.98995), {-2.0f, 3.2f, 0}},
                                        {4.5, {-2.0f, 2.5f, 0}}, {8.5, {-2.0f, 2.5f, 0}}}},
        // Out to its first point in 2 s, round the six every 5 s.
        {M::kLoopOnce, "Enemy", 0, {{0.0, {0, 0, 0}}, {2.0, {5, 3, 4}}, {7.0, {5, 3, 4}}, {12.0, {5, 3, 4}}}},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(std::string(c.templateName) + " piece " + c.holder + "." + std::to_string(c.child));
        sky::GameObject* root = Make(c.templateName);
        ASSERT_NE(root, nullptr);
        Step(1);  // the first frame: the movers that start there start
        double now = 1.0 / 60.0;
        sky::Transform* piece = ChildAt(*root, c.holder, c.child);
        ASSERT_NE(piece, nullptr);
        for (const Sample& s : c.samples) {
            if (s.at > now) {
                StepSeconds(s.at - now);
                now += std::lround((s.at - now) * 60.0) / 60.0;
            }
            Near(piece->position(), s.where, "at " + std::to_string(s.at) + " s", s.tol);
        }
        sky::GameObject::Destroy(root);
        Step(1);
    }
}

TEST_F(GroupMoversTest, TheSpiralRunsIntoTheMiddleAndOutOnTheFarSide) {
    const std::vector<V> spiral = CutChicken::SpiralOf(-1.0f, 1.0f, 0.5625f, 0);
    ASSERT_EQ(spiral.size(), 30u);
    Near(spiral[0], {-4.5f * 0.5625f, 4.5f, 0}, "it starts where the group gathered", 1e-4f);
    Near(spiral[20], {0, 0, 0}, "point 20 is the middle", 1e-4f);
    // The last point has scale -0.45 and the signs (-1, 1) of step 29.
    Near(spiral[29], {-0.45f * -4.5f * 0.5625f * -1.0f, -0.45f * 4.5f * 1.0f, 0}, "the last point", 1e-4f);
    // The diagonals wind against each other with axis 1 and mirror each other with axis 2.
    const std::vector<V> same = CutChicken::SpiralOf(1.0f, 1.0f, 0.5625f, 1);
    const std::vector<V> against = CutChicken::SpiralOf(1.0f, -1.0f, 0.5625f, 1);
    const std::vector<V> mirrored = CutChicken::SpiralOf(1.0f, -1.0f, 0.5625f, 2);
    Near(same[1], {-4.5f * 0.5625f * 0.95f, 4.5f * 0.95f, 0}, "axis 1, same signs", 1e-4f);
    Near(against[1], {4.5f * 0.5625f * 0.95f, 4.5f * 0.95f, 0}, "axis 1, other signs", 1e-4f);
    Near(mirrored[1], {4.5f * 0.5625f * 0.95f, 4.5f * 0.95f, 0}, "axis 2, other signs", 1e-4f);
    Near(mirrored[2], {-4.5f * 0.5625f * 0.9f, 4.5f * 0.9f, 0}, "axis 2, step 2", 1e-4f);
}

TEST_F(GroupMoversTest, TheInverterTypesSwapStepAndStop) {
    struct TypeCase {
        int type;
        double at;
        int child;
        V where;
    };
    // Child 0 is (even, even), child 7 (odd, odd), child 6 (odd, even), child 1 (even, odd).
    const TypeCase cases[] = {
        {0, 2.0, 0, {-1.5f, -1.5f, 0}}, {0, 2.0, 7, {-2.5f, -2.5f, 0}}, {0, 2.0, 6, {-2.5f, -1.5f, 0}},
        {0, 2.0, 1, {-1.5f, -2.5f, 0}}, {0, 4.0, 0, {-2.5f, -2.5f, 0}},
        // Type 2: two cells diagonally in three 1 s steps, then still.
        {2, 1.0, 0, {-1.5f, -2.5f, 0}}, {2, 3.0, 0, {-0.5f, -0.5f, 0}}, {2, 6.0, 0, {-0.5f, -0.5f, 0}},
        {2, 6.0, 7, {-3.5f, -3.5f, 0}}, {2, 6.0, 6, {-3.5f, -0.5f, 0}},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " child " + std::to_string(c.child));
        sky::GameObject* root = sky::GameObject::Create("Inverter");
        root->SetActive(false);
        sky::Transform* group = Group(*root, "Group", Inverter::kCount);
        auto* inverter = root->AddComponent<Inverter>();
        inverter->Group = group;
        inverter->type = c.type;
        root->SetActive(true);
        StepSeconds(c.at);
        Near(group->GetChild(c.child)->position(), c.where, "at " + std::to_string(c.at) + " s", 0.08f);
        sky::GameObject::Destroy(root);
        Step(1);
    }
}

// Rotations, slides and speeds follow the game clock: half speed moves half as far, a pause holds
// them still.
TEST_F(GroupMoversTest, MoversScaleTheirTurnsAndSpeedsByTheGameClock) {
    struct ClockCase {
        float scale;
        float spin;     // degrees turned by a piece spinning at 90 a second, after 1 s of real time
        float slide;    // units slid at 1 a second
        float forward;  // units a weaving shot flies at 3 a second
    };
    for (const ClockCase& c : {ClockCase{1.0f, 90.0f, 1.0f, 3.0f}, ClockCase{0.5f, 45.0f, 0.5f, 1.5f},
                               ClockCase{0.0f, 0.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE("time scale " + std::to_string(c.scale));
        sky::GameObject* holder = sky::GameObject::Create("Pieces");
        auto* spin = sky::GameObject::Create("Spin", holder->transform())->AddComponent<Childr>();
        spin->TurnOnRotate(1, 90.0f);
        auto* slide = sky::GameObject::Create("Slide", holder->transform())->AddComponent<Childr>();
        slide->TurnOnRotate(2, 1.0f);
        sky::GameObject* shot = sky::Instantiate(M::kShot, holder->transform());
        Step(1);
        const float z0 = spin->z;
        const float x0 = slide->transform()->localPosition().x;
        const float y0 = shot->transform()->position().y;
        sky::Time::SetTimeScale(c.scale);
        Step(60);
        EXPECT_NEAR(spin->z - z0, c.spin, 0.5f);
        EXPECT_NEAR(x0 - slide->transform()->localPosition().x, c.slide, 0.02f);
        EXPECT_NEAR(shot->transform()->position().y - y0, c.forward, 0.05f);
        sky::Time::SetTimeScale(1.0f);
        sky::GameObject::Destroy(holder);
        Step(1);
    }

    // The hops come once per firing period of game time, the first just after it.
    sky::GameObject* hops = Make(M::kHops);
    auto* mover = hops->GetComponent<Move_Indifferent>();
    ASSERT_NE(mover, nullptr);
    sky::Transform* piece = ChildAt(*hops, "Group", 0);
    const V start = piece->position();
    StepSeconds(2.0);
    Near(piece->position(), start, "still waiting out the first period");
    Step(2);
    StepSeconds(2.05);
    EXPECT_GT((piece->position() - start).Length(), 0.01f) << "it has hopped";
    EXPECT_LE(std::abs(piece->position().x), 3.0f);
    EXPECT_LE(std::abs(piece->position().y), 5.0f);
    sky::Time::SetTimeScale(0.0f);
    const float counted = mover->CountDown();
    Step(300);
    EXPECT_EQ(mover->CountDown(), counted) << "a paused clock counts nothing";
}

// Pieces the movers set going take their loops with them when they are recycled, and a mover
// that is switched off ends the loops it started.
TEST_F(GroupMoversTest, LoopsEndWithTheirPiecesAndWithTheMover) {
    sky::GameObject* chicken = Make(M::kCutChicken);
    Step(1);
    StepSeconds(3.0);
    auto* mover = chicken->GetComponent<CutChicken>();
    ASSERT_NE(mover, nullptr);
    EXPECT_GE(mover->LiveTweens(), CutChicken::kCount);
    sky::GameObject* enemy = mover->Enemies()[5].get();
    ASSERT_NE(enemy, nullptr);
    const int before = sky::Tweens::ActiveCount();
    Tovrin::Collection::ObjectPool::Recycle(enemy);
    Step(1);
    EXPECT_EQ(sky::Tweens::KillTweensOf(enemy, true), 0);
    EXPECT_LT(sky::Tweens::ActiveCount(), before);
    EXPECT_EQ(mover->Enemies()[5].get(), nullptr) << "the old use reads as gone";

    for (const char* name : {M::kTornado, M::kHexagon, M::kRipple, M::kLoopOnce}) {
        SCOPED_TRACE(name);
        sky::GameObject* root = Make(name);
        StepSeconds(3.0);
        const int running = sky::Tweens::ActiveCount();
        auto* movers = root->GetComponent<GroupMover>();
        ASSERT_NE(movers, nullptr);
        const int own = movers->LiveTweens();
        EXPECT_GT(own, 0);
        root->SetActive(false);
        EXPECT_EQ(movers->LiveTweens(), 0);
        EXPECT_EQ(sky::Tweens::ActiveCount(), running - own);
    }
}

// Every split takes what the group holds: short groups fly what they have, long ones leave the rest.
TEST_F(GroupMoversTest, GroupsOfAnyCountAreSplitSafely) {
    // Twenty children of a 36-cell grid take the first twenty cells.
    {
        sky::GameObject* root = sky::GameObject::Create("ShortGrid");
        m_made.emplace_back(root);
        root->SetActive(false);
        sky::Transform* group = Group(*root, "Group", 20);
        root->AddComponent<Inverter>()->Group = group;
        root->SetActive(true);
        Step(1);
        Near(group->GetChild(19)->position(), Inverter::CellOf(19), "the last child has its cell");
    }
    // Ten children on an eight-point tornado: the two beyond it are left where they are.
    {
        sky::GameObject* root = sky::GameObject::Create("WideTornado");
        m_made.emplace_back(root);
        root->SetActive(false);
        sky::Transform* group = Group(*root, "Group", 10);
        group->GetChild(9)->SetPosition({0.0f, -3.0f, 0.0f});
        auto* tornado = root->AddComponent<Tornado>();
        tornado->Group = group;
        root->SetActive(true);
        StepSeconds(3.0);
        Near(group->GetChild(9)->position(), {0.0f, -3.0f, 0.0f}, "beyond the ring");
    }
    // A short honeycomb fills the inner ring and starts the middle one.
    {
        sky::GameObject* root = sky::GameObject::Create("ShortHoneycomb");
        m_made.emplace_back(root);
        root->SetActive(false);
        sky::Transform* enemies = sky::GameObject::Create("Enemies", root->transform())->transform();
        auto* comb = root->AddComponent<hexagon>();
        comb->enemy_pre = sky::Templates::Get(M::kPiece);
        comb->group_enemy = enemies;
        comb->countEnemy = 8;
        root->SetActive(true);
        Step(1);
        StepSeconds(2.0);
        ASSERT_EQ(enemies->childCount(), 8);
        Near(enemies->GetChild(7)->position(), {1.6f * std::cos(1.0471976f), 1.6f * std::sin(1.0471976f), 0.0f},
             "the second cell of the middle ring");
    }
    // No template, no count, or no firing period: nothing is spawned or a safe period is used.
    {
        sky::GameObject* root = sky::GameObject::Create("Ring");
        m_made.emplace_back(root);
        auto* ring = root->AddComponent<Setposition>();
        ring->Instan(3);
        EXPECT_EQ(root->transform()->childCount(), 0);
        ring->bulet = sky::Templates::Get(M::kShot);
        ring->Instan(0);
        EXPECT_EQ(root->transform()->childCount(), 0);
        ring->Instan(4);
        ASSERT_EQ(root->transform()->childCount(), 4);
        Near(root->transform()->GetChild(1)->localPosition(), {0.0f, 30.0f, 0.0f}, "a quarter of the way round", 1e-3f);
    }
}

TEST_F(GroupMoversTest, AFallingBorderWaitsForItsPeriodThenFallsAndGoesBackWithItsPieces) {
    // Borders come from the pool, and go back to it.
    sky::GameObject* border = Tovrin::Collection::ObjectPool::Spawn(sky::Templates::Get(M::kFallingBorder));
    ASSERT_NE(border, nullptr);
    auto* each = border->GetComponent<Each_Indifferent>();
    ASSERT_NE(each, nullptr);
    const V start = border->transform()->position();
    StepSeconds(1.0);
    Near(border->transform()->position(), start, "nothing happens before it is spawned");
    EXPECT_TRUE(each->PiecesA().empty());

    each->SpawBorder(2.0f);
    ASSERT_EQ(each->PiecesA().size(), 2u);
    ASSERT_EQ(each->PiecesB().size(), 3u);
    std::vector<sky::Ref<sky::GameObject>> pieces;
    for (const auto& p : each->PiecesA()) pieces.emplace_back(p.get());
    for (const auto& p : each->PiecesB()) pieces.emplace_back(p.get());
    Near(pieces[0]->transform()->position(), start + V{-2.4f, 0.0f, 0.0f}, "set on the border", 1e-3f);
    StepSeconds(1.0);
    Near(border->transform()->position(), start + V{0.0f, -2.0f, 0.0f}, "4 / period a second");
    EXPECT_NEAR(pieces[0]->GetComponent<Childr>()->z, 90.0f, 2.0f) << "the end rings spin";
    // Five periods after it was spawned it goes back (copies without a pool of their own are
    // destroyed instead), and so do its pieces.
    const sky::Ref<sky::GameObject> held(border);
    StepSeconds(9.1);
    EXPECT_TRUE(held.get() == nullptr || !held->activeSelf()) << "the border is out of play";
    for (const sky::Ref<sky::GameObject>& p : pieces) EXPECT_TRUE(p.get() == nullptr || !p->activeSelf());

    // A period that is no time at all falls back to a second and says so.
    sky::GameObject* other = Make(M::kFallingBorder);
    auto* second = other->GetComponent<Each_Indifferent>();
    second->SpawBorder(0.0f);
    EXPECT_FLOAT_EQ(second->Speedy, 4.0f);
    EXPECT_FLOAT_EQ(second->OldTimeToLive, 5.0f);
}

}  // namespace
