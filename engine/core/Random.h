#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace sky {

// A small, fast, seedable generator (xoshiro128**). Integer ranges exclude the upper bound; float
// ranges include both ends.
class Rng {
public:
    explicit Rng(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed);
    uint32_t NextU32();
    uint64_t NextU64() { return (static_cast<uint64_t>(NextU32()) << 32) | NextU32(); }

    int Range(int a, int b);            // [a, b); a when b <= a
    float Range(float a, float b);      // [a, b], both ends reachable
    float Value();                      // [0, 1] inclusive
    bool CoinToss() { return (NextU32() & 1u) != 0; }
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    std::string Guid();                 // v4, lowercase 8-4-4-4-12
    // Sixteen random bytes as a v4 GUID (the version and variant bits are set here).
    static std::string FormatGuid(uint32_t words[4]);

    template <class T>
    void Shuffle(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
            int j = Range(0, i + 1);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }

    // Tests can force the next values of Value() (and of float Range through it).
    void ScriptValues(std::vector<float> values) { m_scripted = std::move(values); m_scriptPos = 0; }

private:
    uint32_t m_s[4] = {1, 2, 3, 4};
    std::vector<float> m_scripted;
    size_t m_scriptPos = 0;
};

// The three streams of a run, all seeded from one run seed: gameplay (anything that changes game
// state), visual (particles, shake, blinkers) and service (SDK stand-ins, identifiers).
class Random {
public:
    static void SetRunSeed(uint64_t seed);
    static uint64_t RunSeed();
    static Rng& Gameplay();
    static Rng& Visual();
    static Rng& Service();
    // A fresh generator asked for by game code is seeded from the gameplay stream.
    static Rng Fresh();

    // Shorthands on the gameplay stream.
    static int Range(int a, int b) { return Gameplay().Range(a, b); }
    static float Range(float a, float b) { return Gameplay().Range(a, b); }
    static float Value() { return Gameplay().Value(); }
};

}  // namespace sky
