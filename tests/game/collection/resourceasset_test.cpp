/*
 * Checks that a ResourceAsset reads its JSON record on first use, tries again after a miss and
 * keeps a record once loaded. Each test writes files under a temporary resource root and reads
 * them through Value(), whose path leaves out the .json ending.
 */
#include "game/collection/ResourceAsset.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Paths.h"
#include "tests/support/EngineFixture.h"

namespace probe {

// The defaults differ from what the test files hold, so a field that was not read can be told from
// one that was.
struct ProbeData {
    int version = 0;
    std::string label = "unset";
};
SKY_RECORD(ProbeData, version, label)

}  // namespace probe

namespace {

namespace fs = std::filesystem;

class ResourceAssetTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The resource cache lives for the process, so every run of a test gets a root of its own.
        static int run = 0;
        // The process id keeps parallel test processes apart and the counter keeps runs within one
        // process apart. A directory left by an earlier process with the same id is removed first.
        root = fs::temp_directory_path() /
               ("foundation_assets_" + std::to_string(::getpid()) + "_" + std::to_string(++run));
        fs::remove_all(root);
        fs::create_directories(root / "Data");
        sky::Paths::SetResourceRoot(root.string());
    }
    void TearDown() override {
        sky::Paths::SetResourceRoot("");
        fs::remove_all(root);
        EngineTest::TearDown();
    }
    // The stream is a temporary, so the file is flushed and closed before the next statement can
    // load it. The parent directory must exist already; SetUp() makes only Data.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }
    fs::path root;
};

TEST_F(ResourceAssetTest, ConstructingLoadsNothingAndKeepsThePath) {
    Tovrin::Collection::ResourceAsset<probe::ProbeData> asset("Data/Absent");
    EXPECT_EQ(asset.path(), "Data/Absent");
    EXPECT_FALSE(LogContains("Data/Absent")) << "nothing is read before the first use";
}

TEST_F(ResourceAssetTest, AMissingAssetIsNotCachedAndIsFoundOnceItAppears) {
    Tovrin::Collection::ResourceAsset<probe::ProbeData> asset("Data/Probe");
    EXPECT_EQ(asset.Value(), nullptr);
    EXPECT_EQ(asset.Value(), nullptr) << "every use tries again";

    Write("Data/Probe.json", R"({"version":3,"label":"ready"})");
    const probe::ProbeData* loaded = asset.Value();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->version, 3);
    EXPECT_EQ(loaded->label, "ready");
}

TEST_F(ResourceAssetTest, ALoadedRecordIsKeptForTheRun) {
    Write("Data/Kept.json", R"({"version":1})");
    Tovrin::Collection::ResourceAsset<probe::ProbeData> asset("Data/Kept");
    const probe::ProbeData* first = asset.Value();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->label, "unset") << "keys missing from the file keep the record's defaults";
    fs::remove(root / "Data/Kept.json");
    // With the file gone, the same pointer can only come from the record kept in memory.
    EXPECT_EQ(asset.Value(), first);
}

}  // namespace
