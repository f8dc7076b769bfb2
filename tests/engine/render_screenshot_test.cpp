/*
 * These tests draw scenes without a window, save them as PNG files and compare single pixels with
 * expected colours. Scenes are built through AddSprite and the renderers, written by
 * SaveScreenshot and read back by Png, which converts world points to pixels at 100 per unit. Near
 * allows a small difference in each colour channel. The other tests cover decoding images from
 * memory, the order and clipping of overlay passes, textures released while a frame is being
 * drawn, and the null backend.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using sky::Color;
using sky::Vec3;

// A PNG read back from disk, probed in logical screen pixels (origin bottom-left).
class Png {
public:
    // A file that can't be read leaves the surface null, which ok() reports. The converted copy is
    // separate from the loaded surface, so the original is freed right away.
    explicit Png(const std::string& path) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (raw != nullptr) {
            m_surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Png() {
        if (m_surface != nullptr) SDL_FreeSurface(m_surface);
    }
    // The size and pixel accessors use the surface without checking it, so callers must assert
    // this first.
    bool ok() const { return m_surface != nullptr; }
    int width() const { return m_surface->w; }
    int height() const { return m_surface->h; }
    SDL_Color At(int x, int y) const {
        // Image rows start at the top, so y is mirrored: y = 0 reads the last row. Both
        // coordinates must lie inside the picture, as they are not clamped.
        const auto* row = static_cast<const Uint8*>(m_surface->pixels) + static_cast<size_t>(m_surface->h - 1 - y) * m_surface->pitch;
        const Uint8* p = row + static_cast<size_t>(x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // World point under a camera with 100 pixels per unit centred on the origin.
    SDL_Color AtWorld(float x, float y) const {
        // On the 1080 by 1920 screen the world point (-2.5, 5) becomes pixel (540 - 250, 960 +
        // 500) = (290, 1460).
        return At(static_cast<int>(width() / 2 + x * 100.0f), static_cast<int>(height() / 2 + y * 100.0f));
    }

private:
    SDL_Surface* m_surface = nullptr;
};

::testing::AssertionResult Near(SDL_Color got, int r, int g, int b, int tolerance = 12) {
    // The channels are compared as int, so a difference below zero doesn't wrap around as it would
    // in 8 bits. Alpha is left out of the comparison.
    auto close = [&](int a, int e) { return std::abs(a - e) <= tolerance; };
    if (close(got.r, r) && close(got.g, g) && close(got.b, b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") expected (" << r
                                         << "," << g << "," << b << ")";
}

class ScreenshotTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("sky_render_shot_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The engine is shut down before the picture directory is removed.
        EngineTest::TearDown();
        std::error_code ec;
        // SKY_KEEP_SCREENSHOTS=1 keeps the images for a look.
        if (std::getenv("SKY_KEEP_SCREENSHOTS") == nullptr) std::filesystem::remove_all(dir, ec);
    }

    // Position, scale and rotation are set on the object, while colour and order belong to the
    // renderer. The same scale goes to x and y, so the square keeps its shape when turned.
    sky::SpriteRenderer* AddSprite(const char* name, Vec3 pos, float scale, Color color, int order, float degrees = 0.0f) {
        sky::GameObject* go = sky::GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->transform()->SetLocalScale({scale, scale, 1.0f});
        go->transform()->SetEulerAngles({0.0f, 0.0f, degrees});
        auto* sr = go->AddComponent<sky::SpriteRenderer>();
        sr->SetSprite(sky::SpriteLibrary::Load("Sprites/Test/square"));
        sr->SetColor(color);
        sr->SetSortingOrder(order);
        return sr;
    }

    std::filesystem::path dir;
};

constexpr Color kBackground{0.0f, 0.0f, 0.2f, 1.0f};  // (0, 0, 51)

TEST_F(ScreenshotTest, HeadlessSceneDrawsSortedTintedRotatedLinesAndText) {
    sky::Camera* cam = sky::Camera::CreateMain(9.6f);  // 1920 px / 19.2 units = 100 px per unit
    cam->SetBackgroundColor(kBackground);

    // Sorting: blue has the higher order although it was made first; yellow ties red on order and
    // wins on creation.
    AddSprite("blue", {-2.0f, 5.0f, 0.0f}, 3.0f, {0, 0, 1, 1}, 1);
    // Red covers x from -4.5 to -1.5 and blue from -3.5 to -0.5. They overlap at the probe x =
    // -2.5, and at -4.2 red is clear of blue.
    AddSprite("red", {-3.0f, 5.0f, 0.0f}, 3.0f, {1, 0, 0, 1}, 0);
    AddSprite("yellow", {-4.5f, 5.0f, 0.0f}, 1.0f, {1, 1, 0, 1}, 0);
    // This square spans y from 3.3 to 4.3 and red's lower edge is at 3.5. It is hidden at the
    // probe y = 3.7 and shows at 3.4.
    AddSprite("under", {-4.0f, 3.8f, 0.0f}, 1.0f, {0, 1, 0, 1}, -5);
    // Turned 45 degrees and tinted green.
    AddSprite("diamond", {3.0f, 5.0f, 0.0f}, 2.0f, {0, 1, 0, 1}, 0, 45.0f);
    // Half transparent white over the background.
    AddSprite("ghost", {3.0f, 1.0f, 0.0f}, 1.0f, {1, 1, 1, 0.5f}, 0);
    // An upward arrow flipped upside down, mirrored about its pivot.
    auto* flipped = AddSprite("flipped", {-3.0f, 1.0f, 0.0f}, 1.0f, {1, 1, 1, 1}, 0);
    // AddSprite gives every object the square, so the arrow replaces it here. Being uneven from
    // top to bottom, it makes the flip visible.
    flipped->SetSprite(sky::SpriteLibrary::Load("Sprites/Test/arrow"));
    flipped->SetFlipY(true);

    sky::GameObject* beam = sky::GameObject::Create("beam");
    auto* line = beam->AddComponent<sky::LineRenderer>();
    line->SetPositions({{-4.0f, -2.0f, 0.0f}, {4.0f, -2.0f, 0.0f}});
    // Half the width is 0.25, so the line ends at y = -2.25 and the probe at -2.4 must find
    // background.
    line->SetWidth(0.5f);
    line->SetColor({1, 1, 0, 1});

    // Textured laser: half-opaque stripe repeated twice; an offset of 5 wraps to 0.
    sky::GameObject* laser = sky::GameObject::Create("laser");
    auto* tiled = laser->AddComponent<sky::LineRenderer>();
    tiled->SetPositions({{-4.0f, -4.0f, 0.0f}, {4.0f, -4.0f, 0.0f}});
    tiled->SetWidth(0.4f);
    tiled->material().mainTexture = sky::SpriteLibrary::LoadTexture("Sprites/Test/stripe");
    // Two repeats over 8 units are 4 units each, with 2 white and 2 clear. White covers x from -4
    // to -2 and from 0 to 2, so the probes at -3, -1, 1 and 3 sit in the middle of each half.
    tiled->material().mainTextureScale = {2.0f, 1.0f};
    tiled->material().mainTextureOffset = {5.0f, 0.0f};
    tiled->SetSortingOrder(7);

    sky::GameObject* label = sky::GameObject::Create("label");
    label->transform()->SetPosition({0.0f, -7.0f, 0.0f});
    auto* text = label->AddComponent<sky::TextMesh>();
    text->SetText("88");
    text->SetFontSize(120);
    text->SetBold(true);

    Step(2);
    std::string path = (dir / "scene.png").string();
    ASSERT_TRUE(sky::Renderer::Get().SaveScreenshot(path));
    Png png(path);
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png.width(), 1080);
    EXPECT_EQ(png.height(), 1920);

    struct Probe {
        const char* what;
        float x, y;
        int r, g, b;
    };
    // The diamond's half side is 1, so unturned it would end at x = 4, while turned its corner
    // reaches 3 + 1.41 = 4.41 and covers 4.3. The ghost mixes half white with (0, 0, 51): 127.5
    // for red and green, and 127.5 + 25.5 = 153 for blue.
    const Probe probes[] = {
        {"empty space shows the camera background", 0.0f, 8.5f, 0, 0, 51},
        {"higher sorting order draws over a lower one made later", -2.5f, 5.0f, 0, 0, 255},
        {"lower order visible where nothing covers it", -4.2f, 5.8f, 255, 0, 0},
        {"same order: later creation on top", -4.7f, 5.0f, 255, 255, 0},
        {"negative order hides under a higher one", -4.0f, 3.7f, 255, 0, 0},
        {"negative order seen where uncovered", -4.0f, 3.4f, 0, 255, 0},
        {"rotated sprite centre is tinted", 3.0f, 5.0f, 0, 255, 0},
        {"rotated sprite reaches past its unrotated edge", 4.3f, 5.0f, 0, 255, 0},
        {"rotated sprite leaves its unrotated corner empty", 3.9f, 5.9f, 0, 0, 51},
        {"half alpha blends with the background", 3.0f, 1.0f, 128, 128, 153},
        {"flipped arrow: its head is now below the pivot", -2.7f, 0.9f, 255, 204, 0},
        {"flipped arrow: only the narrow shaft above the pivot", -2.7f, 1.1f, 0, 0, 51},
        {"line renderer colour", 0.0f, -2.0f, 255, 255, 0},
        {"line renderer width", 0.0f, -2.4f, 0, 0, 51},
        {"tiled laser: first repeat, opaque half", -3.0f, -4.0f, 255, 255, 255},
        {"tiled laser: first repeat, clear half", -1.0f, -4.0f, 0, 0, 51},
        {"tiled laser: second repeat, opaque half", 1.0f, -4.0f, 255, 255, 255},
        {"tiled laser: second repeat, clear half", 3.0f, -4.0f, 0, 0, 51},
    };
    // These are EXPECT checks, so one wrong pixel doesn't hide the results of the others.
    for (const Probe& p : probes) EXPECT_TRUE(Near(png.AtWorld(p.x, p.y), p.r, p.g, p.b)) << p.what;

    // The text: bright pixels inside its box, none beside it.
    int bright = 0;
    int stray = 0;
    // The label at y = -7 is centred on pixel row 960 - 700 = 260, and the box takes 60 rows and
    // 120 columns to each side. The stray count looks at an equal box 300 px to the right, which
    // has to stay dark.
    for (int y = 960 - 760; y < 960 - 640; ++y) {
        for (int x = 540 - 120; x < 540 + 120; ++x) {
            if (png.At(x, y).r > 200) ++bright;
            if (png.At(x + 300, y).r > 200) ++stray;
        }
    }
    EXPECT_GT(bright, 2000) << "the text was not drawn";
    EXPECT_EQ(stray, 0);
}

TEST_F(ScreenshotTest, ScrollingSpriteTrailAndParticlesAreDrawn) {
    sky::Camera::CreateMain(9.6f)->SetBackgroundColor(kBackground);

    // A background strip scrolled by half a repeat, with an offset that has run for a long time.
    sky::GameObject* bg = sky::GameObject::Create("background");
    bg->transform()->SetPosition({0.0f, 6.0f, 0.0f});
    bg->transform()->SetLocalScale({10.0f, 5.0f, 1.0f});  // 6.4 x 0.8 units
    auto* strip = bg->AddComponent<sky::SpriteRenderer>();
    strip->SetSprite(sky::SpriteLibrary::Load("Sprites/Test/stripe"));
    // Whole repeats cancel out, so 1000.5 acts like 0.5 and swaps the white and clear halves. The
    // strip spans x from -3.2 to 3.2, which puts the probes at -1.6 and 1.6 in the middle of each
    // half.
    strip->material().mainTextureOffset = {1000.5f, 0.0f};

    sky::GameObject* ship = sky::GameObject::Create("ship");
    ship->transform()->SetPosition({-4.0f, -6.0f, 0.0f});
    auto* trail = ship->AddComponent<sky::TrailRenderer>();
    // The flight lasts 16 steps, about 0.27 s, so with a time of 10 s no part of the trail has run
    // out when the picture is taken.
    trail->SetTime(10.0f);
    trail->SetWidth(0.5f);
    // Equal start and end colours make the expected pixel the same anywhere along the trail.
    trail->SetStartColor({0, 1, 1, 1});
    trail->SetEndColor({0, 1, 1, 1});

    sky::GameObject* fx = sky::GameObject::Create("spark");
    fx->transform()->SetPosition({3.0f, 0.0f, 0.0f});
    auto* ps = fx->AddComponent<sky::ParticleSystem>();
    sky::ParticleSystem::Settings s;
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, 1, 1, 0.01f}};
    // With no speed and no radius the particle stays exactly on the emitter at (3, 0), where the
    // probe looks for it.
    s.startSpeedMin = s.startSpeedMax = 0.0f;
    s.shapeRadius = 0.0f;
    s.startColor = {1, 0, 1, 1};
    s.startLifetimeMin = s.startLifetimeMax = 10.0f;
    ps->SetSettings(s);
    // A plain white texture leaves the start colour unchanged, so the probe can expect pure
    // magenta.
    ps->SetTexture(sky::Renderer::Get().WhiteTexture());
    ps->Play();

    // Sixteen moves of 0.5 take the ship from x = -4 to x = 4. A step after each move lets the
    // trail record the path instead of one jump.
    for (int i = 0; i < 16; ++i) {
        ship->transform()->Translate({0.5f, 0.0f, 0.0f});
        Step();
    }
    std::string path = (dir / "effects.png").string();
    ASSERT_TRUE(sky::Renderer::Get().SaveScreenshot(path));
    Png png(path);
    ASSERT_TRUE(png.ok());
    struct Probe {
        const char* what;
        float x, y;
        int r, g, b;
    };
    const Probe probes[] = {
        {"scrolled strip: its left half is now the clear half", -1.6f, 6.0f, 0, 0, 51},
        {"scrolled strip: its right half is now the opaque half", 1.6f, 6.0f, 255, 255, 255},
        {"trail along the path already flown", -2.0f, -6.0f, 0, 255, 255},
        {"trail keeps its width", -2.0f, -6.4f, 0, 0, 51},
        {"particle drawn where it was emitted", 3.0f, 0.0f, 255, 0, 255},
        {"particle is its size and no more", 3.7f, 0.0f, 0, 0, 51},
    };
    for (const Probe& p : probes) EXPECT_TRUE(Near(png.AtWorld(p.x, p.y), p.r, p.g, p.b)) << p.what;
}

TEST_F(ScreenshotTest, SpriteFromDownloadedBytesAndBadBytes) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 48, 24, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(src, nullptr);
    SDL_FillRect(src, nullptr, SDL_MapRGBA(src->format, 10, 200, 30, 255));
    // A memory stream can't grow, so the buffer is made far larger than a 48 by 24 picture in one
    // colour needs.
    std::vector<unsigned char> bytes(64 * 1024);
    SDL_RWops* mem = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The final 0 keeps the stream open after saving, because its position is then read as the
    // length of the PNG. It must be closed only after that.
    ASSERT_EQ(IMG_SavePNG_RW(src, mem, 0), 0);
    size_t written = static_cast<size_t>(SDL_RWtell(mem));
    SDL_RWclose(mem);
    SDL_FreeSurface(src);

    auto tex = sky::Texture::LoadMemory(bytes.data(), written, "download");
    ASSERT_NE(tex, nullptr);
    auto sprite = sky::Sprite::FromTexture(tex);
    EXPECT_EQ(sprite->pivot(), sky::Vec2::Zero());
    EXPECT_FLOAT_EQ(sprite->rect().width, 48.0f);
    // 24 px at 100 px per unit make 0.24 units.
    EXPECT_FLOAT_EQ(sprite->size().y, 0.24f);

    const unsigned char junk[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(sky::Texture::LoadMemory(junk, sizeof junk, "junk"), nullptr);
    EXPECT_TRUE(LogContains("junk"));

    // The same picture claiming to be 100000 pixels wide is refused before anything decodes it.
    std::vector<unsigned char> huge(bytes.begin(), bytes.begin() + static_cast<long>(written));
    // In a PNG the width is a big-endian number at bytes 16 to 19, after the 8-byte signature and
    // the header chunk's length and type. 0x000186a0 is 100000, while the height stays 24.
    huge[16] = 0x00;
    huge[17] = 0x01;
    huge[18] = 0x86;
    huge[19] = 0xa0;
    EXPECT_EQ(sky::Texture::LoadMemory(huge.data(), huge.size(), "bomb"), nullptr);
    // The edit also breaks the header's checksum, so the message is checked to show that the size
    // was the reason for the refusal.
    EXPECT_TRUE(LogContains("100000x24 image refused"));
}

TEST_F(ScreenshotTest, DownloadsAreReadAsPngOrJpegOnly) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(src, nullptr);
    SDL_FillRect(src, nullptr, SDL_MapRGBA(src->format, 200, 40, 40, 255));
    // Both formats are made from the same surface, which must stay alive until the second call is
    // done. The output is cut to the stream position, so no unused buffer bytes follow the image.
    auto encode = [&](bool jpeg) {
        std::vector<unsigned char> out(256 * 1024);
        SDL_RWops* mem = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
        int rc = jpeg ? IMG_SaveJPG_RW(src, mem, 0, 90) : SDL_SaveBMP_RW(src, mem, 0);
        EXPECT_EQ(rc, 0);
        out.resize(static_cast<size_t>(SDL_RWtell(mem)));
        SDL_RWclose(mem);
        return out;
    };
    std::vector<unsigned char> jpeg = encode(true);
    std::vector<unsigned char> bmp = encode(false);
    SDL_FreeSurface(src);

    auto tex = sky::Texture::LoadMemory(jpeg.data(), jpeg.size(), "photo");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 40);
    EXPECT_EQ(tex->height(), 30);
    // The BMP is a complete, valid picture, so it is turned down for its format and not for being
    // damaged.
    EXPECT_EQ(sky::Texture::LoadMemory(bmp.data(), bmp.size(), "bitmap"), nullptr);
    EXPECT_TRUE(LogContains("not a PNG or JPEG"));
    // A JPEG whose markers run off the end is refused, not read past its end.
    std::vector<unsigned char> cut(jpeg.begin(), jpeg.begin() + 20);
    EXPECT_EQ(sky::Texture::LoadMemory(cut.data(), cut.size(), "cut"), nullptr);
}

TEST_F(ScreenshotTest, OverlayPassesDrawAfterTheWorldInOrder) {
    sky::Camera::CreateMain(9.6f)->SetBackgroundColor(kBackground);
    // Even a sorting order of 1000 keeps a sprite below the overlay passes, since it only ranks
    // things within the world.
    AddSprite("world", {0.0f, 0.0f, 0.0f}, 4.0f, {1, 0, 0, 1}, 1000);
    sky::Renderer& r = sky::Renderer::Get();
    // The debug pass is registered first but has to draw last, which shows that the order number
    // decides and not the order of the calls.
    r.AddOverlayPass(sky::Renderer::kDebugGuiPassOrder, [](sky::Renderer& rr) { rr.FillRect({500, 900, 40, 40}, {1, 1, 1, 1}); });
    r.AddOverlayPass(sky::Renderer::kCanvasPassOrder, [](sky::Renderer& rr) {
        rr.FillRect({500, 900, 200, 200}, {0, 1, 0, 1});
        // The clip ends at x = 520, so of the magenta bar from 300 to 700 only the part up to 520
        // may appear. Pixel 400 is inside and 600 is cut off.
        rr.PushClipRect({0, 0, 520, 1920});
        rr.FillRect({300, 300, 400, 100}, {1, 0, 1, 1});
        // The clip is popped before the pass ends, so that pushes and pops stay paired and later
        // drawing isn't cut.
        rr.PopClipRect();
    });
    std::string path = (dir / "overlay.png").string();
    ASSERT_TRUE(r.SaveScreenshot(path));
    Png png(path);
    ASSERT_TRUE(png.ok());
    EXPECT_TRUE(Near(png.At(510, 910), 255, 255, 255)) << "debug pass draws last";
    EXPECT_TRUE(Near(png.At(600, 1000), 0, 255, 0)) << "canvas pass draws over the world";
    EXPECT_TRUE(Near(png.At(400, 350), 255, 0, 255)) << "inside the clip";
    EXPECT_TRUE(Near(png.At(600, 350), 0, 0, 51)) << "outside the clip";
}

TEST_F(ScreenshotTest, TexturesDroppedRightAfterDrawingStillShow) {
    sky::Camera::CreateMain(9.6f)->SetBackgroundColor(kBackground);
    sky::Renderer& r = sky::Renderer::Get();
    r.AddOverlayPass(sky::Renderer::kCanvasPassOrder, [](sky::Renderer& rr) {
        // A UI label made, drawn and released within the pass, twenty times over.
        for (int i = 0; i < 20; ++i) {
            // The texture handle dies at the end of each turn of the loop, while batched triangles
            // may still wait to be drawn. The renderer has to draw them, or keep the texture,
            // before the pixels are released.
            std::shared_ptr<sky::Texture> label = rr.CreateTextTexture("W", 60, true);
            ASSERT_NE(label, nullptr);
            // Slightly turned, so it goes through the batched triangle path.
            rr.DrawRotatedQuad(label.get(), {40.0f * static_cast<float>(i), 100.0f},
                               {static_cast<float>(label->width()), static_cast<float>(label->height())}, 2.0f, {0.0f, 0.0f},
                               {0.0f, 0.0f, 1.0f, 1.0f}, {1, 1, 1, 1});
        }
    });
    std::string path = (dir / "labels.png").string();
    ASSERT_TRUE(r.SaveScreenshot(path));
    Png png(path);
    ASSERT_TRUE(png.ok());
    int lit = 0;
    for (int x = 0; x < 800; ++x) {
        // The labels start 40 px apart from x = 0 to 760, so this area of 800 by 60 px takes in
        // the row of letters.
        for (int y = 100; y < 160; ++y) lit += png.At(x, y).r > 200 ? 1 : 0;
    }
    // The limit is 4000 bright pixels, an average of 200 for each of the twenty labels, so a few
    // survivors would not reach it.
    EXPECT_GT(lit, 20 * 200) << "every released label was drawn before its pixels went";
}

TEST_F(ScreenshotTest, NullBackendDrawsNothingButKeepsSizes) {
    auto sprite = sky::SpriteLibrary::Load("Sprites/Test/arrow");
    ASSERT_NE(sprite, nullptr);
    // The sizes come from the image itself, 80 by 120 px or 0.8 by 1.2 units, so layout code gets
    // real numbers even when nothing is drawn.
    EXPECT_FLOAT_EQ(sprite->rect().width, 80.0f);
    EXPECT_FLOAT_EQ(sprite->rect().height, 120.0f);
    EXPECT_FLOAT_EQ(sprite->size().x, 0.8f);
    EXPECT_FLOAT_EQ(sprite->size().y, 1.2f);
    EXPECT_EQ(sky::SpriteLibrary::Load("Sprites/Test/arrow"), sprite) << "loaded once, then cached";
    EXPECT_STREQ(sky::Renderer::Get().backend().name(), "null");
    EXPECT_EQ(sky::SpriteLibrary::Load("Sprites/Test/missing"), nullptr);
    EXPECT_TRUE(LogContains("Sprites/Test/missing"));
}

}  // namespace
