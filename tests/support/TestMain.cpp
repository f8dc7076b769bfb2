#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Tests check behaviour, not chatter: only warnings and worse reach the console.
    sky::Log::SetMinLevel(sky::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
