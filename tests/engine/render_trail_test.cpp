/*
 * Pins down how long trail points live, when a trail is emptied, which settings it refuses, and
 * how a line's bounds depend on its space setting. The trail tests share a helper that builds a
 * half-second trail and another that moves it one engine step at a time, so point counts follow
 * from step counts.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

class TrailTest : public skytest::EngineTest {
protected:
    sky::TrailRenderer* MakeTrail() {
        sky::GameObject* go = sky::GameObject::Create("bullet");
        auto* t = go->AddComponent<sky::TrailRenderer>();
        t->SetTime(0.5f);
        t->SetMinVertexDistance(0.05f);
        return t;
    }
    // Each step covers 0.2 units, more than the 0.05 minimum vertex distance, so every moving step
    // can add a point.
    void Move(sky::TrailRenderer* t, int steps) {
        for (int i = 0; i < steps; ++i) {
            t->transform()->Translate({0.0f, 0.2f, 0.0f});
            Step();
        }
    }
};

TEST_F(TrailTest, PointsExpireAfterTheTrailTime) {
    auto* t = MakeTrail();
    Move(t, 10);
    EXPECT_EQ(t->pointCount(), 10);
    Move(t, 60);
    // Half a second of samples at one per step.
    EXPECT_GE(t->pointCount(), 29);
    // Half a second at 60 steps a second is 30 points, with one either way accepted at the expiry
    // edge.
    EXPECT_LE(t->pointCount(), 31);
    Step(40);  // standing still: the old points run out
    EXPECT_LE(t->pointCount(), 1);
}

TEST_F(TrailTest, ClearedOnReenableAndOnReuse) {
    auto* t = MakeTrail();
    Move(t, 10);
    t->SetEnabled(false);
    t->SetEnabled(true);
    EXPECT_EQ(t->pointCount(), 0) << "re-enabled trails start fresh";
    Move(t, 5);
    engine->ResetForReuse(*t->gameObject());
    EXPECT_EQ(t->pointCount(), 0) << "a pooled object must not drag its old streak";
    t->gameObject()->SetActive(false);
    t->gameObject()->SetActive(true);
    EXPECT_EQ(t->pointCount(), 0);
}

TEST_F(TrailTest, RefusesBadValues) {
    auto* t = MakeTrail();
    t->SetTime(std::numeric_limits<float>::infinity());
    t->SetStartWidth(-1.0f);
    EXPECT_FLOAT_EQ(t->time(), 0.5f);
    EXPECT_FLOAT_EQ(t->startWidth(), 0.1f);
}

TEST_F(TrailTest, LinePositionsAreCheckedAndLocalSpaceFollowsTheTransform) {
    sky::GameObject* go = sky::GameObject::Create("laser");
    go->transform()->SetPosition({2.0f, 0.0f, 0.0f});
    auto* line = go->AddComponent<sky::LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {0.0f, 4.0f, 0.0f});
    // A count of 2 makes indexes 0 and 1 valid. The bounds below show that this write changed
    // nothing.
    line->SetPosition(2, {9.0f, 9.0f, 0.0f});
    EXPECT_TRUE(LogContains("no position 2"));
    EXPECT_EQ(line->GetPosition(5), sky::Vec3::Zero());
    line->SetWidth(1.0f);
    line->SetUseWorldSpace(false);
    sky::Rect b;
    ASSERT_TRUE(line->GetWorldBounds(b));
    // In local space the object's x of 2 shifts the line, and half the width pads it: 2 - 0.5 =
    // 1.5, and 4 + 0.5 = 4.5 at the top.
    EXPECT_FLOAT_EQ(b.x, 1.5f);
    EXPECT_FLOAT_EQ(b.YMax(), 4.5f);
    line->SetUseWorldSpace(true);
    ASSERT_TRUE(line->GetWorldBounds(b));
    EXPECT_FLOAT_EQ(b.x, -0.5f);
}

}  // namespace
