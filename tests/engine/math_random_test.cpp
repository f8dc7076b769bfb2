/*
 * Pins down the number rules that game code relies on: which ends a random range includes, how
 * seeded streams repeat, and how the angle, clamp and rounding helpers treat edge values. The Rng
 * tests use local generators, while the stream test reseeds the global Random.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace sky;

namespace {

TEST(Random, IntegerRangesExcludeTheUpperBoundAndFloatRangesReachBothEnds) {
    Rng rng(7);
    std::set<int> seen;
    // With 2000 draws over four values, missing one is practically impossible, so the set shows
    // both that 0 to 3 occur and that 4 does not.
    for (int i = 0; i < 2000; ++i) seen.insert(rng.Range(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(rng.Range(5, 5), 5) << "an empty range gives its lower bound";
    EXPECT_EQ(rng.Range(5, 2), 5);
    // Scripted values replace the next draws: 0 gives the lower end and 1 gives 2 + 1 * (3 - 2) =
    // 3.
    rng.ScriptValues({0.0f, 1.0f});
    EXPECT_EQ(rng.Range(2.0f, 3.0f), 2.0f);
    EXPECT_EQ(rng.Range(2.0f, 3.0f), 3.0f);
}

TEST(Random, StreamsAreReproducibleFromTheRunSeedAndIndependent) {
    Random::SetRunSeed(99);
    const int a = Random::Gameplay().Range(0, 1000000);
    Random::Visual().Range(0, 1000000);  // drawing visuals must not shift gameplay
    const int b = Random::Gameplay().Range(0, 1000000);
    // The replay leaves out the visual draw and must still give a and then b.
    Random::SetRunSeed(99);
    EXPECT_EQ(Random::Gameplay().Range(0, 1000000), a);
    EXPECT_EQ(Random::Gameplay().Range(0, 1000000), b);
}

TEST(Random, GuidsAreVersionFourInLowercaseGroups) {
    Rng rng(3);
    const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string g = rng.Guid();
        EXPECT_TRUE(std::regex_match(g, form)) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(Mathf, AngleAndClampHelpers) {
    struct Case {
        float got, want;
        const char* what;
    };
    // In float, 1 + 0.05f lies just under 1.05, so the product is about 104.99999 and truncates to
    // 104; in double it would be 105. PingPong runs up to 3 and back, so 4 gives 2.
    const Case cases[] = {
        {Mathf::DeltaAngle(350.0f, 10.0f), 20.0f, "delta across 0"},
        {Mathf::DeltaAngle(0.0f, 180.0f), 180.0f, "delta of a half turn is +180"},
        {Mathf::WrapAngle(-180.0f), 180.0f, "wrap lands in (-180, 180]"},
        {Mathf::Repeat(-1.0f, 3.0f), 2.0f, "repeat of a negative"},
        {Mathf::PingPong(4.0f, 3.0f), 2.0f, "ping-pong on the way back"},
        {Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f, "move towards"},
        {Mathf::Clamp(NAN, 0.0f, 1.0f), 0.0f, "NaN never passes a clamp"},
        {static_cast<float>(Mathf::RoundToInt(2.5f)), 2.0f, "half rounds to even"},
        {static_cast<float>(Mathf::TruncToInt(-1.7f)), -1.0f, "truncation goes toward zero"},
        {static_cast<float>(static_cast<int>(100 * (1 + 0.05f))), 104.0f, "single precision is kept"},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.got, c.want) << c.what;
}

TEST(Mathf, DirectionsUseZeroUpCounterClockwise) {
    EXPECT_EQ(Vec2::FromUpAngle(0.0f), Vec2(0, 1));
    EXPECT_EQ(Vec2::FromUpAngle(90.0f), Vec2(-1, 0));
    EXPECT_EQ(Vec2::FromUpAngle(180.0f), Vec2(0, -1));
    EXPECT_EQ(Vec2(0.0f, 0.0f).Normalized(), Vec2::Zero()) << "normalising a zero vector gives zero, not NaN";
    // Angles are read back in the 0 to 360 form, so this is 270 and not -90.
    EXPECT_NEAR(Quat::Euler(0, 0, 270).EulerAngles().z, 270.0f, 1e-3f);
    EXPECT_EQ(Quat::Euler(0, 0, 90) * Vec3(1, 0, 0), Vec3(0, 1, 0));
}

}  // namespace
