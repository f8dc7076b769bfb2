/*
 * Draws the player's fighters headless and saves the frames as PNG files, which two of the tests
 * then paste into contact sheets. The fixture picks the output folder, puts the fighter on the
 * field and starts play. A test poses the fighter, steps the game, calls Shot and collects the
 * returned paths, then hands them to Sheet in the order the cells should appear. The checks cover
 * firing, saving and building the sheets; what the pictures show is left to a person's eye.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/ManageSpawPresent.h"
#include "game/combat/Shield.h"
#include "game/player/FighterAnimation.h"
#include "game/player/BuletPlayerController.h"
#include "game/player/MainShoot.h"
#include "game/player/Pow.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using playertest::PlayerTest;

// Contact sheets of the seven fighters, drawn headless. SKY_SHOT_DIR keeps them for a look.
class FighterScreenshotTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        const char* keep = std::getenv("SKY_SHOT_DIR");
        m_keep = keep != nullptr;
        // The process id in the folder name keeps two runs on one machine apart; otherwise one
        // run's TearDown would delete images the other is still writing.
        dir = m_keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path() / ("sky_fighter_shots_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        sky::Camera::main()->SetBackgroundColor({0.04f, 0.05f, 0.14f, 1.0f});
        Player()->ActiveFighter();
        Player()->transform()->SetPosition({0.0f, -3.2f, 0.0f});
        SetState(Game::Core::GameState::Playing);
        // The level drops a timed present now and then; one caught mid-sheet would switch the
        // fighter being drawn, so the sheets are taken without them.
        if (auto* drops = ManageSpawPresent::Instance()) drops->StopSpawPresentOnBoss();
    }
    // The error_code overload keeps a failed removal from throwing out of the teardown. A folder
    // named by SKY_SHOT_DIR is left in place.
    void TearDown() override {
        PlayerTest::TearDown();
        std::error_code ec;
        if (!m_keep) std::filesystem::remove_all(dir, ec);
    }

    // A row of chickens for the shots to meet.
    void Targets() {
        // The five bodies stand at x = -2 to 2, with y alternating between 2.5 and 2.9 and the
        // skin between default and red. A body that already has a skeleton keeps it and gets no
        // second renderer.
        for (int i = 0; i < 5; ++i) {
            Done_DestroyByContact* body = Enemy({-2.0f + static_cast<float>(i), 2.5f + 0.4f * static_cast<float>(i % 2)});
            if (body->GetComponent<sky::SkeletonAnimation>() == nullptr) {
                auto* skeleton = body->gameObject()->AddComponent<sky::SkeletonAnimation>();
                body->gameObject()->AddComponent<sky::SkeletonRenderer>()->SetSortingOrder(10);
                skeleton->SetSkeletonDataAndSkin("Enemy/creep_normal_1", i % 2 == 0 ? "default" : "red");
                skeleton->SetAnimation(0, "idle", true);
            }
        }
    }

    // A failed save marks the test as failed but does not stop it, and the path is returned either
    // way.
    std::string Shot(const std::string& name) {
        const std::string path = (dir / (name + ".png")).string();
        EXPECT_TRUE(sky::Renderer::Get().SaveScreenshot(path)) << name;
        return path;
    }

    // Pastes the images into one sheet, each cropped to `crop` (logical pixels) and scaled to `cell`.
    static bool Sheet(const std::vector<std::string>& cells, int columns, SDL_Rect crop, int cellW, int cellH,
                      const std::string& out) {
        // Rounds up so a partly filled last row still gets its space: 36 cells in 5 columns give
        // (36 + 4) / 5 = 8 rows. columns must be above zero.
        const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * cellW, rows * cellH, 32, SDL_PIXELFORMAT_RGBA32);
        if (sheet == nullptr) return false;
        SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 20, 20, 30, 255));
        for (size_t i = 0; i < cells.size(); ++i) {
            SDL_Surface* img = IMG_Load(cells[i].c_str());
            // An image that cannot be loaded leaves its cell in the background colour. Positions
            // come from i, so the cells after it do not shift.
            if (img == nullptr) continue;
            // The inset of 2 pixels on each side leaves a gap of 4 between neighbours; a 270 x 480
            // cell holds a 266 x 476 picture.
            SDL_Rect to{static_cast<int>(i % static_cast<size_t>(columns)) * cellW + 2,
                        static_cast<int>(i / static_cast<size_t>(columns)) * cellH + 2, cellW - 4, cellH - 4};
            SDL_Rect from = crop;
            // SDL counts y from the top, so the crop is flipped here. On an image 1920 high, a
            // crop with y 0 and height 300 starts at row 1620, while y 810 with height 300 is
            // centred and stays at 810.
            from.y = img->h - crop.y - crop.h;  // crop given from the bottom-left
            SDL_BlitScaled(img, &from, sheet, &to);
            SDL_FreeSurface(img);
        }
        const bool ok = IMG_SavePNG(sheet, out.c_str()) == 0;
        SDL_FreeSurface(sheet);
        return ok;
    }

    std::filesystem::path dir;
    bool m_keep = false;
};

TEST_F(FighterScreenshotTest, SevenFightersFiringByLevel) {
    Targets();
    const int levels[] = {1, 4, 8, 12, 0};  // 0: power mode
    std::vector<std::string> cells;
    for (int id = 0; id < FighterPoolControl::kFighterCount; ++id) {
        for (int level : levels) {
            SCOPED_TRACE("fighter " + std::to_string(id) + " level " + std::to_string(level));
            // Bullets left from the previous picture would otherwise still be flying in this one.
            for (BuletPlayerController* b : sky::FindObjectsOfType<BuletPlayerController>()) b->Stop();
            // Power mode is set on top of a normal flight at level 1, so SetPow has to come after
            // Fly.
            Fly(id, level == 0 ? 1 : level);
            if (level == 0) Pool()->SetPow(id);
            Step(50);
            EXPECT_TRUE(Pool()->Weapon(id)->IsFire());
            cells.push_back(Shot("fighter" + std::to_string(id + 1) + "_level" + (level == 0 ? std::string("pow") : std::to_string(level))));
        }
    }
    const std::string sheet = (dir / "fighters_firing_sheet.png").string();
    // The crop takes the whole 1080 x 1920 frame, so a cell is a quarter of its size and keeps the
    // proportions.
    ASSERT_TRUE(Sheet(cells, 5, {0, 0, 1080, 1920}, 270, 480, sheet));
    EXPECT_TRUE(std::filesystem::exists(sheet));
}

TEST_F(FighterScreenshotTest, SevenFightersInEachState) {
    std::vector<std::string> cells;
    // The world origin falls in the middle of the frame, which is where the crop for this sheet
    // looks.
    Player()->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    SetState(Game::Core::GameState::Setup);
    for (int id = 0; id < FighterPoolControl::kFighterCount; ++id) {
        Pool()->SetFighter(id);
        // Asked for again after SetFighter, because the look belongs to the fighter now flying.
        FighterAnimation* anim = Player()->FighterAnim();
        ASSERT_NE(anim, nullptr);
        struct State {
            const char* name;
            bool skin, transform, pow;
            int tilt;  // -1 left, 1 right
        };
        const State states[] = {{"idle", false, false, false, 0},     {"left", false, false, false, -1},
                                {"right", false, false, false, 1},    {"outfit", true, false, false, 0},
                                {"transformed", false, true, false, 0}, {"power", false, true, true, 0}};
        for (const State& s : states) {
            // Sets the form afresh for each pose before power is added. Without it, the power pose
            // of one round would have nothing to start from but the tilt or outfit drawn before
            // it.
            anim->SetupNew(s.skin, s.transform, false);
            if (s.pow) {
                anim->UsePower(true);
                Player()->GetPow()->Active();
            } else {
                Player()->GetPow()->Deactive();
            }
            Player()->countTime = 0.0f;
            if (s.tilt > 0) anim->TiltRight();
            if (s.tilt < 0) anim->TiltLeft();
            // Long enough for a tilt to reach its banked pose, short of levelling out again.
            Step(s.tilt != 0 ? 15 : 40);
            cells.push_back(Shot("fighter" + std::to_string(id + 1) + "_" + s.name));
        }
    }
    const std::string sheet = (dir / "fighters_states_sheet.png").string();
    // The fighter at the centre: 3 x 3 world units around it.
    ASSERT_TRUE(Sheet(cells, 6, {390, 810, 300, 300}, 200, 200, sheet));
    EXPECT_TRUE(std::filesystem::exists(sheet));
}

// Fighter ids start at 0, so id 4 is the fifth fighter, the one with the beam. The picture goes
// into no sheet; the test asks only that it can be saved.
TEST_F(FighterScreenshotTest, ShieldAndBeam) {
    Targets();
    Fly(4, 12);
    Player()->GetShield()->ShortActive();
    Step(30);
    Shot("shield_and_beam");
}

}  // namespace
