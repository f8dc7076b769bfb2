/*
 * Builds six columns in three stages: the outer pair, the middle pair, then a drop into the inner
 * pair. BeginControll prepares every path, cell list and group before launching the first stage.
 * Turn2 and Turn3 are routines chained by waits, and they read those members later.
 */
#include "game/waves/Type19.h"

void Type19::RunIMethorInGame() { BeginControll(); }

Type19::Column Type19::ColumnOf(float x, bool up) const {
    Column cells;
    for (int k = 0; k < kPerColumn; ++k) cells.push_back(Scaled(up ? UpCell(x, k) : DownCell(x, k)));
    return cells;
}

void Type19::BeginControll() {
    time_turn1 = 3.0f;
    waypoint1_left = Scaled(kWaypoint1Left);
    waypoint2_left = Scaled(kWaypoint2Left);
    // The loop's low turn stays clear of the fighter's edge on tall screens.
    FixPosYForIpad(-2.4f, waypoint2_left[5], 0);
    // Mirroring comes after the height adjustment, so the right-hand loop gets the same low turn.
    waypoint1_right = MirrorX(waypoint1_left);
    waypoint2_right = MirrorX(waypoint2_left);
    left3 = ColumnOf(-2.4f, false);
    left2 = ColumnOf(-1.6f, false);
    left1 = ColumnOf(-0.8f, true);
    right1 = ColumnOf(0.8f, true);
    right2 = ColumnOf(1.6f, false);
    right3 = ColumnOf(2.4f, false);
    for (int g = 0; g < kGroupCount; ++g) {
        m_groups[static_cast<size_t>(g)] = GroupBodies(g, g == 4 ? kDropCount : kPerColumn);
    }
    Set_IDLE();
    Turn1(0, left3, waypoint1_left);
    Turn1(1, right3, waypoint1_right);
    if (gameObject()->activeInHierarchy()) StartRoutine("Turn2", Turn2());
    HandOver(kDelay1);
}

void Type19::Set_IDLE() {
    // Groups 0 and 1 fly at once and are not parked. The later groups are fetched without the cap
    // used for m_groups.
    for (int g = 2; g < kGroupCount; ++g) Park(GroupBodies(g));
}

void Type19::Turn1(int group, const Column& cells, const std::vector<sky::Vec3>& path) {
    FlyStaged(m_groups[static_cast<size_t>(group)],
              {.path = path, .cells = cells, .pathSeconds = kFlight, .stagger = kStagger, .settleSeconds = kSettle});
}

sky::Routine Type19::Turn2() {
    co_await sky::WaitSeconds(time_turn1 + kSecondPairAfter);
    Turn1(2, left2, waypoint2_left);
    Turn1(3, right2, waypoint2_right);
    // Started from here, so kDropAfter counts from the launch of the second pair.
    StartRoutine("Turn3", Turn3());
}

sky::Routine Type19::Turn3() {
    co_await sky::WaitSeconds(kDropAfter);
    const Bodies& drop = m_groups[4];
    for (size_t k = 0; k < drop.size(); ++k) {
        // The first half starts right of centre and crosses to the left, the second the other way.
        const float side = k < kPerColumn ? 1.0f : -1.0f;
        // m starts again at 0 for the second half, so both halves leave in step, one body from
        // each side.
        const size_t m = k % kPerColumn;
        const float delay = kStagger * static_cast<float>(m);
        const BodyRef& body = drop[k];
        Show(body);
        Place(body, Scaled(kDropStart.x * side, kDropStart.y));
        Fly(body, Scaled(kDropCross.x * side, kDropCross.y), kSettle, delay);
        // The added kSettle is the length of the first leg, so this leg begins as that one ends.
        // The first half finishes in right1, the second in left1.
        Fly(body, (k < kPerColumn ? right1 : left1)[m], kSettle, delay + kSettle);
    }
}
