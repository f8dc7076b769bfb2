/*
 * Starts wave formations and group movers, lets simulated time run to chosen moments and saves a
 * captioned PNG at each. The assertions cover the saving of the picture, not what it shows, so a
 * wrong layout has to be found by eye. A formation passes through Start, StepSeconds, Save and
 * EndWave in that order, and the next one starts in the same scene. The movers run without a wave
 * and are instantiated and destroyed by their own test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "game/player/PlayerController.h"
#include "game/scenes/GroupMoverTemplates.h"
#include "game/waves/Each_Indifferent.h"
#include "game/waves/Setposition.h"
#include "game/waves/Type1.h"
#include "game/waves/Type13.h"
#include "game/waves/Type14.h"
#include "game/waves/Type15.h"
#include "game/waves/Type16.h"
#include "game/waves/Type18.h"
#include "game/waves/Type19.h"
#include "game/waves/Type20.h"
#include "game/waves/Type21.h"
#include "game/waves/Type22.h"
#include "game/waves/Type41.h"
#include "game/waves/Type42.h"
#include "game/waves/Type10.h"
#include "game/waves/Type11.h"
#include "game/waves/Type17.h"
#include "game/waves/Type3.h"
#include "game/waves/Type30.h"
#include "game/waves/Type31.h"
#include "game/waves/Type32.h"
#include "game/waves/Type35.h"
#include "game/waves/Type39.h"
#include "game/waves/Type40.h"
#include "game/waves/Type8.h"
#include "game/waves/Type9.h"
#include "game/waves/Type12.h"
#include "game/waves/Type2.h"
#include "game/waves/Type23.h"
#include "game/waves/Type24.h"
#include "game/waves/Type25.h"
#include "game/waves/Type26.h"
#include "game/waves/Type27.h"
#include "game/waves/Type28.h"
#include "game/waves/Type4.h"
#include "game/waves/Type44.h"
#include "game/waves/Type49.h"
#include "game/waves/Type5.h"
#include "game/waves/Type51.h"
#include "game/waves/Type52.h"
#include "game/waves/Type6.h"
#include "game/waves/Type7.h"
#include "tests/support/FormationFixture.h"

namespace {

// Shots go to SKY_SHOT_DIR when it is set (and stay there for a look), else to a temporary folder
// that is removed afterwards.
class FormationScreenshotTest : public skytest::FormationTest {
protected:
    void SetUp() override {
        FormationTest::SetUp();
        const char* keep = std::getenv("SKY_SHOT_DIR");
        m_keep = keep != nullptr;
        // The process id keeps test processes that run at the same time out of each other's
        // temporary folder.
        m_dir = m_keep ? std::filesystem::path(keep)
                       : std::filesystem::temp_directory_path() / ("sky_formation_shots_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        FormationTest::TearDown();
        std::error_code ec;
        // With an error code remove_all reports a failed removal there instead of throwing, so
        // leftover files do not fail the test.
        if (!m_keep) std::filesystem::remove_all(m_dir, ec);
    }

    // T and id must name the same formation, since T picks the class while id goes to the wave,
    // the caption and the file name. The settle time counts from the start of the wave.
    template <class T>
    void Shoot(int id, const std::vector<int>& sizes, double settle) {
        Start<T>(id, sizes);
        StepSeconds(settle);
        Save(id, "formation " + std::to_string(id), "");
        EndWave(id);
    }

    // One shot while the bodies fly and one of the final layout.
    template <class T>
    void ShootFlight(int id, const std::vector<int>& sizes, double midFlight, double settle) {
        Start<T>(id, sizes);
        StepSeconds(midFlight);
        Save(id, "formation " + std::to_string(id) + " in flight", "_mid");
        // Only the remainder is stepped, so settle must be later than midFlight: 3.0 and 8.6 give
        // a further 5.6 s. Save steps one frame itself, which puts the second shot one frame past
        // settle.
        StepSeconds(settle - midFlight);
        Save(id, "formation " + std::to_string(id), "");
        EndWave(id);
    }

    void Save(int id, const std::string& caption, const std::string& suffix) {
        sky::GameObject* label = sky::GameObject::Create("FormationLabel");
        label->transform()->SetPosition({0.0f, -4.3f, 0.0f});
        auto* text = label->AddComponent<sky::TextMesh>();
        text->SetText(caption);
        text->SetFontSize(36);
        // Gives the new label a frame before the picture is taken; the bodies move on by that
        // frame too.
        Step(1);
        // The suffix keeps two shots of one id apart, as in formation_13_mid.png and
        // formation_13.png.
        const std::string path = (m_dir / ("formation_" + std::to_string(id) + suffix + ".png")).string();
        // EXPECT rather than ASSERT, so a failed save still reaches the Destroy below and the
        // caller's EndWave.
        EXPECT_TRUE(sky::Renderer::Get().SaveScreenshot(path));
        EXPECT_TRUE(std::filesystem::exists(path));
        sky::GameObject::Destroy(label);
    }

    std::filesystem::path m_dir;
    // Set in SetUp and read in TearDown, so a folder named by the environment is never deleted.
    bool m_keep = false;
};

// Each list gives the bodies per group: {8, 8, 8, 8, 8} is five groups of eight.
TEST_F(FormationScreenshotTest, EveryFormationsFinalLayout) {
    Shoot<Type1>(1, {8, 8, 8, 8, 8}, 13.0);
    Shoot<Type3>(3, {18, 12}, 2.5);
    Shoot<Type8>(8, {12, 7, 12}, 2.5);
    Shoot<Type9>(9, {24}, 2.5);
    Shoot<Type10>(10, {12, 20}, 2.5);
    Shoot<Type11>(11, {35}, 5.0);
    Shoot<Type17>(17, {12, 12, 12}, 3.2);
    Shoot<Type30>(30, {5}, 1.5);
    Shoot<Type31>(31, {43}, 2.5);
    Shoot<Type32>(32, {43}, 2.5);
    Shoot<Type35>(35, {15, 18}, 2.5);
    Shoot<Type39>(39, {35}, 5.0);
    Shoot<Type40>(40, {12, 12, 12}, 3.2);
}

// The fighter is put away as well, so the shots show only the formation's own bodies.
class PathFlightScreenshotTest : public FormationScreenshotTest {
protected:
    void SetUp() override {
        FormationScreenshotTest::SetUp();
        if (auto* player = Game::Core::PlayerController::Instance()) player->gameObject()->SetActive(false);
        Step(2);
    }
};

TEST_F(PathFlightScreenshotTest, PathFlightFormationsMidFlightAndInTheirFinalLayout) {
    // The final shots come 0.25 to 0.3 s after the last body reaches its cell: formation 13 stands
    // at 8.35 s and is shot at 8.6 s.
    ShootFlight<Type13>(13, {10, 10, 10}, 3.0, 8.6);
    ShootFlight<Type14>(14, {20, 20}, 2.0, 4.3);
    ShootFlight<Type15>(15, {20, 20}, 2.0, 4.8);
    ShootFlight<Type16>(16, {10, 10, 5, 5}, 5.0, 11.6);
    ShootFlight<Type18>(18, {30}, 6.0, 13.3);
    ShootFlight<Type19>(19, {5, 5, 5, 5, 10}, 7.0, 10.9);
    ShootFlight<Type20>(20, {10, 10, 10, 10}, 3.5, 6.8);
    ShootFlight<Type21>(21, {5, 5, 5, 5, 10}, 4.0, 8.9);
    ShootFlight<Type22>(22, {5, 5, 5, 5, 5}, 7.0, 12.9);
    ShootFlight<Type41>(41, {12, 18}, 3.0, 8.1);
    ShootFlight<Type42>(42, {6, 6, 11, 5}, 4.0, 7.8);
}

// The loops never settle: one shot while the stream fills the screen and one a lap later.
TEST_F(PathFlightScreenshotTest, LoopFormationsAsTheyFillTheScreenAndALapLater) {
    // The last number is just the time of the second shot here, not a settle time.
    ShootFlight<Type4>(4, {14}, 4.0, 9.0);
    ShootFlight<Type5>(5, {16}, 3.0, 6.0);
    ShootFlight<Type6>(6, {8, 8}, 4.0, 6.0);
    ShootFlight<Type7>(7, {10}, 3.0, 7.0);
    ShootFlight<Type12>(12, {10, 10}, 2.0, 4.0);
    ShootFlight<Type28>(28, {35}, 4.0, 9.0);
    ShootFlight<Type49>(49, {24}, 1.0, 7.0);
}

// The group movers' templates on their own, a few seconds after they are put in play.
TEST_F(PathFlightScreenshotTest, GroupMoverTemplatesInPlay) {
    namespace M = GroupMoverTemplates;
    struct MoverShot {
        const char* name;
        const char* file;
        double after;
    };
    // The times catch the movers at work: the first is 2.2 s into the spiral it begins at 3.8 s,
    // and the inverter is half way round its 5 s square.
    const MoverShot shots[] = {
        {M::kCutChicken, "_cutchicken", 6.0}, {M::kHexagon, "_hexagon", 4.0},   {M::kTornado, "_tornado", 4.0},
        {M::kInverter, "_inverter", 2.5},     {M::kRipple, "_ripple", 1.5},     {M::kShotRing, "_shotring", 0.5},
        {M::kFallingBorder, "_border", 1.0},
    };
    for (const MoverShot& shot : shots) {
        sky::GameObject* root = sky::Instantiate(shot.name);
        ASSERT_NE(root, nullptr);
        // Twelve shots share the full turn, 30 degrees apart.
        if (auto* ring = root->GetComponent<Setposition>()) ring->Instan(12);
        if (auto* border = root->GetComponent<Each_Indifferent>()) {
            // The position comes first because SpawBorder sets the pieces relative to where the
            // border stands. With a period of 2 s it falls 4 / 2 = 2 units a second, so the shot
            // at 1 s finds it near y 1.
            root->transform()->SetPosition({0.0f, 3.0f, 0.0f});
            border->SpawBorder(2.0f);
        }
        StepSeconds(shot.after);
        // Every mover shares id 0, so its suffix alone keeps its file from replacing another's.
        Save(0, shot.name, shot.file);
        sky::GameObject::Destroy(root);
        Step(2);
    }
}

// The column and row builds mid-build and once their pictures stand; the grid and the hand-laid
// layouts once they have dropped in.
TEST_F(PathFlightScreenshotTest, ColumnGridAndLaidOutFormationsMidBuildAndInTheirFinalLayout) {
    // If a build's timing changes, both times here need checking by hand, since a shot taken too
    // early still passes.
    ShootFlight<Type23>(23, {35}, 1.2, 3.7);
    ShootFlight<Type44>(44, {28}, 1.2, 3.7);
    ShootFlight<Type24>(24, {30}, 1.2, 2.6);
    ShootFlight<Type25>(25, {25}, 3.3, 5.4);
    ShootFlight<Type26>(26, {25}, 6.0, 12.6);
    ShootFlight<Type27>(27, {25}, 10.0, 21.6);
    ShootFlight<Type2>(2, {15, 20}, 3.5, 7.4);
    ShootFlight<Type51>(51, {27}, 1.0, 2.7);
    ShootFlight<Type52>(52, {19}, 1.0, 2.7);
}

}  // namespace
