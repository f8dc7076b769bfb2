#include "game/waves/Type44.h"

const Type23::Plan& Type44::Steps() const {
    // Outer columns sit one row higher with their first body two rows lower; the second-inner
    // ones keep the rows with their first body one row lower.
    static constexpr float kOuterLift = 0.8f;
    static constexpr float kOuterFirst = -1.6f;
    static constexpr float kInnerFirst = -0.8f;
    static const Plan plan{
        .runs = {3, 5, 4, 4, 4, 5, 3},
        .park = {-8.0f, 0.0f, 0.0f},
        .leadWait = 0.1f,
        .columns = {{2.4f, true, kOuterLift, kOuterFirst},
                    {1.6f, false},
                    {0.8f, true, 0.0f, kInnerFirst},
                    {0.0f, false},
                    {-0.8f, true, 0.0f, kInnerFirst},
                    {-1.6f, false},
                    {-2.4f, true, kOuterLift, kOuterFirst}},
        .delay1 = 8.0f,
    };
    return plan;
}
