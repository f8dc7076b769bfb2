/*
 * Checks the camera shake and the looping background mover frame by frame. The shake tests use a
 * main camera with a CameraShake, start shakes through ShakeCamera and read its public amounts,
 * durations and step count along with the camera's rotation. The mover test places two markers and
 * compares position and laps with the travel time worked out from distance and speed.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/combat/CameraShake.h"
#include "game/combat/MoveBgr.h"
#include "tests/support/EngineFixture.h"

namespace {

class CameraShakeTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sky::Camera* camera = sky::Camera::CreateMain();
        shake = camera->gameObject()->AddComponent<CameraShake>();
        // One frame passes before a test starts, so the component has started by the time it is
        // asked to shake.
        Step();
    }
    bool AtRest() const { return shake->transform()->localRotation() == sky::Quat::Identity(); }
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, AShakeDuringAShakeAddsUpAndRestartsTheDecayWithOneRoutine) {
    shake->ShakeCamera(1.0f, 0.3f);
    EXPECT_EQ(shake->RunningRoutineCount(), 1);
    // Amounts and durations are both summed, 1 + 2 = 3 and 0.3 + 0.5 = 0.8. The start values take
    // the sums too, since the decay is measured from them.
    shake->ShakeCamera(2.0f, 0.5f);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 3.0f);
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.8f);
    EXPECT_FLOAT_EQ(shake->startAmount, 3.0f);
    EXPECT_FLOAT_EQ(shake->startDuration, 0.8f);
    EXPECT_EQ(shake->RunningRoutineCount(), 1);
    EXPECT_EQ(CameraShake::instance(), shake);
}

TEST_F(CameraShakeTest, HalfASecondDecaysOverAboutTwoHundredThirtyFramesBackToRest) {
    shake->ShakeCamera(1.0f, 0.5f);
    Step(2);
    EXPECT_FALSE(AtRest()) << "the camera tilts";
    // The duration is not elapsed time: a value of 0.5 lasts about 233 frames, nearly 4 s. With
    // the two steps above, 242 frames go by, enough for the upper limit of 235.
    Step(240);
    EXPECT_FALSE(shake->isRunning);
    EXPECT_NEAR(shake->StepsTaken(), 233, 2);
    EXPECT_TRUE(AtRest()) << "and comes back to rest";
    EXPECT_FLOAT_EQ(shake->shakeAmount, 0.0f);
}

TEST_F(CameraShakeTest, APauseHoldsTheCameraStillAndAStopPutsItAtRest) {
    shake->ShakeCamera(2.0f, 1.0f);
    Step(5);
    const sky::Quat held = shake->transform()->localRotation();
    const float left = shake->shakeDuration;
    sky::Time::SetTimeScale(0.0f);
    Step(120);
    EXPECT_TRUE(shake->transform()->localRotation() == held) << "no drift while paused";
    EXPECT_FLOAT_EQ(shake->shakeDuration, left);
    sky::Time::SetTimeScale(1.0f);
    // The shake is under way again, so it is the deactivation that must bring the camera to rest,
    // with no further step.
    Step(5);
    shake->gameObject()->SetActive(false);
    EXPECT_TRUE(AtRest());
    EXPECT_FALSE(shake->isRunning);
}

}  // namespace

namespace {

using BackgroundTest = skytest::EngineTest;

TEST_F(BackgroundTest, TheMoverReachesTheEndMarkerAtItsSpeedAndStartsAgain) {
    sky::GameObject* start = sky::GameObject::Create("Start");
    sky::GameObject* end = sky::GameObject::Create("End");
    end->transform()->SetPosition({0.0f, -10.0f, 0.0f});
    sky::GameObject* layer = sky::GameObject::Create("Layer");
    auto* mover = layer->AddComponent<MoveBgr>();
    mover->startMarker = start->transform();
    mover->endMarker = end->transform();
    mover->speed = 2.0f;
    // The first frames let the mover start, so that the 150 frames after them are 2.5 s of travel.
    Step(2);
    Step(150);
    EXPECT_NEAR(layer->transform()->position().y, -5.0f, 0.1f) << "halfway after 2.5 s";
    EXPECT_EQ(mover->Laps(), 0);
    // Ten units at speed 2 take 5 s, or 300 frames. The 302 frames since the start pass the end by
    // about two, so the layer is back near the start, well within 0.2.
    Step(152);
    EXPECT_EQ(mover->Laps(), 1) << "the end after 5 s, then back to the start";
    EXPECT_GT(layer->transform()->position().y, -0.2f);
}

}  // namespace
