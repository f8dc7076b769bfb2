#pragma once

#include <functional>
#include <vector>

#include "game/waves/LV1_W1_ALL.h"

// The column and row builds: the children of group 0 are split by child index into runs, parked
// out of sight, and a timed routine flies one run after another into one column or one row of
// the picture. Each build gives its runs and its flights; a wave with fewer bodies than the
// picture fills the first runs and flies what it has.
class ColumnBuild : public LV1_W1_ALL {
public:
    void RunIMethorInGame() override { BeginControll(); }

    // The runs of the last start, in the order they were taken from group 0.
    const std::vector<Bodies>& Runs() const { return m_runs; }
    // The wave's extra flight time, taken at the start.
    float FlightTime() const { return TIME; }

protected:
    virtual void BeginControll() = 0;

    // Run r of this start; empty past the runs there are.
    const Bodies& Run(int r) const;
    // Takes the children of group 0, in child order, into runs of these sizes.
    void TakeRuns(const std::vector<int>& sizes);
    // Every body of every run waits at `at` (as given, not scaled).
    void ParkRuns(sky::Vec3 at) const;

    // Path i of a run, before the screen factor; its last point is body i's cell.
    using PathOf = std::function<std::vector<sky::Vec3>(int i)>;
    // Each body still in play is put on its path's first point and follows the path, Catmull-Rom,
    // into its cell, leaving `stagger` * i seconds after the call.
    void FlyIntoCells(const Bodies& run, const PathOf& pathOf, float seconds, float stagger, sky::Ease ease);
    sky::Tween FlyX(const BodyRef& body, float x, float seconds, float delay = 0.0f);

    float TIME = 0.0f;

private:
    std::vector<Bodies> m_runs;
};

// Run sizes: `count` runs of `size`.
std::vector<int> RunsOf(int count, int size);
