/*
 * Swoops two groups through the centre into the halves of one block. Only group 0's path and the
 * right-hand cells are worked out from constants; the rest is their point mirror through the
 * scaled centre.
 */
#include "game/waves/Type14.h"

void Type14::RunIMethorInGame() { BeginControll(); }

void Type14::BeginControll() {
    timeRun1 = kFlight;
    hazards1 = GroupBodies(0, kSlots);
    hazards2 = GroupBodies(1, static_cast<int>(hazards1.size()));
    for (const BodyRef& body : hazards1) Place(body, kStartLeft);
    for (const BodyRef& body : hazards2) Place(body, kStartRight);
    const sky::Vec3 centre = Scaled(trongtam);
    waypoints = Scaled(kWaypoints);
    waypointsDS = PointMirror(waypoints, centre);
    for (size_t c = 0; c < kColumns; ++c) {
        for (size_t k = 0; k < kPerColumn; ++k) {
            waypointRight[c][k] = Scaled(kWaypointRight4[k]) - Scaled(tinhtien) * static_cast<float>(c);
            // The mirror also turns the column upside down: (2.45, 2.8) becomes (-2.45, 0), so the
            // left columns fill from the bottom up.
            waypointLeft[c][k] = PointMirror(waypointRight[c][k], centre);
        }
    }
    Turn(hazards1, waypoints, waypointRight);
    Turn(hazards2, waypointsDS, waypointLeft);
    HandOver(kDelay1);
}

void Type14::Turn(const Bodies& bodies, const std::vector<sky::Vec3>& path, const std::array<Column, kColumns>& columns) {
    for (size_t c = 0; c < kColumns; ++c) {
        for (size_t k = 0; k < kPerColumn; ++k) {
            const size_t i = c * kPerColumn + k;
            if (i >= bodies.size()) return;
            Show(bodies[i]);
            // The delay depends on k alone, so the fifth body of every column leaves after 2 s.
            FlyPath(bodies[i], Ending(path, columns[c][k]), timeRun1, CatmullRom(), kCellStagger * static_cast<float>(k))
                .SetEase(sky::Ease::Linear);
        }
    }
}
