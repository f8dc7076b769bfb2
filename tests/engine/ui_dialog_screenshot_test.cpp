/*
 * Builds UI scenes in code, renders one frame, saves it as a PNG and probes the pixels read back
 * from disk. Overlay canvas units equal screen pixels here, with y pointing up, so a probe is the
 * screen centre (540, 960) plus the offset at which a part was placed. Flat areas are compared at
 * single points with Near, while text is judged by counting pixels of a colour in a box. The
 * images go to a temporary directory that the fixture makes for the test and normally removes.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiLine.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/EngineFixture.h"

namespace {

using sky::Color;
using sky::Vec2;

// The image read back from disk, probed in screen pixels (origin bottom-left).
class Png {
public:
    // A file that fails to load leaves the surface null, so ok() has to be checked before any
    // probe. Converting to RGBA32 fixes the byte order in memory to r, g, b, a whatever format the
    // loader chose, which is what At relies on.
    explicit Png(const std::string& path) {
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            m_surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Png() {
        if (m_surface != nullptr) SDL_FreeSurface(m_surface);
    }
    bool ok() const { return m_surface != nullptr; }
    SDL_Color At(int x, int y) const {
        // SDL stores the top row first, so y is flipped: in a 1920-pixel-high image y = 40 reads
        // row 1879. Rows are stepped by pitch because they may be padded beyond width * 4. The
        // point has to lie inside the image.
        const auto* row = static_cast<const Uint8*>(m_surface->pixels) + static_cast<size_t>(m_surface->h - 1 - y) * m_surface->pitch;
        const Uint8* p = row + static_cast<size_t>(x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixels in a box whose colour is within tolerance of the given one.
    int Count(int x0, int y0, int x1, int y1, int r, int g, int b, int tol = 40) const {
        int n = 0;
        // The upper bounds are exclusive, so a box from 140 to 940 is 800 pixels wide.
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                SDL_Color c = At(x, y);
                if (std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol) ++n;
            }
        }
        return n;
    }

private:
    SDL_Surface* m_surface = nullptr;
};

::testing::AssertionResult Near(SDL_Color got, int r, int g, int b, int tol = 12) {
    // The channels are compared one by one and alpha is ignored. The tolerance absorbs rounding,
    // such as 0.3 * 255 = 76.5 being expected as 77.
    if (std::abs(got.r - r) <= tol && std::abs(got.g - g) <= tol && std::abs(got.b - b) <= tol) {
        return ::testing::AssertionSuccess();
    }
    // Without the casts the 8-bit channels would be printed as characters.
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") expected ("
                                         << r << "," << g << "," << b << ")";
}

// A 48x48 panel frame: an 8-pixel dark rim around a light middle, for nine-slicing.
std::shared_ptr<sky::Sprite> FrameSprite() {
    std::vector<uint8_t> px(48 * 48 * 4);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            // 48 - 8 = 40, so the rim takes columns and rows 0..7 and 40..47 and leaves a 32x32
            // middle.
            bool rim = x < 8 || y < 8 || x >= 40 || y >= 40;
            uint8_t* p = &px[static_cast<size_t>((y * 48 + x) * 4)];
            p[0] = rim ? 40 : 70;
            p[1] = rim ? 50 : 90;
            p[2] = rim ? 110 : 160;
            p[3] = 255;
        }
    }
    return sky::Sprite::FromTexture(sky::Texture::FromPixels(48, 48, px.data(), "frame"));
}

class UiDialogScreenshotTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("sky_ui_dialog_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // With an error code, remove_all reports a failure through it and does not throw out of
        // the teardown.
        std::error_code ec;
        // SKY_KEEP_SCREENSHOTS=1 keeps the image for a look.
        if (std::getenv("SKY_KEEP_SCREENSHOTS") == nullptr) std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

TEST_F(UiDialogScreenshotTest, SampleDialogDrawsItsPartsWhereTheyBelong) {
    sky::Canvas* canvas = sky::UiBuilder::CreateCanvas("Canvas");
    sky::Transform* root = canvas->transform();
    sky::Image* dim = sky::UiBuilder::CreateImage("Dim", root, Color{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f});
    dim->rectTransform()->StretchToParent();

    // The white tint leaves the sprite's own colours unchanged, so the probes can expect the exact
    // values written by FrameSprite.
    sky::Image* panel = sky::UiBuilder::CreateImage("Panel", root, Color::White(), {900.0f, 1300.0f});
    panel->SetSprite(FrameSprite());
    panel->SetType(sky::Image::Type::Sliced);
    panel->SetBorder(8.0f, 8.0f, 8.0f, 8.0f);
    // 8 / 0.25 = 32. The panel's left edge is at x = 90, so the probe at x = 100 lands in the rim
    // and the one at x = 150 is past it.
    panel->SetPixelsPerUnitMultiplier(0.25f);  // 32-unit rims
    sky::Transform* p = panel->transform();

    sky::Text* title = sky::UiBuilder::CreateText("Title", p, "DAILY REWARD", 72, {800.0f, 110.0f}, {0.0f, 560.0f});
    title->SetFontStyle(sky::Text::FontStyle::Bold);
    title->SetEffect(sky::Text::Effect::Outline, Color::Black(), {3.0f, -3.0f});

    sky::UiBuilder::CreateText("Reward", p, "You got <color=yellow>500</color> coins and <color=green>+20%</color> power",
                               40, {800.0f, 70.0f}, {0.0f, 450.0f});

    sky::ScrollRect* list = sky::UiBuilder::CreateScrollView("List", p, {760.0f, 500.0f}, {0.0f, 120.0f}, true);
    auto* layout = list->content()->gameObject()->AddComponent<sky::VerticalLayoutGroup>();
    layout->SetSpacing(10.0f);
    layout->SetPadding({10.0f, 10.0f, 10.0f, 10.0f});
    // The layout sets the rows' width but leaves their height at 100. Eight rows, seven gaps of 10
    // and 20 of padding make 890 units, more than the 500-unit view, so there is something to
    // clip.
    layout->SetChildControlSize(true, false);
    layout->SetChildForceExpand(true, false);
    auto* fitter = list->content()->gameObject()->AddComponent<sky::ContentSizeFitter>();
    fitter->SetVerticalFit(sky::ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 8; ++i) {
        Color rowColor = i % 2 == 0 ? Color{0.85f, 0.45f, 0.15f, 1.0f} : Color{0.95f, 0.6f, 0.25f, 1.0f};
        sky::Image* row = sky::UiBuilder::CreateImage("Row", list->content()->transform(), rowColor, {700.0f, 100.0f});
        sky::UiBuilder::CreateText("Label", row->transform(), "Day " + std::to_string(i + 1), 40, {680.0f, 100.0f}, {},
                                   sky::TextAnchor::MiddleLeft);
    }

    sky::Image* track = sky::UiBuilder::CreateImage("BarTrack", p, Color{0.2f, 0.2f, 0.2f, 1.0f}, {760.0f, 50.0f},
                                                    {0.0f, -250.0f});
    sky::Image* fill = sky::UiBuilder::CreateImage("BarFill", track->transform(), Color{0.2f, 0.8f, 0.3f, 1.0f}, {0.0f, 0.0f});
    fill->rectTransform()->StretchToParent();
    fill->SetType(sky::Image::Type::Filled);
    // 0.6 of 760 is 456, so the fill runs from -380 to 76 around the bar's centre. The probes at
    // -280 and +280 fall on either side of that end.
    fill->SetFillAmount(0.6f);

    sky::Image* dial = sky::UiBuilder::CreateImage("Cooldown", p, Color{0.9f, 0.2f, 0.6f, 1.0f}, {120.0f, 120.0f},
                                                   {-330.0f, -380.0f});
    dial->SetType(sky::Image::Type::Filled);
    dial->SetFillMethod(sky::Image::FillMethod::Radial360);
    dial->SetFillOrigin(sky::Image::FillOrigin::Top);
    dial->SetFillAmount(0.25f);

    auto* line = sky::GameObject::Create("Link", p)->AddComponent<sky::UiLine>();
    // The line starts at -200, clear of the dial, whose right edge is at -330 + 60 = -270.
    line->SetPoints({-200.0f, -380.0f}, {300.0f, -380.0f});
    line->SetThickness(8.0f);
    line->SetColor(Color{1.0f, 1.0f, 1.0f, 1.0f});

    // The button probes sit 150 units sideways and 50 down from each centre, inside the 340x130
    // face but away from the label.
    sky::UiBuilder::CreateButton("Ok", p, "OK", {340.0f, 130.0f}, {-200.0f, -530.0f}, Color{0.3f, 0.75f, 0.3f, 1.0f});
    sky::UiBuilder::CreateButton("Cancel", p, "Cancel", {340.0f, 130.0f}, {200.0f, -530.0f}, Color{0.85f, 0.25f, 0.25f, 1.0f});

    // The frame has to run before the screenshot, as it is what lays out and draws the objects
    // built above.
    Step();
    std::string path = (dir / "dialog.png").string();
    ASSERT_TRUE(sky::Renderer::Get().SaveScreenshot(path));
    Png png(path);
    ASSERT_TRUE(png.ok());

    // Screen centre is (540, 960); the panel spans 90..990 by 310..1610.
    EXPECT_TRUE(Near(png.At(40, 40), 0, 0, 0)) << "the dim background";
    EXPECT_TRUE(Near(png.At(100, 960), 40, 50, 110)) << "the panel's sliced rim";
    EXPECT_TRUE(Near(png.At(150, 700), 70, 90, 160)) << "the panel's middle";
    EXPECT_TRUE(Near(png.At(540 - 200 - 150, 960 - 530 - 50), 77, 191, 77)) << "the OK button";
    EXPECT_TRUE(Near(png.At(540 + 200 + 150, 960 - 530 - 50), 217, 64, 64)) << "the Cancel button";
    EXPECT_TRUE(Near(png.At(540 - 380 + 100, 960 - 250), 51, 204, 77)) << "the bar's filled part";
    EXPECT_TRUE(Near(png.At(540 + 380 - 100, 960 - 250), 51, 51, 51)) << "the bar's empty part";
    // The radial fill covers the quarter from the top clockwise: upper right filled, upper left not.
    EXPECT_TRUE(Near(png.At(540 - 330 + 30, 960 - 380 + 30), 230, 51, 153)) << "the radial fill's first quarter";
    // The dial has no background of its own, so its unfilled part shows the panel's middle.
    EXPECT_TRUE(Near(png.At(540 - 330 - 30, 960 - 380 + 30), 70, 90, 160)) << "the radial fill's empty part";
    EXPECT_TRUE(Near(png.At(540 + 100, 960 - 380), 255, 255, 255)) << "the line";
    // The list: the first row sits at the top of the view, rows below the view are clipped.
    EXPECT_TRUE(Near(png.At(540 + 300, 960 + 120 + 250 - 60), 217, 115, 38)) << "the first row";
    // This is y = 810, 20 below the view's lower edge at 830. Unclipped, the fifth row would span
    // 780..880 and cover this point, so seeing the panel proves the clipping.
    EXPECT_TRUE(Near(png.At(540 + 300, 960 + 120 - 250 - 20), 70, 90, 160)) << "below the view, the panel shows";
    // Text: the title's glyphs are white with a black outline; the reward line shows its colours.
    EXPECT_GT(png.Count(140, 960 + 560 - 50, 940, 960 + 560 + 50, 255, 255, 255, 30), 500) << "title glyphs";
    EXPECT_GT(png.Count(140, 960 + 560 - 50, 940, 960 + 560 + 50, 0, 0, 0, 30), 200) << "title outline";
    EXPECT_GT(png.Count(140, 960 + 450 - 35, 940, 960 + 450 + 35, 255, 255, 0, 60), 50) << "yellow 500";
    EXPECT_GT(png.Count(140, 960 + 450 - 35, 940, 960 + 450 + 35, 0, 128, 0, 40), 50) << "green +20%";
}

TEST_F(UiDialogScreenshotTest, AWorldDrawableUnderACanvasDrawsInTheCanvasOrder) {
    sky::Canvas* canvas = sky::UiBuilder::CreateCanvas("Canvas");
    sky::Image* back = sky::UiBuilder::CreateImage("Back", canvas->transform(), Color::Red(), {0.0f, 0.0f});
    back->rectTransform()->StretchToParent();
    // A burst of the world drawn on a popup: overlay canvas space is screen pixels, so 100 x 1 unit.
    sky::GameObject* burst = sky::GameObject::Create("Burst", canvas->transform());
    burst->transform()->SetLocalScale({100.0f, 100.0f, 1.0f});
    std::vector<uint8_t> white(4 * 4 * 4, 255);
    auto* sr = burst->AddComponent<sky::SpriteRenderer>();
    // Four pixels at 4 pixels per unit make a sprite one unit wide, which the scale of 100 turns
    // into 100 screen pixels: x from 490 to 590. The probe at 620 is therefore outside it.
    sr->SetSprite(sky::Sprite::Create(sky::Texture::FromPixels(4, 4, white.data(), "white"), {0.0f, 0.0f, 4.0f, 4.0f},
                                      {0.5f, 0.5f}, 4.0f));
    Step();
    std::string path = (dir / "burst.png").string();
    ASSERT_TRUE(sky::Renderer::Get().SaveScreenshot(path));
    Png png(path);
    ASSERT_TRUE(png.ok());
    EXPECT_TRUE(Near(png.At(540, 960), 255, 255, 255)) << "the burst over the red popup";
    EXPECT_TRUE(Near(png.At(540 + 80, 960), 255, 0, 0)) << "the popup around it";
}

}  // namespace
