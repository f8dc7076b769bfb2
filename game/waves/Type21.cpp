/*
 * Derives six flight paths from two base loops, parks the bodies, then sends four side columns off
 * together and the centre group later. Paths and groups are stored by the set-up steps and read by
 * the routine, so both steps must come before it starts. The hand over runs on its own clock and
 * does not wait for the last landing.
 */
#include "game/waves/Type21.h"

#include "game/waves/FormationPaths.h"

void Type21::RunIMethorInGame() { BeginControll(); }

void Type21::BeginControll() {
    time_move = kFlight;
    Setline();
    Set_IDLE();
    if (gameObject()->activeInHierarchy()) StartRoutine("Total", Total());
    HandOver(kDelay1);
}

void Type21::Setline() {
    waypoint1_left = Scaled(FormationPaths::kDiveLoop);
    waypoint3_left = Scaled(FormationPaths::kLongDiveLoop);
    const sky::Vec3 shift{kColumnShift * tyle, 0.0f, 0.0f};
    // The mirrored path has to exist before its shifted copy is made. The shift matches the gap
    // between columns, -2.4 + 0.8 = -1.6, and its sign flips on the right so that both sides move
    // inwards.
    waypoint1_right = MirrorX(waypoint1_left);
    waypoint2_left = Shifted(waypoint1_left, shift);
    waypoint2_right = Shifted(waypoint1_right, shift * -1.0f);
    waypoint3_right = MirrorX(waypoint3_left);
}

void Type21::Set_IDLE() {
    for (int g = 0; g < kGroupCount; ++g) {
        // Every body waits out of sight, the centre group's extra ones for the whole wave.
        Park(GroupBodies(g));
        m_groups[static_cast<size_t>(g)] = GroupBodies(g, g == 4 ? 2 * kCentreHalf : INT_MAX);
    }
}

sky::Routine Type21::Total() {
    Turn1(m_groups[0], waypoint1_left, -2.4f * tyle);
    Turn1(m_groups[1], waypoint2_left, -1.6f * tyle);
    Turn1(m_groups[2], waypoint1_right, 2.4f * tyle);
    Turn1(m_groups[3], waypoint2_right, 1.6f * tyle);
    co_await sky::WaitSeconds(kCentreAfter);
    Turn2(m_groups[4], waypoint3_left, waypoint3_right, kCentreRight, kCentreLeft);
}

void Type21::Turn1(const Bodies& bodies, const std::vector<sky::Vec3>& way, float hoanhdo) {
    std::vector<sky::Vec3> cells;
    for (size_t k = 0; k < bodies.size(); ++k) cells.push_back({hoanhdo, RowOf(static_cast<int>(k)), 0.0f});
    FlyStaged(bodies, {.path = way, .cells = cells, .pathSeconds = time_move, .stagger = kStagger,
                       .settleSeconds = kSettleSides});
}

void Type21::Turn2(const Bodies& bodies, const std::vector<sky::Vec3>& way1, const std::vector<sky::Vec3>& way2,
                   float x1, float x2) {
    // Bodies 0 to 4 take the first way and column, 5 to 9 the second; each half counts its rows
    // from 4.0 again.
    const std::vector<Bodies> halves = Split(bodies, {kCentreHalf, kCentreHalf});
    const std::vector<sky::Vec3> ways[] = {way1, way2};
    const float columns[] = {x1, x2};
    for (size_t h = 0; h < halves.size(); ++h) {
        std::vector<sky::Vec3> cells;
        for (int k = 0; k < kCentreHalf; ++k) cells.push_back({columns[h], RowOf(k), 0.0f});
        FlyStaged(halves[h], {.path = ways[h], .cells = cells, .pathSeconds = time_move, .stagger = kStagger,
                              .settleSeconds = kSettleCentre});
    }
}
