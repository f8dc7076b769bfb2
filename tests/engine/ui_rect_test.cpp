/*
 * Checks how anchors, pivot, anchored position and size delta turn into screen rectangles, and how
 * a canvas scales to different screens. Tests build rectangles under a canvas, set their layout
 * values and read world corners, offsets or mapped points straight away, without running a frame,
 * so results must be current as soon as a setter returns. Where a test does not choose a screen,
 * the expected numbers belong to a 1080 x 1920 one with its centre at (540, 960). The scaler is
 * also tested alone, without a canvas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/EngineFixture.h"

namespace {

using sky::RectTransform;
using sky::Vec2;
using sky::Vec3;

// Adds nothing to the engine fixture except a suite name. The engine member it inherits is
// replaced inside the placement test.
class UiRectTest : public skytest::EngineTest {};

// One row of the placement table: a screen, the layout inputs and the two opposite corners they
// must produce.
struct PlacementCase {
    const char* name;
    int screenW;
    int screenH;
    // 0 scales the canvas by screen width, 1 by height. On a 1080 wide screen 0 gives scale 1, so
    // canvas units equal pixels.
    float match;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 anchoredPosition;
    // Size relative to the span between the anchors: the plain size when both anchors coincide,
    // and a negative number for margins when they are apart.
    Vec2 sizeDelta;
    Vec2 expectBottomLeft;  // screen pixels
    Vec2 expectTopRight;
};

// Worked example, first row: the anchor is the top centre (540, 1920), and the pivot sits 100
// below it at 1820. With the pivot on the top edge, the 400 x 200 box covers x 340 to 740 and y
// 1620 to 1820. For the stretched panel on 9:16, the size is 1080 - 40 by 1920 - 70, centred at
// (540, 955). In the last row the scale is 2340 / 1920 = 1.21875, so 192 units become 234 pixels,
// 117 to each side.
const PlacementCase kPlacements[] = {
    {"top banner hangs from the top edge on 9:16", 1080, 1920, 0.0f, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -100.0f},
     {400.0f, 200.0f}, {340.0f, 1620.0f}, {740.0f, 1820.0f}},
    {"top banner follows the taller 9:19.5 top edge", 1080, 2340, 0.0f, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f},
     {0.0f, -100.0f}, {400.0f, 200.0f}, {340.0f, 2040.0f}, {740.0f, 2240.0f}},
    {"bottom-left button stays in the corner on 9:16", 1080, 1920, 0.0f, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
     {10.0f, 10.0f}, {100.0f, 50.0f}, {10.0f, 10.0f}, {110.0f, 60.0f}},
    {"bottom-left button stays in the corner on 9:19.5", 1080, 2340, 0.0f, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
     {10.0f, 10.0f}, {100.0f, 50.0f}, {10.0f, 10.0f}, {110.0f, 60.0f}},
    {"centred popup sits in the middle of 9:19.5", 1080, 2340, 0.0f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
     {0.0f, 0.0f}, {800.0f, 1000.0f}, {140.0f, 670.0f}, {940.0f, 1670.0f}},
    {"stretched panel keeps its margins on 9:16", 1080, 1920, 0.0f, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f},
     {0.0f, -5.0f}, {-40.0f, -70.0f}, {20.0f, 30.0f}, {1060.0f, 1880.0f}},
    {"stretched panel grows with 9:19.5", 1080, 2340, 0.0f, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, -5.0f},
     {-40.0f, -70.0f}, {20.0f, 30.0f}, {1060.0f, 2300.0f}},
    {"pivot at the right edge places the rectangle to the left", 1080, 1920, 0.0f, {1.0f, 0.5f}, {1.0f, 0.5f},
     {1.0f, 0.5f}, {-20.0f, 0.0f}, {200.0f, 100.0f}, {860.0f, 910.0f}, {1060.0f, 1010.0f}},
    {"matching height scales the centred element on 9:19.5", 1080, 2340, 1.0f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
     {0.0f, 0.0f}, {192.0f, 192.0f}, {540.0f - 117.0f, 1170.0f - 117.0f}, {540.0f + 117.0f, 1170.0f + 117.0f}},
};

TEST_F(UiRectTest, AnchorsAndPivotsPlaceRectanglesOnBothScreenShapes) {
    for (const PlacementCase& c : kPlacements) {
        SCOPED_TRACE(c.name);
        // Each case needs its own screen size, which is fixed once read: a fresh engine per case.
        engine.reset();
        sky::EngineConfig cfg;
        cfg.screenWidth = c.screenW;
        cfg.screenHeight = c.screenH;
        // The previous engine is already destroyed here, so two never exist side by side. Canvas
        // and element are created again below, because nothing from the case before may be reused.
        engine = std::make_unique<sky::Engine>(cfg);
        sky::Canvas* canvas = sky::UiBuilder::CreateCanvas("Canvas", 0, c.match);
        RectTransform* rt = sky::UiBuilder::CreateRect("Element", canvas->transform());
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        Vec3 corners[4];
        rt->GetWorldCorners(corners);
        // Corner 0 is the bottom left and corner 2 the top right. The rectangles are not rotated,
        // so these two fix the whole shape.
        EXPECT_NEAR(corners[0].x, c.expectBottomLeft.x, 0.01f);
        EXPECT_NEAR(corners[0].y, c.expectBottomLeft.y, 0.01f);
        EXPECT_NEAR(corners[2].x, c.expectTopRight.x, 0.01f);
        EXPECT_NEAR(corners[2].y, c.expectTopRight.y, 0.01f);
    }
}

TEST_F(UiRectTest, WorldCornersGoBottomLeftTopLeftTopRightBottomRight) {
    sky::Canvas* canvas = sky::UiBuilder::CreateCanvas("Canvas");
    RectTransform* rt = sky::UiBuilder::CreateRect("Box", canvas->transform(), {200.0f, 100.0f}, {100.0f, 50.0f});
    Vec3 c[4];
    rt->GetWorldCorners(c);
    // The box centre is (540 + 100, 960 + 50) = (640, 1010), and half the size is 100 by 50.
    // Callers that average corners 0 and 2 to find a centre rely on this order.
    const Vec2 expect[4] = {{540.0f, 960.0f}, {540.0f, 1060.0f}, {740.0f, 1060.0f}, {740.0f, 960.0f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(c[i].x, expect[i].x, 0.01f) << i;
        EXPECT_NEAR(c[i].y, expect[i].y, 0.01f) << i;
    }
}

TEST_F(UiRectTest, WorldCornersFollowAParentsScaleAndNesting) {
    sky::Canvas* canvas = sky::UiBuilder::CreateCanvas("Canvas");
    RectTransform* parent = sky::UiBuilder::CreateRect("Parent", canvas->transform(), {400.0f, 400.0f});
    parent->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    RectTransform* child = sky::UiBuilder::CreateRect("Child", parent->transform(), {100.0f, 100.0f});
    // Anchor and pivot are both the top-right corner, so a zero position must make the child's
    // corner coincide with the parent's.
    child->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    child->SetPivot({1.0f, 1.0f});
    child->SetAnchoredPosition({0.0f, 0.0f});
    Vec3 c[4];
    child->GetWorldCorners(c);
    // The parent's top-right corner is at centre + 100 (half of 200 units at scale 0.5).
    EXPECT_NEAR(c[2].x, 640.0f, 0.01f);
    EXPECT_NEAR(c[2].y, 1060.0f, 0.01f);
    // The parent's scale also halves the child: 100 units become 50 pixels, so the left edge is
    // 640 - 50 and the bottom 1060 - 50.
    EXPECT_NEAR(c[0].x, 590.0f, 0.01f);
    EXPECT_NEAR(c[0].y, 1010.0f, 0.01f);
}

TEST_F(UiRectTest, OffsetsReadBackWhatWasSet) {
    sky::Canvas* canvas = sky::UiBuilder::CreateCanvas("Canvas");
    RectTransform* rt = sky::UiBuilder::CreateRect("Bar", canvas->transform());
    rt->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rt->SetPivot({0.5f, 1.0f});
    // Offsets measure the lower-left corner from anchorMin and the upper-right corner from
    // anchorMax. Both are read back after both are set, so setting the second must not shift the
    // first.
    rt->SetOffsetMin({30.0f, -250.0f});
    rt->SetOffsetMax({-30.0f, -50.0f});
    EXPECT_EQ(rt->offsetMin(), Vec2(30.0f, -250.0f));
    EXPECT_EQ(rt->offsetMax(), Vec2(-30.0f, -50.0f));
    // The anchors span the full 1080 width, which leaves 1080 - 30 - 30 = 1020. The height is -50
    // - (-250) = 200.
    EXPECT_NEAR(rt->rect().width, 1020.0f, 0.01f);
    EXPECT_NEAR(rt->rect().height, 200.0f, 0.01f);
}

TEST_F(UiRectTest, AMoveOfTheTransformIsFoldedIntoTheAnchoredPosition) {
    sky::Canvas* canvas = sky::UiBuilder::CreateCanvas("Canvas");
    RectTransform* rt = sky::UiBuilder::CreateRect("Coin", canvas->transform(), {50.0f, 50.0f}, {10.0f, 20.0f});
    // Moves the element through its Transform rather than its RectTransform. Both must describe
    // the same place: (10, 20) + (5, -5) = (15, 15).
    rt->transform()->SetLocalPosition(rt->transform()->localPosition() + Vec3(5.0f, -5.0f, 0.0f));
    EXPECT_EQ(rt->anchoredPosition(), Vec2(15.0f, 15.0f));
}

TEST_F(UiRectTest, ChildrenKeepTheirAnchoredPlaceWhenTheParentResizes) {
    sky::Canvas* canvas = sky::UiBuilder::CreateCanvas("Canvas");
    RectTransform* panel = sky::UiBuilder::CreateRect("Panel", canvas->transform(), {400.0f, 400.0f});
    RectTransform* close = sky::UiBuilder::CreateRect("Close", panel->transform(), {40.0f, 40.0f});
    close->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    close->SetAnchoredPosition({-20.0f, -20.0f});
    panel->SetSizeDelta({600.0f, 400.0f});
    EXPECT_EQ(close->anchoredPosition(), Vec2(-20.0f, -20.0f));
    // The panel's half width grows from 200 to 300, so the button moves from x 720 to 820 while
    // its distance from the corner stays the same.
    EXPECT_NEAR(close->transform()->position().x, 540.0f + 300.0f - 20.0f, 0.01f);
}

TEST_F(UiRectTest, ScreenPointMapsIntoTheRectanglesLocalSpace) {
    sky::Canvas* canvas = sky::UiBuilder::CreateCanvas("Canvas");
    RectTransform* rt = sky::UiBuilder::CreateRect("Pad", canvas->transform(), {200.0f, 200.0f}, {100.0f, 0.0f});
    rt->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    Vec2 local;
    // The pad's centre is at (640, 960) and its scale is 2, so the offset (100, 40) becomes (50,
    // 20) in local units. ASSERT stops the test if the mapping fails, before local is judged.
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(rt, {740.0f, 1000.0f}, nullptr, local));
    EXPECT_NEAR(local.x, 50.0f, 0.01f);
    EXPECT_NEAR(local.y, 20.0f, 0.01f);
    // x 840 is exactly the right edge, 640 + 100 * 2, so points on the edge count as inside.
    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(rt, {840.0f, 1100.0f}, nullptr));
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(rt, {1000.0f, 1100.0f}, nullptr));
}

TEST_F(UiRectTest, NonFiniteValuesAreRefusedAndLogged) {
    sky::Canvas* canvas = sky::UiBuilder::CreateCanvas("Canvas");
    RectTransform* rt = sky::UiBuilder::CreateRect("Box", canvas->transform(), {100.0f, 100.0f}, {5.0f, 6.0f});
    // One bad component rejects the whole vector: the finite y of 0 is not taken either, and the
    // old (5, 6) remains. The size call below works the same way.
    rt->SetAnchoredPosition({NAN, 0.0f});
    rt->SetSizeDelta({INFINITY, 1.0f});
    EXPECT_EQ(rt->anchoredPosition(), Vec2(5.0f, 6.0f));
    EXPECT_EQ(rt->sizeDelta(), Vec2(100.0f, 100.0f));
    EXPECT_TRUE(LogContains("non-finite"));
}

TEST_F(UiRectTest, ScalerBlendsWidthAndHeightInLogSpace) {
    sky::CanvasScaler scaler;
    // 540 / 1080 and 960 / 1920 are both 0.5, so the match setting does not matter for this
    // screen.
    EXPECT_NEAR(scaler.ScaleFactorFor(540.0f, 960.0f), 0.5f, 1e-5f);
    scaler.SetMatchWidthOrHeight(1.0f);
    EXPECT_NEAR(scaler.ScaleFactorFor(1080.0f, 2340.0f), 2340.0f / 1920.0f, 1e-5f);
    scaler.SetMatchWidthOrHeight(0.5f);
    // Halfway between the width ratio 1 and the height ratio 1.21875 is their geometric mean,
    // about 1.104. A plain average would give about 1.109 and fail the tolerance.
    EXPECT_NEAR(scaler.ScaleFactorFor(1080.0f, 2340.0f), std::sqrt(2340.0f / 1920.0f), 1e-5f);
}

}  // namespace
