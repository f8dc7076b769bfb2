#include "game/waves/Type11.h"

#include <algorithm>

#include "game/waves/InfoWave.h"

sky::Vec3 Type11::GridCell(int i) const {
    const int c = i % kColumns;
    const int r = i / kColumns;
    return {static_cast<float>(3 - c) * 0.7f * tyle, (3.2f - static_cast<float>(r)) * 0.7f * tyle + 0.8f / tyle, 0.0f};
}

void Type11::RunIMethorInGame() { BeginControll(); }

void Type11::BeginControll() {
    TIME = WaveTime();
    timespace = TIME + 4.0f;
    nhom3();
    const InfoWave* wave = Wave();
    HandOver(kDelay1, wave == nullptr || wave->bulletChase == 0);
}

void Type11::nhom3() {
    const GridEntry entry = Entry();
    const Bodies bodies = GroupBodies(0);
    sl = static_cast<int>(bodies.size());
    hazards.assign(static_cast<size_t>(std::max(sl, entry.slots)), BodyRef{});
    // The wave starts a second after its enemies are spawned, and in that second some may already
    // be shot down or hatched: the grid takes what group 0 holds then, cell by cell, so no enemy
    // is left waiting at its spawn place above the screen. Beyond the 35 cells the rows go on
    // downwards.
    for (int i = 0; i < sl; ++i) {
        const BodyRef& body = bodies[static_cast<size_t>(i)];
        hazards[static_cast<size_t>(i)] = body;
        const int r = (i % kGridCount) / kColumns;
        if (i == 0) {
            PlaceLocal(body, Scaled(entry.startX, 0.0f));
        } else {
            Place(body, Scaled(entry.startX, 0.6f * static_cast<float>(r)));
        }
    }
    for (int i = 0; i < sl; ++i) {
        const BodyRef& body = hazards[static_cast<size_t>(i)];
        if (entry.show) Show(body);
        FlyEased(body, GridCell(i), timespace, sky::Ease::InOutCubic, kColumnDelay * static_cast<float>(i % kColumns));
    }
}
