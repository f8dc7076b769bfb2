/*
 * Computes the start points and row heights once, parks the four groups, then lets a timed routine
 * send them into the block pair by pair. Points and bodies must be ready before that routine
 * starts, since a turn only reads them. The hand over is timed separately and does not wait for
 * the flights.
 */
#include "game/waves/Type20.h"

void Type20::RunIMethorInGame() { BeginControll(); }

void Type20::BeginControll() {
    TIME = WaveTime();
    // The last pair leaves after 3 x 1.5 = 4.5 s and flies this long, so a longer wave time eats
    // into the 7 s before the hand over.
    time_move = TIME + kExtraFlight;
    SetVector();
    Set_IDLE();
    if (gameObject()->activeInHierarchy()) StartRoutine("run", run(time_wait));
    HandOver(kDelay1);
}

void Type20::SetVector() {
    const sky::Vec3 centre = Scaled(mid);
    for (size_t k = 0; k < kHalf; ++k) {
        idle_left[k] = Scaled(kIdleLeft[k]);
        idle_right[k] = PointMirror(idle_left[k], centre);
        y[k] = RowOf(static_cast<int>(k)) * tyle;
    }
}

void Type20::Set_IDLE() {
    for (size_t g = 0; g < kGroups; ++g) {
        m_groups[g] = GroupBodies(static_cast<int>(g), 2 * kHalf);
        Park(m_groups[g]);
    }
}

sky::Routine Type20::run(float time) {
    for (size_t g = 0; g < kGroups; ++g) {
        if (g > 0) co_await sky::WaitSeconds(time);
        Turn(static_cast<int>(g), kColumns[g] * tyle);
    }
}

void Type20::Turn(int group, float hoanhdotrai) {
    const Bodies& bodies = m_groups[static_cast<size_t>(group)];
    const sky::Vec3 centre = Scaled(mid);
    for (size_t i = 0; i < bodies.size(); ++i) {
        // The left half crosses to the right of the block, the right half to the left.
        const bool left = i < kHalf;
        const size_t k = i % kHalf;
        const sky::Vec3 start = left ? idle_left[k] : idle_right[k];
        const sky::Vec3 cell{left ? -hoanhdotrai : hoanhdotrai, y[k], 0.0f};
        Show(bodies[i]);
        Place(bodies[i], start);
        FlyPath(bodies[i], {start, centre, cell}, time_move, CatmullRom()).SetEase(sky::Ease::Linear);
    }
}
