/*
 * Chooses between a boss entrance and a basic line-up by the size of group 0. In both cases CellOf
 * gives the target, but only a boss gets a completion callback, which finds its body again through
 * BOSS_DONE.
 */
#include "game/waves/Type30.h"

#include "game/combat/Done_DestroyByContact.h"

sky::Vec3 Type30::CellOf(int j, int n) const {
    if (n < 3) return {CentredRow(j, n, 2.0f * tyle), tungdo, 0.0f};
    if (j < 2) return Scaled(j == 0 ? -1.0f : 1.0f, tungdo);
    // Centres the n - 2 remaining bodies: with n = 5 they stand at x -2, 0 and 2.
    return Scaled(2.0f * (static_cast<float>(j - 2) - static_cast<float>(n - 3) * 0.5f), tungdo + 1.0f);
}

void Type30::RunIMethorInGame() { Controll(); }

void Type30::Controll() {
    TIME = WaveTime();
    const Bodies bodies = GroupBodies(0);
    const int n = static_cast<int>(bodies.size());
    BOSS_DONE = {};
    if (n < 3) {
        const Bodies spawned = SpawnedBodies(0);
        // Here n is below 3, which keeps j inside the two slots of BOSS_DONE.
        for (int j = 0; j < n && j < static_cast<int>(spawned.size()); ++j) {
            BOSS_DONE[static_cast<size_t>(j)] = spawned[static_cast<size_t>(j)];
            // Each boss starts its fight when its own flight ends, once.
            Fly(spawned[static_cast<size_t>(j)], CellOf(j, n), TIME + 1.0f).OnComplete([this, j] { Complete(j); });
        }
    } else {
        for (int j = 0; j < n; ++j) Fly(bodies[static_cast<size_t>(j)], CellOf(j, n), TIME + 1.0f);
    }
    HandOver(kDelay1);
}

void Type30::Complete(int slot) {
    BodyRef& boss = BOSS_DONE[static_cast<size_t>(slot)];
    // The reference may have gone null during the flight.
    if (Done_DestroyByContact* body = boss.get()) body->RunMethorBoss();
    boss = {};
}
