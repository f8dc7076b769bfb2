/*
 * Shared steps for builds that fill a picture run by run: TakeRuns splits the group's bodies,
 * ParkRuns sets them waiting, and FlyIntoCells or FlyX sends them off. TakeRuns has to come first,
 * since the other steps work on the runs it stores.
 */
#include "game/waves/ColumnBuild.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Transform.h"
#include "game/combat/Done_DestroyByContact.h"

std::vector<int> RunsOf(int count, int size) { return std::vector<int>(static_cast<size_t>(std::max(0, count)), size); }

const LV1_W1_ALL::Bodies& ColumnBuild::Run(int r) const {
    static const Bodies kNone;
    return r >= 0 && r < static_cast<int>(m_runs.size()) ? m_runs[static_cast<size_t>(r)] : kNone;
}

void ColumnBuild::TakeRuns(const std::vector<int>& sizes) {
    // Three runs of 4 ask the group for 12 bodies.
    const int wanted = std::accumulate(sizes.begin(), sizes.end(), 0);
    m_runs = Split(GroupBodies(0, wanted), sizes);
}

void ColumnBuild::ParkRuns(sky::Vec3 at) const {
    for (const Bodies& run : m_runs) {
        for (const BodyRef& body : run) Place(body, at);
    }
}

void ColumnBuild::FlyIntoCells(const Bodies& run, const PathOf& pathOf, float seconds, float stagger, sky::Ease ease) {
    for (size_t i = 0; i < run.size(); ++i) {
        const BodyRef& body = run[i];
        // A skipped body keeps its place in the stagger: at 0.1 s, body 3 still leaves after 0.3
        // s.
        if (body.get() == nullptr) continue;
        std::vector<sky::Vec3> path = Scaled(pathOf(static_cast<int>(i)));
        if (path.empty()) continue;
        // Placed before it is shown, so the body does not appear at its parking spot.
        Place(body, path.front());
        Show(body);
        FlyPath(body, std::move(path), seconds, CatmullRom(), stagger * static_cast<float>(i)).SetEase(ease);
    }
}

sky::Tween ColumnBuild::FlyX(const BodyRef& body, float x, float seconds, float delay) {
    Done_DestroyByContact* b = body.get();
    if (b == nullptr) return {};
    return Track(sky::Tweens::MoveX(b->transform(), x, seconds).SetDelay(delay));
}
