/*
 * Sends one group along a shared inward spiral and then out to a grid. The path holds the entry
 * point, three rings of six corners and the centre, 20 points in all. Each body gets both flights
 * at once, and StepDelay times the second against the end of the first.
 */
#include "game/waves/Type18.h"

sky::Vec3 Type18::CellOf(int j) {
    const float c = static_cast<float>(j / kRowsPerColumn);
    const float r = static_cast<float>(j % kRowsPerColumn);
    // Body 8 is in column 1, row 2, so its cell is (-1.2, 0.4).
    return {(c - 3.0f) * 0.8f + 0.4f, (r - 3.0f) * 0.8f + 1.2f, 0.0f};
}

float Type18::StepDelay(int j, float run) {
    const float c = static_cast<float>(j / kRowsPerColumn);
    const float r = static_cast<float>(j % kRowsPerColumn);
    // Body j's path ends at kStagger * j + run. Body 5 (column 0, row 5) steps out 0.45 s before
    // that, body 0 0.3 s after it.
    return kStagger * static_cast<float>(j) + run + kStagger * c - kStagger * r + 0.3f;
}

void Type18::RunIMethorInGame() { BeginControll(); }

void Type18::BeginControll() {
    TIME = WaveTime();
    timeRun = TIME + kExtraFlight;
    // Tall screens lift the low corners of the hexagon and the entry point.
    waypoints.clear();
    for (const sky::Vec3& p : kHexagon) {
        sky::Vec3 scaled = Scaled(p);
        FixPosYForIpad(p.y, scaled, kId);
        waypoints.push_back(scaled);
    }
    sky::Vec3 entry = Scaled(kEntry);
    FixPosYForIpad(kEntry.y, entry, kId);
    waypoints_total = {entry};
    for (float size : kHexagonSizes) {
        // The rings are sized from the adjusted corners, so any lift shrinks with the ring.
        for (const sky::Vec3& p : waypoints) waypoints_total.push_back(p * size);
    }
    waypoints_total.push_back({});
    hazards = GroupBodies(0, kSlots);
    for (size_t j = 0; j < hazards.size(); ++j) {
        const BodyRef& body = hazards[j];
        Place(body, waypoints_total.front());
        FlyPath(body, waypoints_total, timeRun, Straight(), kStagger * static_cast<float>(j)).SetEase(sky::Ease::Linear);
        // Created after the path: where the two overlap, this step is what the body follows.
        Fly(body, Scaled(CellOf(static_cast<int>(j))), kStep, StepDelay(static_cast<int>(j), timeRun));
    }
    HandOver(kDelay1);
}
