#pragma once

#include <vector>

#include "game/waves/ColumnBuild.h"

// Formation 23: seven runs of five curve in from the left edge one after another, each into one
// column of a 7 x 5 block; the runs alternate between arching up to fill their column from the
// bottom and arching down to fill it from the top.
class Type23 : public ColumnBuild {
public:
    // One column flight. `up`: the run starts high on the left edge, arcs upwards and fills its
    // column from the bottom; else it starts low, arcs downwards and fills it from the top. `lift`
    // raises every height of the column, `firstOffset` only those of its first body.
    struct Column {
        float x;
        bool up;
        float lift = 0.0f;
        float firstOffset = 0.0f;
    };
    struct Plan {
        std::vector<int> runs;
        sky::Vec3 park;
        // Seconds between parking and the first flight.
        float leadWait;
        // Column r takes run r.
        std::vector<Column> columns;
        float delay1;
    };

    static constexpr float kFlight = 2.0f;
    static constexpr float kBetweenRuns = 0.2f;
    static constexpr float kStagger = 0.08f;
    static constexpr float kRowStep = 0.8f;
    static constexpr float kTop = 3.2f;
    static constexpr float kEdgeX = -3.2f;
    static constexpr float kArc = 2.4f;

    // Body i's cell and its path there (start, the raised midpoint, the cell), before the screen
    // factor.
    static sky::Vec3 CellOf(const Column& column, int i);
    static sky::Vec3 StartOf(const Column& column, int i);
    static std::vector<sky::Vec3> PathOf(const Column& column, int i);

protected:
    virtual const Plan& Steps() const;
    void BeginControll() override;

private:
    sky::Routine Tachnhom();
    void Turn1(const Bodies& run, const Column& column);

    float time_move = kFlight;
    float wait = kBetweenRuns;
};
