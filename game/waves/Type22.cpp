/*
 * Prepares one path per column, parks up to five bodies for each and launches the columns at fixed
 * intervals. The paths are scaled first and one point is then adjusted, both before the routine
 * reads them.
 */
#include "game/waves/Type22.h"

#include "game/waves/FormationPaths.h"

void Type22::RunIMethorInGame() { BeginControll(); }

void Type22::BeginControll() {
    time_move = kFlight;
    way = {Scaled(FormationPaths::kLongDiveLoop), Scaled(kWay2), Scaled(kWay3), Scaled(FormationPaths::kDiveLoop),
           Scaled(kWay5)};
    // The loop's low turn stays clear of the fighter's edge on tall screens.
    FixPosYForIpad(-2.4f, way[1][5], 0);
    SetIDLE();
    if (gameObject()->activeInHierarchy()) StartRoutine("Total", Total());
    HandOver(kDelay1);
}

void Type22::SetIDLE() {
    for (int g = 0; g < kColumns; ++g) {
        m_groups[static_cast<size_t>(g)] = GroupBodies(g, kPerColumn);
        Park(m_groups[static_cast<size_t>(g)]);
    }
}

sky::Routine Type22::Total() {
    for (int g = 0; g < kColumns; ++g) {
        // The first column leaves at once, so the five start at 0, 2, 4, 6 and 8 s.
        if (g > 0) co_await sky::WaitSeconds(kColumnGap);
        Turn1(g, way[static_cast<size_t>(g)], ColumnOf(g) * tyle);
    }
}

void Type22::Turn1(int group, const std::vector<sky::Vec3>& path, float hoanhdo) {
    std::vector<sky::Vec3> cells;
    // Body k ends k steps below 4.0, so the fifth sits at 0.8; only x carries the screen factor.
    for (int k = 0; k < kPerColumn; ++k) cells.push_back({hoanhdo, RowOf(k), 0.0f});
    FlyStaged(m_groups[static_cast<size_t>(group)], {.path = path, .cells = cells, .pathSeconds = time_move,
                                                     .stagger = kStagger, .settleSeconds = kSettle, .show = false});
}
