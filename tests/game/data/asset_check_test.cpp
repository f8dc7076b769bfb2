/*
 * Runs CatalogueCheck over the game's content and checks that the shipped resources pass and that
 * deliberate damage is reported. The checker takes no path and reads whatever the global resource
 * root points to, so each test sets that root before it runs. The damage tests copy the shipped
 * resources to a temporary directory, break files there through EditJson or direct file writes,
 * switch the root to the copy and search the returned problem lines for expected fragments.
 * TearDown resets the root and deletes the copy.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/core/Paths.h"
#include "game/data/AchievementData.h"
#include "game/data/BossData.h"
#include "game/data/ButtonColorData.h"
#include "game/data/CatalogueCheck.h"
#include "game/data/DailyChallengerData.h"
#include "game/data/DailyGiftData.h"
#include "game/data/EnemyData.h"
#include "game/data/IAPData.h"
#include "game/data/ItemData.h"
#include "game/data/LevelUIData.h"
#include "game/data/LuckyBoxData.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// Matches a fragment anywhere within a line, so tests need not spell out the full wording of a
// problem.
bool Has(const std::vector<std::string>& problems, const std::string& needle) {
    for (const std::string& p : problems) {
        if (p.find(needle) != std::string::npos) return true;
    }
    return false;
}

class AssetCheckTest : public skytest::EngineTest {
protected:
    static std::string ShippedRoot() { return std::string(SKY_SOURCE_DIR) + "/resources"; }

    void TearDown() override {
        // The root is reset before the directory it may point to is deleted, and both happen while
        // the engine is still up.
        sky::Paths::SetResourceRoot("");
        // Tests that read the shipped resources never fill m_copy, so they have nothing to delete.
        // The error code overload keeps a failed removal from throwing out of TearDown.
        if (!m_copy.empty()) {
            std::error_code ec;
            fs::remove_all(m_copy, ec);
        }
        EngineTest::TearDown();
    }

    // A private copy of the shipped content that a test may break.
    std::string CopyOfResources() {
        std::string pattern = (fs::temp_directory_path() / "skyburst-assets-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's writable
        // buffer, and afterwards pattern holds the real path.
        char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        // Stored before the copying starts, so that TearDown still removes a half-filled directory
        // if a copy throws.
        m_copy = pattern;
        // Only these directories reach the copy. Content the checker reads from a new one would be
        // missing there until the directory is added to this list.
        for (const char* dir : {"Anim", "Data", "IAP", "Levels", "Localization", "Sounds", "Sprites"}) {
            fs::create_directories(fs::path(m_copy) / dir);
            fs::copy(fs::path(ShippedRoot()) / dir, fs::path(m_copy) / dir, fs::copy_options::recursive);
        }
        return m_copy;
    }

    // Edits one JSON file of the copy in place.
    template <class Edit>
    void EditJson(const std::string& relative, Edit edit) {
        // CopyOfResources must have run before this. With m_copy empty the path would be taken
        // relative to the working directory.
        const fs::path file = fs::path(m_copy) / relative;
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        sky::JsonValue j;
        // A failed parse leaves the file as it was and returns from this helper only; the calling
        // test records the failure and carries on.
        ASSERT_TRUE(sky::Json::Parse(text.str(), j, relative));
        edit(j);
        // Opening the stream truncates the file, which is why the text was read and the input
        // closed first. The temporary is flushed and closed at the end of this statement, before
        // any check reads the file.
        std::ofstream(file) << sky::Json::Dump(j);
    }

    std::string m_copy;
};

TEST_F(AssetCheckTest, ShippedContentHasNoDanglingReference) {
    sky::Paths::SetResourceRoot(ShippedRoot());
    const std::vector<std::string> problems = Game::Data::CatalogueCheck::Run();
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(AssetCheckTest, TheDailyGiftScreensThreeSoundsLoad) {
    sky::Paths::SetResourceRoot(ShippedRoot());
    const Game::Data::DailyGiftData* gifts = Game::Data::DailyGiftData::Asset.Value();
    ASSERT_NE(gifts, nullptr);
    ASSERT_EQ(gifts->Audios.size(), 3u);
    for (const auto& sound : gifts->Audios) {
        EXPECT_NE(sound.Load().Clip, nullptr) << sound.Clip;
        EXPECT_GT(sound.Volume, 0.0f) << sound.Clip;
    }
}

TEST_F(AssetCheckTest, EveryCatalogueHandleFindsItsShippedTable) {
    using namespace Game::Data;
    sky::Paths::SetResourceRoot(ShippedRoot());
    EXPECT_NE(BossData::Asset.Value(), nullptr);
    EXPECT_NE(EnemyData::Asset.Value(), nullptr);
    EXPECT_NE(AchievementData::Asset.Value(), nullptr);
    EXPECT_NE(DailyGiftData::Asset.Value(), nullptr);
    EXPECT_NE(DailyChallengerData::Asset.Value(), nullptr);
    EXPECT_NE(LuckyBoxData::Asset.Value(), nullptr);
    EXPECT_NE(ItemData::Asset.Value(), nullptr);
    EXPECT_NE(LevelUIData::Asset.Value(), nullptr);
    EXPECT_NE(ButtonColorData::Asset.Value(), nullptr);
    EXPECT_NE(IAPData::Asset.Value(), nullptr);
    // A handle hands out the same cached table on every use.
    EXPECT_EQ(BossData::Asset.Value(), BossData::Asset.Value());
}

TEST_F(AssetCheckTest, UntouchedCopyPassesToo) {
    // Guards the damage tests: if the copy itself lacked something, their problems could come from
    // the copying and not from the edits.
    sky::Paths::SetResourceRoot(CopyOfResources());
    const std::vector<std::string> problems = Game::Data::CatalogueCheck::Run();
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(AssetCheckTest, BrokenCopyIsCaughtAtEveryBreak) {
    const std::string root = CopyOfResources();
    // All ten breaks are made before a single run, so the test also proves that the checker
    // carries on after its first finding.
    fs::remove(fs::path(root) / "Sprites/Icons/booster_shield.svg");
    EditJson("Levels/CampaignLevels.json", [](sky::JsonValue& j) { j["Data"][3]["Boss"][0]["ID_BOSS"] = 44; });
    EditJson("Localization/en/data.json", [](sky::JsonValue& j) { j.erase("boss_name_7"); });
    // Erasing index 4 takes the fifth box, and the checker then reports the 4 that are left.
    EditJson("Data/LuckyBoxData.json", [](sky::JsonValue& j) { j["listInfo"].erase(4); });
    EditJson("IAP/IAPData.json", [](sky::JsonValue& j) { j["gemData"][0]["IAP_Name"] = 1; });
    EditJson("Data/AchievementData.json", [](sky::JsonValue& j) { j["listInfo"].erase(12); });
    // The first entry is the one for kind 1. Changing its type leaves that kind with no entry,
    // although the number of rows stays the same.
    EditJson("Data/ItemData.json", [](sky::JsonValue& j) { j["listInfo"][0]["Type"] = 0; });
    EditJson("Data/MusicData.json", [](sky::JsonValue& j) { j["data"][0]["Clip"] = "Sounds/music_lost"; });
    // Added at the end of the file in lower case, while the checker reports colours in upper case.
    // The short form below is reported as #FFF and is not expanded to six digits.
    std::ofstream(fs::path(root) / "Sprites/Icons/coin.svg", std::ios::app) << "<circle r=\"2\" fill=\"#12ab34\"/>\n";
    std::ofstream(fs::path(root) / "Sprites/Icons/gem.svg", std::ios::app) << "<circle r=\"2\" fill=\"#fff\"/>\n";
    sky::Paths::SetResourceRoot(root);

    const std::vector<std::string> problems = Game::Data::CatalogueCheck::Run();
    struct Case {
        const char* needle;
        const char* fault;
    };
    const Case cases[] = {
        {"sprite Sprites/Icons/booster_shield does not exist", "a deleted icon"},
        {"boss 44 is not in the catalogue", "a level naming a boss that does not exist"},
        {"term boss_name_7 has no English text", "a term without its text"},
        {"LuckyBoxData: 4 boxes", "a missing lucky box"},
        {"offer 1 is sold twice", "one offer id on two packs"},
        {"AchievementData: kind 12 has 0 entries", "an achievement kind left out"},
        {"ItemData: item kind 1 is listed 0 times", "an item kind without icon"},
        {"names Sounds/music_lost, which does not exist", "a track that is not there"},
        {"Sprites/Icons/coin.svg: colour #12AB34 is not in the icon palette", "an icon off the palette"},
        {"Sprites/Icons/gem.svg: colour #FFF is not in the icon palette", "a short colour form"},
    };
    // Each fragment only has to be present, so further problems caused by the same break do not
    // fail the test. The full list is printed with a miss.
    for (const Case& c : cases) EXPECT_TRUE(Has(problems, c.needle)) << c.fault << "\n" << Joined(problems);
}

TEST_F(AssetCheckTest, BrokenRigsAndOffPaletteLevelArtAreCaught) {
    const std::string root = CopyOfResources();
    fs::remove(fs::path(root) / "Sprites/Enemy/creep_bee/body_red.svg");
    // The rig files are numbered one above the fighter index: Fighter3 is reported as fighter 2,
    // and Fighter5 as fighter 4.
    EditJson("Anim/Fighter/Fighter3.json", [](sky::JsonValue& j) { j["animations"].erase("Transform_Pow"); });
    EditJson("Anim/Fighter/Fighter5.json", [](sky::JsonValue& j) { j["skins"].erase("Skin1"); });
    EditJson("Data/EnemyData.json", [](sky::JsonValue& j) { j["data"][4]["Skeleton"] = "Anim/Enemy/creep_nope"; });
    EditJson("Data/FighterData.json", [](sky::JsonValue& j) { j["listInfo"][6]["SkeletonAsset"] = ""; });
    // A space shade is fine in a background, not in the HUD.
    std::ofstream(fs::path(root) / "Sprites/Background/space_1.svg", std::ios::app) << "<circle r=\"2\" fill=\"#0B0D1F\"/>\n";
    // The same colour goes into a background and into a HUD icon, so the only difference between
    // the two is the directory. One must be reported and the other must not.
    std::ofstream(fs::path(root) / "Sprites/HUD/heart.svg", std::ios::app) << "<circle r=\"2\" fill=\"#0B0D1F\"/>\n";
    std::ofstream(fs::path(root) / "Sprites/Bullets/Enemy/fireball.svg", std::ios::app) << "<circle r=\"2\" fill=\"#ff0000\"/>\n";
    sky::Paths::SetResourceRoot(root);

    const std::vector<std::string> problems = Game::Data::CatalogueCheck::Run();
    struct Case {
        const char* needle;
        const char* fault;
    };
    const Case cases[] = {
        {"Anim/Enemy/creep_bee.json: draws Sprites/Enemy/creep_bee/body_red, which does not exist", "a rig's missing sprite"},
        {"fighter 2: skeleton Anim/Fighter/Fighter3 has no animation Transform_Pow", "a fighter rig without its power move"},
        {"fighter 4: skeleton Anim/Fighter/Fighter5 has no skin Skin1", "a fighter rig without its outfit"},
        {"enemy 4: skeleton Anim/Enemy/creep_nope does not exist", "an enemy naming a rig that is not there"},
        {"fighter 6: no skeleton", "a fighter without a rig"},
        {"Sprites/HUD/heart.svg: colour #0B0D1F is not in the icon palette", "a space shade outside the backgrounds"},
        {"Sprites/Bullets/Enemy/fireball.svg: colour #FF0000 is not in the icon palette", "in-level art off the palette"},
    };
    for (const Case& c : cases) EXPECT_TRUE(Has(problems, c.needle)) << c.fault << "\n" << Joined(problems);
    // A missing line is as important as the ones found above: without this check, a palette that
    // ignored the background exception would still pass.
    EXPECT_FALSE(Has(problems, "Sprites/Background/space_1.svg")) << Joined(problems);
    EXPECT_FALSE(Has(problems, "Sprites/Test/")) << "the engine's test shapes are not game art\n" << Joined(problems);
}

TEST_F(AssetCheckTest, MissingTableIsReported) {
    const std::string root = CopyOfResources();
    fs::remove(fs::path(root) / "Data/BossData.json");
    sky::Paths::SetResourceRoot(root);
    const std::vector<std::string> problems = Game::Data::CatalogueCheck::Run();
    // The run has to survive the missing table and go on to the levels, since the next check
    // expects problems found there as well.
    EXPECT_TRUE(Has(problems, "Data/BossData: missing or malformed")) << Joined(problems);
    // Without the catalogue every boss a level names dangles.
    EXPECT_TRUE(Has(problems, "is not in the catalogue")) << Joined(problems);
}

}  // namespace
