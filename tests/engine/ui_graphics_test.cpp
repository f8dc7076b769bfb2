/*
 * Checks images, text, buttons, scroll lists and lines of the UI layer, partly by the values they
 * report and partly by the pixels they draw. The fixture builds a canvas, and a test adds elements
 * under it, calls their setters and reads back sizes, strings, counters or log messages. Pixel
 * tests switch the renderer to its software backend first, run a frame with Step and then count
 * bright samples with Lit, in that order. Expected positions take the canvas centre as screen
 * point (540, 960), with y growing upwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/loc/Localization.h"
#include "engine/loc/LocalizedText.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiLine.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using sky::Color;
using sky::Vec2;

// Fills the RGBA buffer with 255, so the sprite is opaque white and shows up as lit wherever it is
// drawn. The sprite covers the whole texture and has its pivot in the middle.
std::shared_ptr<sky::Sprite> SolidSprite(int w, int h, float pixelsPerUnit = 100.0f) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 255);
    return sky::Sprite::Create(sky::Texture::FromPixels(w, h, px.data(), "solid"),
                               {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, pixelsPerUnit);
}

class UiGraphicsTest : public skytest::EngineTest {
protected:
    // The base SetUp has to run first, because the canvas is created inside the engine it
    // prepares.
    void SetUp() override {
        EngineTest::SetUp();
        canvas = sky::UiBuilder::CreateCanvas("Canvas");
    }
    // Lit pixels (any channel above half) in a screen box of the last drawn frame.
    int Lit(int x0, int y0, int x1, int y1) {
        // Samples every second pixel both ways, so the count is about a quarter of the box area.
        // The upper bounds are exclusive, and a pixel that cannot be read counts as dark.
        int n = 0;
        for (int y = y0; y < y1; y += 2) {
            for (int x = x0; x < x1; x += 2) {
                Color c;
                if (sky::Renderer::Get().ReadPixel(x, y, c) && (c.r > 0.5f || c.g > 0.5f || c.b > 0.5f)) ++n;
            }
        }
        return n;
    }
    sky::Canvas* canvas = nullptr;
};

TEST_F(UiGraphicsTest, NativeSizeIsTheSpritesPixelsAtReferenceScale) {
    sky::Image* img = sky::UiBuilder::CreateImage("Icon", canvas->transform(), Color::White(), {10.0f, 10.0f});
    img->SetSprite(SolidSprite(64, 32));
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->sizeDelta(), Vec2(64.0f, 32.0f));
    // Art rasterised at 200 pixels per unit shows at half its pixel size.
    img->SetSprite(SolidSprite(64, 32, 200.0f));
    img->SetNativeSize();
    // At 200 pixels per unit the size is 64 * 100 / 200 = 32 by 32 * 100 / 200 = 16.
    EXPECT_EQ(img->rectTransform()->sizeDelta(), Vec2(32.0f, 16.0f));
}

TEST_F(UiGraphicsTest, SlicedBordersShrinkInProportionWhenTheRectangleIsTooSmall) {
    sky::Image* img = sky::UiBuilder::CreateImage("Panel", canvas->transform(), Color::White(), {100.0f, 100.0f});
    img->SetSprite(SolidSprite(48, 48));
    img->SetType(sky::Image::Type::Sliced);
    img->SetBorder(30.0f, 10.0f, 90.0f, 10.0f);
    float b[4];
    // The size passed in is what counts here, not the image's own 100 x 100. The side borders need
    // 30 + 90 = 120 units but have 60, so both are halved to 15 and 45. The other pair needs 20 of
    // 100 and stays at 10.
    img->SlicedBorders({60.0f, 100.0f}, b);
    EXPECT_NEAR(b[0], 15.0f, 1e-4f);
    EXPECT_NEAR(b[2], 45.0f, 1e-4f);
    EXPECT_NEAR(b[1], 10.0f, 1e-4f);
    // A negative border is refused with the same message as a non-finite one.
    img->SetBorder(-1.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(LogContains("borders must be finite"));
}

TEST_F(UiGraphicsTest, PreserveAspectLetterboxesTheSprite) {
    sky::Renderer::Get().UseSoftwareBackend();
    sky::Image* img = sky::UiBuilder::CreateImage("Avatar", canvas->transform(), Color::White(), {400.0f, 200.0f});
    img->SetSprite(SolidSprite(10, 10));
    img->SetPreserveAspect(true);
    Step();
    // A square in a wide box: lit in the middle 200 pixels only.
    EXPECT_GT(Lit(540 - 90, 960 - 90, 540 + 90, 960 + 90), 0);
    // The 10 x 10 sprite becomes a 200 x 200 square covering x 440 to 640 in a box from 340 to
    // 740. The two side bands lie inside the box but 10 pixels clear of the square, so a stretched
    // sprite would light them.
    EXPECT_EQ(Lit(540 - 195, 960 - 90, 540 - 110, 960 + 90), 0);
    EXPECT_EQ(Lit(540 + 110, 960 - 90, 540 + 195, 960 + 90), 0);
}

// One alignment and the single cell of a 3 x 3 grid where the word must appear.
struct AlignCase {
    const char* name;
    sky::TextAnchor anchor;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 top, 1 middle, 2 bottom
};

TEST_F(UiGraphicsTest, TextLandsInTheCellItsAlignmentNames) {
    sky::Renderer::Get().UseSoftwareBackend();
    const AlignCase cases[] = {
        {"upper left", sky::TextAnchor::UpperLeft, 0, 0},       {"upper centre", sky::TextAnchor::UpperCenter, 1, 0},
        {"middle right", sky::TextAnchor::MiddleRight, 2, 1},   {"middle centre", sky::TextAnchor::MiddleCenter, 1, 1},
        {"lower left", sky::TextAnchor::LowerLeft, 0, 2},       {"lower right", sky::TextAnchor::LowerRight, 2, 2},
    };
    // A 600 x 300 box in thirds of 200 x 100; the word fits one third.
    sky::Text* t = sky::UiBuilder::CreateText("Label", canvas->transform(), "ABC", 60, {600.0f, 300.0f});
    // One Text serves all cases, so a new alignment must also take effect on a label that was
    // drawn before.
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(c.name);
        t->SetAlignment(c.anchor);
        Step();
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                // The box spans x 240 to 840 and y 810 to 1110. Row 0 is the top one, so y1, the
                // upper edge of a cell, falls by 100 per row. The 2 pixel inset keeps samples off
                // the borders between cells.
                int x0 = 240 + col * 200;
                int y1 = 1110 - row * 100;
                int lit = Lit(x0 + 2, y1 - 98, x0 + 198, y1 - 2);
                if (row == c.row && col == c.column) {
                    EXPECT_GT(lit, 100) << "cell " << col << "," << row;
                } else {
                    EXPECT_EQ(lit, 0) << "cell " << col << "," << row;
                }
            }
        }
    }
}

TEST_F(UiGraphicsTest, ALocalisedTextComponentDrivesTheText) {
    // The table is loaded before the component is added, since the text is expected as soon as
    // AddComponent returns, without a Step.
    sky::Localization::Get().AddTable("en", R"({"_settings": "Settings"})", "test");
    sky::Text* t = sky::UiBuilder::CreateText("Title", canvas->transform(), "", 40, {400.0f, 80.0f});
    auto* loc = t->gameObject()->AddComponent<sky::LocalizedText>("_settings");
    EXPECT_EQ(t->text(), "Settings");
    loc->SetParameter("VALUE", "1");
    EXPECT_EQ(t->text(), loc->text());
}

// Registers OnBuy under a string in its constructor, which lets a button find the method by name.
// OnSell is deliberately not registered.
class Shop : public sky::Behaviour {
public:
    Shop() {
        DefineMethod("OnBuy", [this] { ++bought; });
    }
    int bought = 0;
};

TEST_F(UiGraphicsTest, AButtonBoundToAMethodByNameCallsIt) {
    auto* shop = sky::GameObject::Create("Shop")->AddComponent<Shop>();
    sky::Button* b = sky::UiBuilder::CreateButton("Buy", canvas->transform(), "Buy", {300.0f, 100.0f});
    b->BindMethod(shop, "OnBuy");
    // An unknown name is logged and must not disturb the binding made just before, so one press
    // still counts once.
    b->BindMethod(shop, "OnSell");
    b->Press();
    EXPECT_EQ(shop->bought, 1);
    EXPECT_TRUE(LogContains("no method 'OnSell'"));
    // The binding dies with the behaviour.
    sky::GameObject::Destroy(shop->gameObject());
    // A frame runs after Destroy before the button is pressed again. From here on shop must not be
    // read, so the listener count is checked instead.
    Step();
    b->Press();
    EXPECT_EQ(b->onClick().Count(), 0u);
}

// Sends touches instead of calling Press, so hit testing decides whether the listener runs. Down
// and Up each get their own frame.
TEST_F(UiGraphicsTest, AnItemScrolledOutOfTheViewCannotBePressed) {
    sky::ScrollRect* list = sky::UiBuilder::CreateScrollView("List", canvas->transform(), {600.0f, 400.0f}, {}, true);
    list->content()->SetSizeDelta({0.0f, 1200.0f});
    sky::Button* item = sky::UiBuilder::CreateButton("Far", list->content()->transform(), "Far", {500.0f, 100.0f});
    item->rectTransform()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    item->rectTransform()->SetAnchoredPosition({0.0f, -300.0f});  // 100 below the view's bottom edge
    int clicks = 0;
    item->onClick().AddListener([&clicks] { ++clicks; });
    Vec2 p{540.0f, 960.0f - 200.0f - 100.0f};
    EXPECT_NE(sky::UiSystem::Get().Raycast(p), item->targetGraphic());
    sky::Input::InjectTouch(0, p, sky::Input::TouchAction::Down);
    Step();
    sky::Input::InjectTouch(0, p, sky::Input::TouchAction::Up);
    Step();
    EXPECT_EQ(clicks, 0);
    // Scrolled into view (content 200 up) it works.
    list->SetVerticalNormalizedPosition(0.75f);
    sky::Vec3 c[4];
    // The touch point is read from the corners after scrolling, so it follows the moved content.
    // The 200 units come from (1200 - 400) * (1 - 0.75).
    item->rectTransform()->GetWorldCorners(c);
    Vec2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    sky::Input::InjectTouch(0, centre, sky::Input::TouchAction::Down);
    Step();
    sky::Input::InjectTouch(0, centre, sky::Input::TouchAction::Up);
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiGraphicsTest, AUiLineDrawsBetweenItsPointsWithItsThickness) {
    sky::Renderer::Get().UseSoftwareBackend();
    auto* line = sky::UiBuilder::CreateRect("Link", canvas->transform())->gameObject()->AddComponent<sky::UiLine>();
    line->SetPoints({-200.0f, 0.0f}, {200.0f, 0.0f});
    line->SetThickness(10.0f);
    // The bad call comes after the good one, so the pixels below also prove that the earlier
    // points were kept.
    line->SetPoints({NAN, 0.0f}, {1.0f, 1.0f});
    Step();
    EXPECT_GT(Lit(540 - 180, 960 - 3, 540 + 180, 960 + 3), 100);
    // The line is 10 thick around y 960, so it ends at 965 and this band starts at 968. The next
    // check starts at x 750, past the end point at 740.
    EXPECT_EQ(Lit(540 - 180, 960 + 8, 540 + 180, 960 + 20), 0);
    EXPECT_EQ(Lit(540 + 210, 960 - 3, 540 + 260, 960 + 3), 0);
    EXPECT_TRUE(LogContains("UiLine: non-finite point"));
}

}  // namespace
