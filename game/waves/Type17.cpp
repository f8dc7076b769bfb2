/*
 * Bursts three groups one after another from a single point into columns. The cells and the body
 * table must be filled before Instiate_Enemy starts, because each pass reads both.
 */
#include "game/waves/Type17.h"

void Type17::RunIMethorInGame() { BeginControll(); }

void Type17::BeginControll() {
    SetUp();
    TIME = WaveTime();
    timeRun1 = TIME + 2.0f;
    const float column = InnerColumn();
    for (size_t i = 0; i < kPerGroup; ++i) {
        const float side = i < kRows.size() ? -1.0f : 1.0f;
        vitri[i] = Scaled(side * column, kRows[i % kRows.size()]);
        for (int k = 0; k < kPasses; ++k) {
            // With an inner column of 0.7, k = 0, 1 and 2 give 0.7, 1.4 and 2.1 to either side.
            toado[i][static_cast<size_t>(k)] = {vitri[i].x * static_cast<float>(k + 1), vitri[i].y, 0.0f};
        }
    }
    if (gameObject()->activeInHierarchy()) StartRoutine("Instiate_Enemy", Instiate_Enemy());
    HandOver(kDelay1);
}

void Type17::SetUp() { Set_IDLE(); }

void Type17::Set_IDLE() {
    // Clearing the table keeps bodies of an earlier run out of slots that a smaller group leaves
    // unfilled.
    enemy1 = {};
    for (int g = 0; g < kPasses; ++g) {
        const Bodies bodies = GroupBodies(g, kPerGroup);
        for (size_t i = 0; i < bodies.size(); ++i) {
            Place(bodies[i], kPark);
            enemy1[i][static_cast<size_t>(g)] = bodies[i];
        }
    }
}

sky::Routine Type17::Instiate_Enemy() {
    for (int r = 0; r < kPasses; ++r) {
        if (r == 0) AdjustOuterPass(toado);
        // Pass 0 takes column index 2, the outermost, so later passes stop short of the bodies
        // already out.
        const size_t column = static_cast<size_t>(kPasses - 1 - r);
        for (size_t i = 0; i < kPerGroup; ++i) {
            const BodyRef& body = enemy1[i][static_cast<size_t>(r)];
            if (ShowAgain()) Show(body);
            Place(body, Scaled(kBurst));
            Fly(body, toado[i][column], timeRun1);
        }
        co_await sky::WaitSeconds(kPassGap);
    }
}
