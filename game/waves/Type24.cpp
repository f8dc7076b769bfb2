/*
 * Sends six parked runs straight into their columns, pair by pair, with flights lengthened by the
 * wave time. The routine waits a fixed time between pairs, not for landings, so pairs overlap in
 * the air.
 */
#include "game/waves/Type24.h"

#include "game/combat/Done_DestroyByContact.h"
#include "game/waves/InfoWave.h"

void Type24::BeginControll() {
    TIME = WaveTime();
    time_move = TIME + kFlight;
    TakeRuns(RunsOf(6, 5));
    ParkRuns(kPark);
    if (gameObject()->activeInHierarchy()) StartRoutine("Tachnhom", Tachnhom());
    // A wave that dives or shoots at the fighter keeps its columns where they formed.
    const InfoWave* wave = Wave();
    const bool chasing = wave != nullptr && (wave->isfindPlayer || wave->bulletChase != 0);
    HandOver(kDelay1, !chasing);
}

sky::Routine Type24::Tachnhom() {
    for (const auto& pair : kPairs) {
        for (const Flight& flight : pair) Turn1(Run(flight.run), flight.x, flight.fromLeft);
        co_await sky::WaitSeconds(wait);
    }
}

void Type24::Turn1(const Bodies& run, float x, bool fromLeft) {
    begin = Scaled(fromLeft ? -kEntryX : kEntryX, kEntryY);
    for (size_t i = 0; i < run.size(); ++i) {
        const BodyRef& body = run[i];
        // A missing body is skipped but keeps its index, so its cell stays empty and the others do
        // not close up.
        if (body.get() == nullptr) continue;
        Place(body, begin);
        Show(body);
        Fly(body, Scaled(CellOf(x, static_cast<int>(i))), time_move);
    }
}
