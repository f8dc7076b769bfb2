#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "game/waves/PairFormation.h"
#include "tests/support/FormationFixture.h"

namespace {

using skytest::FormationTest;
using V = sky::Vec3;

class PairFormationTest : public FormationTest {
protected:
    // The scene's level has set its own waves up; these tests run the formations alone, so the
    // runner is halted before its first wave can take the spawner over.
    void SetUp() override {
        FormationTest::SetUp();
        Runner()->Default();
    }

    // Spawns the wave with its own extra flight time and gun kind, then starts formation `id`.
    PairFormation* Begin(int id, const std::vector<int>& sizes, float aspect = 1.0f, float extraTime = 0.0f,
                         int bulletChase = 0, int option = 5) {
        auto* formation = Formation<PairFormation>(id);
        EXPECT_NE(formation, nullptr) << "formation " << id << " is in the scene";
        if (formation == nullptr) return nullptr;
        formation->tyle = aspect;
        // The fighter keeps shooting; bodies that outlast it show the whole picture.
        InfoWave* wave = Spawner();
        wave->_typeOfWave = id;
        wave->arrCountEnemyEachGroup = sizes;
        wave->IsBossOnSpaw = false;
        wave->health = kToughBodies;
        wave->bulletChase = bulletChase;
        wave->TIME = extraTime;
        wave->instan.clear();
        wave->SetChickenDone();
        wave->RunIMethorInGame();
        formation->SetTime(0.7f, 0, option);
        formation->RunIMethorInGame();
        return formation;
    }
    static constexpr int kToughBodies = 1000000;
    static float Distance(V a, V b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

// A body (by its child index in group 0) and when it sits in its cell, from the start.
struct Cell {
    int index;
    double seconds;
    float x;
    float y;
};
struct Picture {
    int id;
    int count;
    std::vector<Cell> cells;
};

const std::vector<Picture> kPictures = {
    {45, 32, {{9, 4.3, 1.75f, 0.0f}, {0, 5.5, -2.45f, 2.1f}, {5, 5.9, 2.45f, -0.7f}, {31, 7.2, -0.35f, 2.1f}}},
    {38, 40, {{0, 5.6, -2.45f, 2.8f}, {39, 7.5, -0.35f, 2.8f}}},
    {37, 30, {{0, 2.1, -2.25f, 3.6f}, {5, 2.6, 2.25f, 3.6f}, {29, 6.5, 1.35f, 0.0f}}},
    {43, 30, {{13, 2.6, -0.45f, 0.0f}, {29, 4.5, 1.35f, 0.0f}}},
    // The first pair's own paths end in the cells; the third group takes its run one in.
    {46, 30, {{0, 4.0, -2.45f, 2.8f}, {6, 5.3, 0.35f, 0.7f}, {29, 7.2, 1.75f, 2.8f}}},
    {47, 32, {{0, 9.6 - 4.0, 0.35f, 2.8f}, {31, 10.0, -1.75f, -0.7f}}},
    {48, 28, {{0, 5.6, 2.45f, 2.1f}, {27, 6.0, 0.35f, 0.0f}}},
    {50, 32, {{1, 5.6, 2.1f, 0.0f}, {31, 10.0, 0.0f, -1.4f}}},
    {34, 30, {{0, 5.5, 0.45f, 2.7f}, {29, 6.5, -2.25f, -0.9f}}},
    {29, 40, {{0, 5.5, 2.45f, 2.8f}, {9, 5.9, -2.45f, 0.0f}, {39, 5.9, 0.35f, 0.0f}}},
    {33, 40, {{0, 5.5, 0.35f, 2.8f}, {39, 9.9, -1.75f, 0.0f}}},
    {36, 40, {{0, 4.0, -2.45f, 2.8f}, {9, 4.4, 2.45f, 0.0f}, {39, 7.4, 1.75f, 2.8f}}},
};

TEST_F(PairFormationTest, EveryBodyIsInItsCellWhenItsPairHasLanded) {
    for (const Picture& picture : kPictures) {
        SCOPED_TRACE("formation " + std::to_string(picture.id));
        ASSERT_NE(Begin(picture.id, {picture.count}), nullptr);
        const std::vector<Done_DestroyByContact*> bodies = Group(0);
        ASSERT_EQ(static_cast<int>(bodies.size()), picture.count);
        std::vector<Cell> cells = picture.cells;
        std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.seconds < b.seconds; });
        double now = 0.0;
        for (const Cell& cell : cells) {
            StepSeconds(cell.seconds + 0.05 - now);
            now = cell.seconds + 0.05;
            ExpectNear(At(bodies[static_cast<size_t>(cell.index)]), V{cell.x, cell.y, 0.0f},
                       "body " + std::to_string(cell.index) + " at " + std::to_string(cell.seconds) + " s");
        }
        EndWave(picture.id);
    }
}

TEST_F(PairFormationTest, TheRightHandGroupOfTheFirstClimbSettlesMoreSlowly) {
    for (int id : {37, 43}) {
        SCOPED_TRACE("formation " + std::to_string(id));
        Begin(id, {30});
        const std::vector<Done_DestroyByContact*> bodies = Group(0);
        const size_t right = id == 37 ? 5 : 4;
        const V rightCell = id == 37 ? V{2.25f, 3.6f, 0.0f} : V{2.25f, 2.8f, 0.0f};
        StepSeconds(2.15);
        ExpectNear(At(bodies[0]), V{-2.25f, id == 37 ? 3.6f : 2.8f, 0.0f}, "the left-hand group has settled");
        EXPECT_GT(Distance(At(bodies[right]), rightCell), 0.02f) << "the right-hand group is still moving";
        StepSeconds(0.5);
        ExpectNear(At(bodies[right]), rightCell, "and settles half a second later");
        EndWave(id);
    }
}

TEST_F(PairFormationTest, ALongerWaveTimeStretchesThePathsButThePictureStillForms) {
    struct Case {
        int id;
        int count;
        int index;
        double before;  // the body is not in its cell yet
        double after;   // it is, and stays there once its path would have ended
        V cell;
    };
    // Settle moves still begin when the unstretched path would end; a body whose own path ends in
    // its cell arrives only when that path does; formations that ignore the wave time do not
    // stretch at all.
    const Case cases[] = {
        {45, 32, 0, 3.9, 5.55, {-2.45f, 2.1f, 0.0f}},
        {36, 40, 0, 5.5, 6.05, {-2.45f, 2.8f, 0.0f}},
        {48, 28, 27, 5.0, 6.05, {0.35f, 0.0f, 0.0f}},
        {29, 40, 39, 4.5, 5.95, {0.35f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("formation " + std::to_string(c.id));
        Begin(c.id, {c.count}, 1.0f, 2.0f);
        Done_DestroyByContact* body = Group(0)[static_cast<size_t>(c.index)];
        StepSeconds(c.before);
        EXPECT_GT(Distance(At(body), c.cell), 0.05f) << "on its way at " << c.before << " s";
        StepSeconds(c.after - c.before);
        ExpectNear(At(body), c.cell, "in its cell");
        StepSeconds(2.5);
        ExpectNear(At(body), c.cell, "still in its cell after the stretched path");
        EndWave(c.id);
    }
}

TEST_F(PairFormationTest, HomingGunsKeepTheClimbingBlocksWhereTheyFormed) {
    struct Case {
        int id;
        int bulletChase;
        bool sways;
    };
    const Case cases[] = {{37, 0, true}, {37, 1, false}, {43, 0, true}, {43, 2, false}, {45, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("formation " + std::to_string(c.id) + " guns " + std::to_string(c.bulletChase));
        PairFormation* formation = Begin(c.id, {c.id == 45 ? 32 : 30}, 1.0f, 0.0f, c.bulletChase, 0);
        StepSeconds(formation->delay1 + 1.5);
        EXPECT_EQ(formation->isMove, c.sways);
        EXPECT_EQ(formation->isRunUpdate, c.sways);
        if (!c.sways) {
            ExpectNear(At(Group(0)[29]), V{c.id == 37 ? 1.35f : 1.35f, 0.0f, 0.0f}, "the block stays formed");
        }
        EndWave(c.id);
    }
}

TEST_F(PairFormationTest, AWaveWithFewerBodiesFliesWhatItHas) {
    struct Case {
        int id;
        int count;
        int index;
        double seconds;
        V cell;
    };
    const Case cases[] = {
        // Two full groups and two of the third.
        {38, 12, 11, 4.25, {1.75f, 2.1f, 0.0f}},
        // The third group's run is cut short: child 7 still leads it, child 6 follows.
        {46, 8, 6, 5.25, {0.35f, 2.1f, 0.0f}},
        // The first pair, and one of the right-hand group.
        {50, 3, 2, 5.65, {-2.1f, 2.1f, 0.0f}},
        {29, 0, -1, 6.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("formation " + std::to_string(c.id) + " with " + std::to_string(c.count));
        PairFormation* formation = Begin(c.id, {c.count});
        size_t flown = 0;
        for (const auto& group : formation->Groups()) flown += group.size();
        EXPECT_EQ(flown, static_cast<size_t>(c.count));
        StepSeconds(c.seconds);
        if (c.index >= 0) ExpectNear(At(Group(0)[static_cast<size_t>(c.index)]), c.cell, "the last body");
        EndWave(c.id);
    }
}

TEST_F(PairFormationTest, AWaveEndingMidRoutineLeavesTheNextWavesBodiesAlone) {
    Begin(47, {32});
    StepSeconds(1.0);
    EndWave(47);
    // The pool hands the same bodies to the next wave before the old pairs' steps are due.
    Spawn(47, {32});
    const std::vector<Done_DestroyByContact*> next = Group(0);
    std::vector<V> spawnedAt;
    for (Done_DestroyByContact* body : next) spawnedAt.push_back(At(body));
    StepSeconds(4.0);
    for (size_t i = 0; i < next.size(); ++i) {
        ExpectNear(At(next[i]), spawnedAt[i], "body " + std::to_string(i) + " of the next wave");
    }
    Spawner()->Stop();
    Step(2);
}

TEST_F(PairFormationTest, ScreenFactorScalesTheZigzagColumnsTwiceAndLiftsTheHighSweeps) {
    constexpr float kAspect = 0.9f;
    Begin(34, {30}, kAspect);
    const std::vector<Done_DestroyByContact*> zigzag = Group(0);
    StepSeconds(4.0);
    ExpectNear(At(zigzag[0]), V{0.45f * kAspect, -1.8f * kAspect, 0.0f}, "the path ends on the column", 0.05f);
    ExpectNear(At(zigzag[5]), V{-0.45f * kAspect, -1.8f * kAspect, 0.0f}, "mirrored", 0.05f);
    StepSeconds(2.55);
    ExpectNear(At(zigzag[0]), V{0.3645f, 2.7f * kAspect, 0.0f}, "the cell's column is scaled twice");
    ExpectNear(At(zigzag[29]), V{-1.8225f, -0.9f * kAspect, 0.0f}, "the outer right column");
    EndWave(34);

    constexpr float kTall = 0.8f;
    Begin(29, {40}, kTall);
    const std::vector<Done_DestroyByContact*> sweep = Group(0);
    // (-3.7668, 3.4171) scaled keeps its unscaled height and rises another half unit.
    ExpectNear(At(sweep[0]), V{-3.7668f * kTall, 3.4171f + 0.5f, 0.0f}, "the first point is lifted");
    ExpectNear(At(sweep[5]), V{3.7668f * kTall, 3.4171f + 0.5f, 0.0f}, "and so is its mirror");
    StepSeconds(5.95);
    ExpectNear(At(sweep[0]), V{2.45f * kTall, 2.8f * kTall, 0.0f}, "the cells are not lifted");
    EndWave(29);
}

// Shots go to SKY_SHOT_DIR when it is set (and stay there for a look), else to a temporary folder
// that is removed afterwards.
TEST_F(PairFormationTest, EachPicturesFinalLayoutOnScreen) {
    const char* keep = std::getenv("SKY_SHOT_DIR");
    const std::filesystem::path dir = keep != nullptr ? std::filesystem::path(keep)
                                                      : std::filesystem::temp_directory_path() /
                                                            ("sky_pair_shots_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const Picture& picture : kPictures) {
        SCOPED_TRACE("formation " + std::to_string(picture.id));
        Begin(picture.id, {picture.count});
        double last = 0.0;
        for (const Cell& cell : picture.cells) last = std::max(last, cell.seconds);
        StepSeconds(last + 0.2);
        sky::GameObject* label = sky::GameObject::Create("FormationLabel");
        label->transform()->SetPosition({0.0f, -4.3f, 0.0f});
        auto* text = label->AddComponent<sky::TextMesh>();
        text->SetText("formation " + std::to_string(picture.id));
        text->SetFontSize(36);
        Step(1);
        const std::string path = (dir / ("formation_" + std::to_string(picture.id) + ".png")).string();
        EXPECT_TRUE(sky::Renderer::Get().SaveScreenshot(path));
        EXPECT_TRUE(std::filesystem::exists(path));
        sky::GameObject::Destroy(label);
        EndWave(picture.id);
    }
    std::error_code ec;
    if (keep == nullptr) std::filesystem::remove_all(dir, ec);
}

}  // namespace
