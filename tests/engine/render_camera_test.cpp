/*
 * These tests check how a camera maps world points to screen pixels and back, how the main camera
 * is chosen and when the screen size becomes fixed. The parameterised fixture builds an engine for
 * each screen shape and camera position, and a single test body derives its expected values from
 * those parameters. The roll and selection tests use the shared engine fixture, whose screen is
 * 1080 by 1920.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/EngineFixture.h"

namespace {

using sky::Vec3;

struct ScreenCase {
    const char* name;
    int width;
    int height;
    float orthoSize;
    Vec3 cameraPos;
};

class CameraTest : public testing::TestWithParam<ScreenCase> {
protected:
    // The screen size is part of the engine's configuration, so the engine has to exist with the
    // right size before the camera is created in it.
    void SetUp() override {
        sky::EngineConfig cfg;
        cfg.screenWidth = GetParam().width;
        cfg.screenHeight = GetParam().height;
        engine = std::make_unique<sky::Engine>(cfg);
        cam = sky::Camera::CreateMain(GetParam().orthoSize);
        cam->transform()->SetPosition(GetParam().cameraPos);
    }
    void TearDown() override { engine.reset(); }

    std::unique_ptr<sky::Engine> engine;
    // A plain pointer to a component living in the engine above, valid only until TearDown resets
    // that engine.
    sky::Camera* cam = nullptr;
};

void ExpectNear(Vec3 got, Vec3 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

TEST_P(CameraTest, ConversionsFollowTheScreenAndTheCamera) {
    const ScreenCase& c = GetParam();
    float w = static_cast<float>(c.width);
    float h = static_cast<float>(c.height);
    EXPECT_EQ(sky::Screen::width(), c.width);
    EXPECT_EQ(sky::Screen::height(), c.height);
    EXPECT_EQ(sky::Camera::main(), cam);
    EXPECT_NEAR(cam->viewHeight(), c.orthoSize * 2.0f, 1e-5f);
    // For the 1080 by 2340 screen with size 9.6 this is 19.2 * 1080 / 2340, about 8.86 units.
    EXPECT_NEAR(cam->viewWidth(), c.orthoSize * 2.0f * w / h, 1e-4f) << "the width follows the aspect";

    Vec3 centre{c.cameraPos.x, c.cameraPos.y, 0.0f};
    // The z of a screen point is its distance in front of the camera: a camera at z = -10 sees a
    // point at z = 0 at depth 10.
    ExpectNear(cam->WorldToScreenPoint(centre), {w / 2, h / 2, -c.cameraPos.z});
    // The top edge of the view is orthographicSize above the camera.
    ExpectNear(cam->WorldToScreenPoint({centre.x, centre.y + c.orthoSize, 0.0f}), {w / 2, h, -c.cameraPos.z});
    // Screen origin is the bottom-left corner of the view.
    Vec3 bl = cam->ScreenToWorldPoint({0.0f, 0.0f, 10.0f});
    ExpectNear(bl, {centre.x - cam->viewWidth() / 2, centre.y - c.orthoSize, c.cameraPos.z + 10.0f});
    // The second point lies off the z = 0 plane, so the round trip also shows that depth survives
    // in both directions.
    for (Vec3 p : {Vec3{1.25f, -3.5f, 0.0f}, Vec3{-4.0f, 7.0f, 2.0f}}) {
        Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
        ExpectNear(back, p);
    }
    sky::Rect view = cam->ViewRect();
    EXPECT_NEAR(view.width, cam->viewWidth(), 1e-4f);
    EXPECT_NEAR(view.height, cam->viewHeight(), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraTest,
                         testing::Values(ScreenCase{"Reference", 1080, 1920, 9.6f, {0.0f, 0.0f, -10.0f}},
                                         ScreenCase{"Tall", 1080, 2340, 9.6f, {0.0f, 0.0f, -10.0f}},
                                         ScreenCase{"TallMoved", 1080, 2340, 5.0f, {2.0f, -1.0f, -10.0f}}),
                         [](const testing::TestParamInfo<ScreenCase>& i) { return i.param.name; });

class CameraRollTest : public skytest::EngineTest {};

TEST_F(CameraRollTest, RollIsDrawnAndUndoneByTheConversion) {
    sky::Camera* cam = sky::Camera::CreateMain(9.6f);
    cam->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
    // The camera turned a quarter counter-clockwise shows the world turned clockwise: +x points down.
    Vec3 s = cam->WorldToScreenPoint({1.0f, 0.0f, 0.0f});
    // The size of 9.6 on 1920 px gives 100 px per unit around the centre (540, 960), so one unit
    // along +x lands at (540, 860).
    EXPECT_NEAR(s.x, 540.0f, 1e-3f);
    EXPECT_NEAR(s.y, 960.0f - 100.0f, 1e-2f);
    Vec3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, 1.0f, 1e-4f);
    EXPECT_NEAR(back.y, 0.0f, 1e-4f);
}

TEST_F(CameraRollTest, ScreenSizeIsFixedOnceRead) {
    EXPECT_EQ(sky::Screen::width(), 1080);
    // The width read just above is what locks the size. Without that earlier read this call would
    // not be testing the refusal.
    EXPECT_FALSE(sky::Screen::SetResolution(1080, 2340));
    EXPECT_EQ(sky::Screen::height(), 1920);
    EXPECT_TRUE(LogContains("fixed"));
}

TEST_F(CameraRollTest, MainPrefersTheTaggedCameraAndRejectsBadSizes) {
    // The untagged camera is made first, so picking the first camera found would return the wrong
    // one.
    sky::GameObject* other = sky::GameObject::Create("Side");
    auto* side = other->AddComponent<sky::Camera>();
    sky::Camera* main = sky::Camera::CreateMain();
    EXPECT_EQ(sky::Camera::main(), main);
    main->gameObject()->SetActive(false);
    EXPECT_EQ(sky::Camera::main(), side) << "an untagged camera stands in";
    // Neither NaN nor a negative size may replace the old value, which is still the default here.
    side->SetOrthographicSize(std::numeric_limits<float>::quiet_NaN());
    side->SetOrthographicSize(-2.0f);
    EXPECT_FLOAT_EQ(side->orthographicSize(), sky::Camera::kDefaultOrthographicSize);
    EXPECT_EQ(main->transform()->position().z, -10.0f);
}

}  // namespace
