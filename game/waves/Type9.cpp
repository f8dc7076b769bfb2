/*
 * Places the bodies of group 0 at random points outside their target area, then sends them all to
 * random points inside it with one common arrival value. A body's index picks its starting side.
 */
#include "game/waves/Type9.h"

#include "engine/core/Random.h"

namespace {
struct Band {
    float uMin, uMax;
    int vMin, vMax;  // inclusive
};
// Children 0-2 come from the left, 3-5 from above, the rest from the right.
constexpr Band kLeft{-4.5f, -3.5f, -1, 4};
constexpr Band kTop{-2.6f, 2.6f, 6, 8};
constexpr Band kRight{4.5f, 6.5f, -1, 4};
constexpr Band kTarget{-2.5f, 2.5f, -1, 3};

const Band& StartBand(int i) { return i < 3 ? kLeft : (i < 6 ? kTop : kRight); }
}  // namespace

void Type9::RunIMethorInGame() { BeginControll(); }

void Type9::BeginControll() {
    TIME = WaveTime();
    timesstart = TIME + 2.0f;
    const Bodies bodies = GroupBodies(0, kMaxBodies);
    g = static_cast<int>(bodies.size());
    sky::Rng& rng = sky::Random::Gameplay();
    auto draw = [&rng, this](const Band& band) {
        // The integer range leaves out its upper end, hence the added 1: kTop can give rows 6, 7
        // and 8.
        const float u = rng.Range(band.uMin, band.uMax);
        const int v = rng.Range(band.vMin, band.vMax + 1);
        return ScatterPoint(u, static_cast<float>(v));
    };
    for (int i = 0; i < g; ++i) {
        hazards[static_cast<size_t>(i)] = bodies[static_cast<size_t>(i)];
        Show(hazards[static_cast<size_t>(i)]);
        Place(hazards[static_cast<size_t>(i)], draw(StartBand(i)));
    }
    // A second pass, so every start point is drawn from the shared generator before the first
    // target; merging the loops would change the results for a given seed.
    for (int i = 0; i < g; ++i) Fly(hazards[static_cast<size_t>(i)], draw(kTarget), timesstart);
    HandOver(kDelay1);
}
