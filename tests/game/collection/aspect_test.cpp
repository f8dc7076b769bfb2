#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/collection/SupportFunction.h"

namespace {

// Its own executable, so the first use of the factor in the process is the one below.
TEST(FixedScreenAspectTest, ComputedOnceFromTheLogicalScreenOfATallPhone) {
    {
        sky::EngineConfig tall;
        tall.screenWidth = 1080;
        tall.screenHeight = 2340;
        sky::Engine engine(tall);
        EXPECT_NEAR(SupportFunction::FixedScreenAspect(), 0.8205128f, 1e-6f);
    }
    sky::Engine later;  // 1080x1920
    EXPECT_NEAR(SupportFunction::FixedScreenAspect(), 0.8205128f, 1e-6f) << "never recomputed";
}

}  // namespace
