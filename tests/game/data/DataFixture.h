#pragma once

#include <string>

#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "tests/support/EngineFixture.h"

namespace skytest {

// A headless engine whose resource root is the small, hand-checked tables beside these tests.
class DataFixtureTest : public EngineTest {
protected:
    static std::string FixtureRoot() { return std::string(SKY_SOURCE_DIR) + "/tests/game/data/fixtures"; }

    void SetUp() override {
        EngineTest::SetUp();
        sky::Paths::SetResourceRoot(FixtureRoot());
    }
    void TearDown() override {
        sky::Paths::SetResourceRoot("");
        EngineTest::TearDown();
    }
};

// A catalogue read from its own path under the current resource root, bypassing the game's cached
// handle so each test sees the root it set.
template <class T>
const T* LoadData() {
    return sky::Resources::Load<T>(T::kPath);
}

}  // namespace skytest
