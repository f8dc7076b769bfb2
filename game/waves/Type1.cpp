/*
 * Starts one routine for each flight at once; their own delays set the order, with group 3 first
 * at 0 seconds.
 */
#include "game/waves/Type1.h"

#include <algorithm>

#include "game/waves/InfoWave.h"

// The sign s mirrors the row, so groups from opposite sides fill their cells in opposite order.
float Type1::CellX(int i, int k, int s) { return CentredRow(i, k, 0.7f) * static_cast<float>(s); }

void Type1::RunIMethorInGame() { BeginControll(); }

void Type1::BeginControll() {
    for (size_t k = 0; k < kFlights.size(); ++k) gr[k] = StartRoutine("Group1DONE", Group1DONE(kFlights[k]));
    const InfoWave* wave = Wave();
    HandOver(kDelay1, wave == nullptr || wave->bulletChase == 0);
}

sky::Routine Type1::Group1DONE(GroupFlight flight) {
    const Bodies bodies = SpawnedBodies(flight.noOfGroup);
    // The smaller count keeps the indexing below within bodies.
    const int k = std::min(SpawnedCount(flight.noOfGroup), static_cast<int>(bodies.size()));
    const float s = static_cast<float>(flight.traiphai);
    for (int i = 0; i < k; ++i) Place(bodies[static_cast<size_t>(i)], Scaled(kEntryX * s, kEntryY));
    co_await sky::WaitSeconds(flight.delay);
    for (int i = 0; i < k; ++i) {
        const BodyRef& body = bodies[static_cast<size_t>(i)];
        // The group's delay counts here as well as in the wait above: body 2 of group 1 gets 1
        // second of waiting, then 0.3 + 1.
        FlyPath(body,
                {Scaled(kEntryX * s, kEntryY), Scaled(2.5f * s, kEntryY), Scaled(2.4f * s, flight.y),
                 Scaled(CellX(i, k, flight.traiphai), flight.y)},
                flight.timerun, Straight(), kBodyStagger * static_cast<float>(i) + static_cast<float>(flight.delay));
        Show(body);
    }
}
