/*
 * Runs the small demo components with hand-picked inputs whose results can be worked out on paper.
 * Most tests create an object, add the component, wire its public fields to point transforms, step
 * the engine and compare positions or result fields within a tolerance. The fields have to be set
 * before the first Step(), because the components compute from them while frames run. Agility's
 * lane query and Free_Move are called directly instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/devtools/DemoScripts.h"
#include "tests/support/EngineFixture.h"

namespace {

using sky::Vec3;

class DemoScriptsTest : public skytest::EngineTest {
protected:
    // The transform belongs to the new object, so callers keep a plain pointer and never delete
    // it.
    static sky::Transform* Point(const char* name, Vec3 at) {
        sky::GameObject* go = sky::GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->transform();
    }
    static void ExpectNear(Vec3 got, Vec3 want) {
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
    }
};

// The sweep covers 2 units in 2 s. After 60 frames x is -1 + 1 = 0, after 119 it is about 0.98,
// and after 121 it has wrapped to about -0.98, hence the wider tolerance near the ends.
TEST_F(DemoScriptsTest, MarthLeftSweepsTheSpanInTwoSecondsAndStartsOver) {
    auto* mover = sky::GameObject::Create("Mover")->AddComponent<Marth_Left>();
    Step(60);
    EXPECT_NEAR(mover->transform()->position().x, 0.0f, 0.02f);
    Step(59);
    EXPECT_NEAR(mover->transform()->position().x, 1.0f, 0.05f);
    Step(2);
    EXPECT_NEAR(mover->transform()->position().x, -1.0f, 0.05f) << "jumps back";
}

TEST_F(DemoScriptsTest, SamePositionMirrorsThePlayerThroughTheOrigin) {
    auto* mirror = sky::GameObject::Create("Mirror")->AddComponent<SamePosition>();
    mirror->Player = Point("Player", {1.0f, 2.0f, 3.0f});
    mirror->Enemy = Point("Enemy", {});
    Step();
    // x and y change sign while z is kept.
    ExpectNear(mirror->Enemy->position(), {-1.0f, -2.0f, 3.0f});
    // Two ups and one down leave one step up, which the mirroring turns into one unit down for
    // Enemy: y goes from -2 to -3.
    mirror->Up();
    mirror->Up();
    mirror->Down();
    Step();
    ExpectNear(mirror->Enemy->position(), {-1.0f, -3.0f, 3.0f});
}

TEST_F(DemoScriptsTest, TheVectorSamplesPlaceTheirPoints) {
    auto* lerp = sky::GameObject::Create("Lerp")->AddComponent<Lerp>();
    lerp->A = Point("A", {0.0f, 0.0f, 0.0f});
    lerp->B = Point("B", {4.0f, 2.0f, 0.0f});
    lerp->C = Point("C", {});
    lerp->speed = 3.0f;  // clamped to 1
    auto* reflect = sky::GameObject::Create("Reflect")->AddComponent<Reflect>();
    reflect->A = Point("A", {1.0f, -1.0f, 0.0f});
    reflect->B = Point("B", {0.0f, 1.0f, 0.0f});
    reflect->C = Point("C", {});
    auto* cross = sky::GameObject::Create("Cross")->AddComponent<Cross>();
    cross->a = Point("a", {1.0f, 1.0f, 0.0f});
    cross->B = Point("B", {2.0f, 1.0f, 0.0f});
    cross->C = Point("C", {1.0f, 2.0f, 0.0f});
    cross->D = Point("D", {});
    auto* dot = sky::GameObject::Create("Dot")->AddComponent<ExampleDot>();
    dot->B = Point("B", {3.0f, 0.0f, 0.0f});
    dot->C = Point("C", {1.0f, 4.0f, 0.0f});
    dot->D = Point("D", {});
    auto* project = sky::GameObject::Create("Project")->AddComponent<Vector3_project>();
    project->A = Point("A", {2.0f, 3.0f, 0.0f});
    project->B = Point("B", {5.0f, 0.0f, 0.0f});
    project->C = Point("C", {});
    project->A2 = Point("A2", {2.0f, 3.0f, 1.0f});
    project->B2 = Point("B2", {0.0f, 0.0f, 2.0f});
    project->C2 = Point("C2", {});
    auto* ortho = sky::GameObject::Create("Ortho")->AddComponent<OrthoNormalize>();
    Step();
    // With the factor clamped to 1, C lands exactly on B; an unclamped 3 would give (12, 6, 0).
    ExpectNear(lerp->C->position(), {4.0f, 2.0f, 0.0f});
    // Reflecting v = (1, -1) about the normal n = (0, 1) is v - 2(v·n)n, here (1, -1) + 2(0, 1) =
    // (1, 1).
    ExpectNear(reflect->C->position(), {1.0f, 1.0f, 0.0f});
    // Seen from a, the edges to B and C are (1, 0, 0) and (0, 1, 0). Their cross product is (0, 0,
    // 1), and swapping the operands flips its sign.
    ExpectNear(cross->D->position(), {0.0f, 0.0f, 1.0f});
    ExpectNear(cross->crossAB, {0.0f, 0.0f, 1.0f});
    ExpectNear(cross->crossBA, {0.0f, 0.0f, -1.0f});
    // D is the sum B + C = (4, 4, 0), its length is the square root of 32, and the dot product is
    // 3·1 + 0·4 = 3.
    ExpectNear(dot->D->position(), {4.0f, 4.0f, 0.0f});
    EXPECT_NEAR(dot->distance, std::sqrt(32.0f), 1e-4f);
    EXPECT_NEAR(dot->dot, 3.0f, 1e-4f);
    // Projecting (2, 3, 0) onto (5, 0, 0) scales it by 10/25, giving (2, 0, 0). The second trio
    // projects onto the plane whose normal is B2, which just removes z.
    ExpectNear(project->C->position(), {2.0f, 0.0f, 0.0f});
    ExpectNear(project->C2->position(), {2.0f, 3.0f, 0.0f});
    ExpectNear(project->projection, {1.0f, 0.0f, 0.0f});
    // The fields get no input here, so the check is on the relation between them: three right
    // angles and a tangent of length 1.
    EXPECT_NEAR(Vec3::Dot(ortho->normal, ortho->tangent), 0.0f, 1e-5f);
    EXPECT_NEAR(Vec3::Dot(ortho->normal, ortho->binormal), 0.0f, 1e-5f);
    EXPECT_NEAR(Vec3::Dot(ortho->tangent, ortho->binormal), 0.0f, 1e-5f);
    EXPECT_NEAR(Vec3::Dot(ortho->tangent, ortho->tangent), 1.0f, 1e-5f);
}

TEST_F(DemoScriptsTest, AgilityKeepsThirtyLanesAndDropsThePlayersWithItsNeighbours) {
    auto* agility = sky::GameObject::Create("Agility")->AddComponent<Agility>();
    Step();
    ASSERT_EQ(agility->lanes.size(), 30u);
    // Thirty lanes from -3.0 to 2.8 are 0.2 apart, since 29 · 0.2 = 5.8.
    EXPECT_NEAR(agility->lanes.front(), -3.0f, 1e-5f);
    EXPECT_NEAR(agility->lanes.back(), 2.8f, 1e-5f);
    // Lanes truncating to 2 are 2.0 to 2.8 (indices 25 to 29); 1.8 next to them goes too.
    const std::vector<float> free = agility->FreeLanes(2.5f);
    // 30 lanes less the five from 2.0 to 2.8 and the one at 1.8 leave 24. The highest left is 1.6,
    // so the 1.7 bound below leaves room for rounding.
    EXPECT_EQ(free.size(), 24u);
    for (float lane : free) EXPECT_LT(lane, 1.7f);
}

TEST_F(DemoScriptsTest, TheLineAndPhysicsLeftoversDoTheirOneThing) {
    sky::GameObject* missile = sky::GameObject::Create("Missile");
    auto* body = missile->AddComponent<sky::Rigidbody2D>();
    body->SetAngularVelocity(90.0f);
    missile->AddComponent<Find_kill_fix>()->Free_Move();
    // No frame is stepped in between, so the call itself has to clear the spin.
    EXPECT_EQ(body->angularVelocity(), 0.0f);

    sky::GameObject* beam = sky::GameObject::Create("Beam");
    auto* line = beam->AddComponent<sky::LineRenderer>();
    auto* scroll = beam->AddComponent<TestLine>();
    scroll->line = line;
    scroll->heso = 2.0f;
    scroll->heso2 = 0.5f;
    Step(60);
    // Expected values come from the engine clock, not the frame count. Being one frame behind
    // shifts the offset by 2/60, about 0.033, which the 0.05 tolerance allows.
    const double t = sky::Time::time();
    EXPECT_NEAR(line->material().mainTextureOffset.x, t * 2.0, 0.05);
    EXPECT_NEAR(line->material().mainTextureScale.x, t * 0.5, 0.05);
}

}  // namespace
