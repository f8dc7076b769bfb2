/*
 * Fetches two groups and launches both in the same call, each on its own line and into its own
 * cells.
 */
#include "game/waves/Type41.h"

void Type41::RunIMethorInGame() { BeginControll(); }

void Type41::BeginControll() {
    enemyGroup1 = GroupBodies(0, kGroup1);
    enemyGroup2 = GroupBodies(1, kGroup2);
    Instiate_Enemy();
    HandOver(kDelay1);
}

void Type41::Instiate_Enemy() {
    TimeRun = static_cast<int>(kFlight);
    // This line is flown with straight legs, the second one as a Catmull-Rom curve.
    FlyStaged(enemyGroup1, {.path = {kLine1.begin(), kLine1.end()},
                            .cells = Scaled(kViri1),
                            .pathSeconds = static_cast<float>(TimeRun),
                            .stagger = kStagger,
                            .settleSeconds = kSettle,
                            .options = Straight(),
                            .show = false,
                            .start = Scaled(kLine1.front())});
    TimeRun2 = static_cast<int>(kFlight);
    // The last of eighteen bodies leaves after 17 * 0.15 = 2.55 s and settles at 2.55 + 5 + 0.3 =
    // 7.85 s, inside the 10 s given to HandOver.
    FlyStaged(enemyGroup2, {.path = {kLine2.begin(), kLine2.end()},
                            .cells = Scaled(kViri2),
                            .pathSeconds = static_cast<float>(TimeRun2),
                            .stagger = kStagger,
                            .settleSeconds = kSettle,
                            .options = CatmullRom(1),
                            .show = false,
                            .start = Scaled(kLine2.front())});
}
