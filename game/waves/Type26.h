#pragma once

#include <vector>

#include "game/waves/ColumnBuild.h"

// Formation 26: five runs of five fly long looping paths, one run after another, each ending in
// one column of a 5 x 5 block; the third run cuts straight across instead.
class Type26 : public ColumnBuild {
public:
    struct Step {
        float waitBefore;
        int run;
        PathOf path;
        sky::Ease ease;
        // A straight move into the cell of this length instead of a path (the wave time is not
        // added), its bodies `straightStagger` apart.
        bool straight = false;
    };
    struct Plan {
        sky::Vec3 park;
        std::vector<Step> steps;
        float delay1;
    };

    static constexpr float kPathSeconds = 5.0f;
    static constexpr float kStagger = 0.1f;
    static constexpr float kStraightSeconds = 2.0f;
    static constexpr float kStraightStagger = 0.2f;
    static constexpr float kRowStep = 0.8f;

    // Row i of a column whose first body sits at `top`.
    static float RowOf(float top, int i) { return top - kRowStep * static_cast<float>(i); }
    // Down from the top, round the bottom of the screen and up into column -0.9 s, first cell at
    // `top`.
    static std::vector<sky::Vec3> RoundTheBottom(float s, float top, int i);

protected:
    virtual const Plan& Steps() const;
    void BeginControll() override;

private:
    sky::Routine thuchien();
    void FlyStep(const Bodies& run, const Step& step);
};
