/*
 * Draws seeded pseudo-random numbers and keeps the three shared generators that one run seed
 * drives. A 64-bit seed is stretched into four 32-bit state words, and apart from scripted floats
 * every draw comes down to NextU32 stepping them. An extra draw on a stream therefore shifts all
 * the values that follow on it.
 */
#include "engine/core/Random.h"

#include <cstdio>

namespace sky {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

inline uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

struct Streams {
    // Must stay the first member: members are initialised in declaration order and the generators
    // below read it. Seed 1 gives them 4, 5 and 6, seed 2 gives 7, 8 and 9.
    uint64_t seed = 20261226;
    Rng gameplay{seed * 3 + 1};
    Rng visual{seed * 3 + 2};
    Rng service{seed * 3 + 3};
};

Streams& S() {
    static Streams s;
    return s;
}

}  // namespace

void Rng::Seed(uint64_t seed) {
    uint64_t x = seed;
    for (auto& s : m_s) s = static_cast<uint32_t>(SplitMix(x) >> 16);
    // An all-zero state could never leave zero, as NextU32 only xors, shifts and rotates it.
    if ((m_s[0] | m_s[1] | m_s[2] | m_s[3]) == 0) m_s[0] = 1;
    m_scripted.clear();
    m_scriptPos = 0;
}

uint32_t Rng::NextU32() {
    uint32_t result = Rotl(m_s[1] * 5, 7) * 9;
    uint32_t t = m_s[1] << 9;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = Rotl(m_s[3], 11);
    return result;
}

int Rng::Range(int a, int b) {
    if (b <= a) return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    // Lemire's unbiased bounded draw.
    uint64_t m = static_cast<uint64_t>(NextU32()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        // For a span of 6 the threshold is (2^32 - 6) % 6 = 4. A draw of 0x80000000 gives m = 3 *
        // 2^32, whose low half 0 is under 4, so it is redrawn; 0x80000001 leaves a low half of 6
        // and yields 3.
        uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<uint64_t>(NextU32()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return a + static_cast<int>(m >> 32);
}

float Rng::Value() {
    if (m_scriptPos < m_scripted.size()) return m_scripted[m_scriptPos++];
    // 24 bits over [0, 2^24] inclusive, so both 0 and 1 are reachable.
    uint32_t v = NextU32() % (16777216u + 1u);
    return static_cast<float>(v) / 16777216.0f;
}

float Rng::Range(float a, float b) { return a + (b - a) * Value(); }

Vec2 Rng::InsideUnitCircle() {
    for (;;) {
        // A rejected point has still used up its draws, or its scripted values.
        Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.SqrLength() <= 1.0f) return p;
    }
}

Vec3 Rng::InsideUnitSphere() {
    for (;;) {
        Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.SqrLength() <= 1.0f) return p;
    }
}

std::string Rng::Guid() {
    uint32_t words[4] = {NextU32(), NextU32(), NextU32(), NextU32()};
    return FormatGuid(words);
}

std::string Rng::FormatGuid(uint32_t words[4]) {
    uint8_t b[16];
    for (int i = 0; i < 16; i += 4) {
        // Low byte first: 0x04030201 prints as 01020304.
        uint32_t v = words[i / 4];
        b[i] = static_cast<uint8_t>(v);
        b[i + 1] = static_cast<uint8_t>(v >> 8);
        b[i + 2] = static_cast<uint8_t>(v >> 16);
        b[i + 3] = static_cast<uint8_t>(v >> 24);
    }
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
    char out[37];
    std::snprintf(out, sizeof out,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                  b[15]);
    return out;
}

void Random::SetRunSeed(uint64_t seed) {
    Streams& s = S();
    s.seed = seed;
    // Reseeding in place keeps references to the streams valid, and drops their scripted values.
    s.gameplay.Seed(seed * 3 + 1);
    s.visual.Seed(seed * 3 + 2);
    s.service.Seed(seed * 3 + 3);
}

uint64_t Random::RunSeed() { return S().seed; }
Rng& Random::Gameplay() { return S().gameplay; }
Rng& Random::Visual() { return S().visual; }
Rng& Random::Service() { return S().service; }
Rng Random::Fresh() { return Rng(Gameplay().NextU64()); }

}  // namespace sky
