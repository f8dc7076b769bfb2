/*
 * Flies three lists down zigzags and then up into rows. BeginControll builds the paths and fills
 * the lists first, since Turn1, Move and Moveup all read them. Move and Moveup queue their flights
 * in the same call, so only the delays keep the climb behind the descent.
 */
#include "game/waves/Type13.h"

void Type13::RunIMethorInGame() { BeginControll(); }

void Type13::BeginControll() {
    TIME = WaveTime();
    timespace = TIME + kExtraFlight;
    for (size_t l = 0; l < kLists; ++l) {
        // List 2 is shifted by 4, which takes the columns at -2.5 and -1.5 to 1.5 and 2.5, the
        // same x as its kStartX.
        const sky::Vec3 shift = Scaled(number) * static_cast<float>(l);
        waypoints[l][0] = Shifted(Scaled(kWaypoints1), shift);
        waypoints[l][1] = Shifted(Scaled(kWaypoints2), shift);
    }
    // Every list takes as many bodies as group 0 has.
    const Bodies first = GroupBodies(0, kMaxPerList);
    for (int l = 0; l < kLists; ++l) {
        listEnemy[static_cast<size_t>(l)] = l == 0 ? first : GroupBodies(l, static_cast<int>(first.size()));
    }
    Turn1();
    for (int l = 0; l < kLists; ++l) Move(l);
    Moveup();
    HandOver(kDelay1);
}

void Type13::Turn1() {
    for (size_t l = 0; l < kLists; ++l) {
        for (size_t i = 0; i < listEnemy[l].size(); ++i) Place(listEnemy[l][i], Scaled(kStartX[l][i % 2], kStartY));
    }
}

void Type13::Move(int list) {
    const Bodies& bodies = listEnemy[static_cast<size_t>(list)];
    for (size_t i = 0; i < bodies.size(); ++i) {
        Show(bodies[i]);
        FlyPath(bodies[i], waypoints[static_cast<size_t>(list)][i % 2], timespace, CatmullRom(),
                heso * static_cast<float>(i))
            .SetEase(sky::Ease::Linear);
    }
}

void Type13::Moveup() {
    for (const Bodies& bodies : listEnemy) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            // Body i's zigzag ends at heso * i + timespace, so the climb starts 0.75 s later.
            const float delay = heso * static_cast<float>(i) + timespace + 5.0f * heso;
            FlyY(bodies[i], RowOf(static_cast<int>(i)) * tyle, timespace / 4.0f, delay).SetEase(sky::Ease::Linear);
        }
    }
}
