/*
 * Checks the geometry and texture scrolling of an elliptical ring drawn with a line renderer, and
 * the timed hit animation of a gate. Ring tests fill in the fields while the object is inactive,
 * because activating it builds the line from them; the gate test steps frames around the
 * two-second limit, with time running and stopped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/Circle_Player_Collider.h"
#include "game/combat/gate.h"
#include "tests/support/EngineFixture.h"

namespace {

class RingGateTest : public skytest::EngineTest {};

// Dividing by the radii turns the ellipse back into a circle before the angle is taken. Negative
// results are wrapped: a point at (-xr, 0) gives -90 and comes back as 270.
float Degrees(sky::Vec3 p, float xr, float yr) {
    // Points are (sin a * xr, cos a * yr): a is measured from +y toward +x.
    float a = std::atan2(p.x / xr, p.y / yr) * 180.0f / std::numbers::pi_v<float>;
    return a < 0.0f ? a + 360.0f : a;
}

TEST_F(RingGateTest, TheRingGoesOnceRoundFromTwentyDegreesAndCloses) {
    sky::GameObject* object = sky::GameObject::Create("Ring");
    object->SetActive(false);
    auto* line = object->AddComponent<sky::LineRenderer>();
    // Switched off so that the check below proves the ring turns it on.
    line->SetEnabled(false);
    auto* ring = object->AddComponent<Circle_Player_Collider>();
    ring->segments = 4;
    ring->xradius = 2.0f;
    ring->yradius = 1.0f;
    ring->layerID = 7;
    object->SetActive(true);  // enabling builds it

    ASSERT_TRUE(ring->isRun);
    EXPECT_TRUE(line->enabled());
    EXPECT_FALSE(line->useWorldSpace());
    EXPECT_EQ(line->sortingOrder(), 7);
    // Four segments need five points, the last repeating the first; they lie 360 / 4 = 90 degrees
    // apart.
    ASSERT_EQ(line->positionCount(), 5);
    const float expected[] = {20.0f, 110.0f, 200.0f, 290.0f, 20.0f};
    for (int k = 0; k < 5; ++k) {
        const sky::Vec3 p = line->GetPosition(k);
        EXPECT_NEAR(Degrees(p, 2.0f, 1.0f), expected[k], 1e-3f) << "point " << k;
        EXPECT_NEAR((p.x / 2.0f) * (p.x / 2.0f) + p.y * p.y, 1.0f, 1e-5f) << "on the ellipse";
    }

    ring->distance = 3.0f;
    Step(60);
    // The expected values come from the engine's clock, not from the 60 frames stepped. At t = 1
    // with distance 3 the offset is -7.2 and the scale 0.006.
    const float t = static_cast<float>(sky::Time::time());
    EXPECT_NEAR(line->material().mainTextureOffset.x, -7.2f * t, 1e-3f);
    EXPECT_NEAR(line->material().mainTextureScale.x, 0.002f * t * 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(line->material().mainTextureScale.y, 1.0f);
}

TEST_F(RingGateTest, ARingWithoutSegmentsDrawsOneInsteadOfFailing) {
    sky::GameObject* object = sky::GameObject::Create("Ring");
    object->SetActive(false);
    object->AddComponent<sky::LineRenderer>();
    auto* ring = object->AddComponent<Circle_Player_Collider>();
    ring->segments = 0;
    object->SetActive(true);
    // Two points are what a single segment needs.
    EXPECT_EQ(ring->line->positionCount(), 2);
    EXPECT_TRUE(LogContains("segments"));
}

TEST_F(RingGateTest, AStruckGateShowsItsHitAnimationForTwoSeconds) {
    sky::GameObject* object = sky::GameObject::Create("Gate");
    auto* skeleton = object->AddComponent<sky::SkeletonGraphic>("Boss/Boss5");
    auto* door = object->AddComponent<gate>();
    Step();
    EXPECT_EQ(skeleton->CurrentAnimationName(), "idle");

    door->Busy();
    EXPECT_TRUE(door->isBusy);
    EXPECT_EQ(skeleton->CurrentAnimationName(), "hit");
    Step(110);
    EXPECT_EQ(skeleton->CurrentAnimationName(), "hit") << "still showing at 1.8 s";
    // 110 + 15 frames make about 2.08 s, just past the limit.
    Step(15);
    EXPECT_FALSE(door->isBusy);
    EXPECT_EQ(skeleton->CurrentAnimationName(), "idle");

    // Paused, the hit holds.
    door->Busy();
    sky::Time::SetTimeScale(0.0f);
    // These would be 3 s of running time, more than the hit lasts, so only the stopped clock can
    // keep the gate busy.
    Step(180);
    EXPECT_TRUE(door->isBusy);
    sky::Time::SetTimeScale(1.0f);
    // Enough for a full two seconds, counted after time runs again.
    Step(125);
    EXPECT_FALSE(door->isBusy);
}

}  // namespace
