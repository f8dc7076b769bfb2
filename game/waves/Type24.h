#pragma once

#include <array>

#include "game/waves/ColumnBuild.h"

// Formation 24: six runs of five, two at a time from entry points high on both sides, fly straight
// into six columns; each pair crosses, the left entry filling a right-hand column.
class Type24 : public ColumnBuild {
public:
    // One flight: the run, its column, and whether it enters from the left.
    struct Flight {
        int run;
        float x;
        bool fromLeft;
    };
    static constexpr float kDelay1 = 3.0f;
    static constexpr float kFlight = 2.0f;
    static constexpr float kBetweenPairs = 0.2f;
    static constexpr float kEntryX = 3.25f;
    static constexpr float kEntryY = 2.7f;
    static constexpr float kRowStep = 0.9f;
    static constexpr std::array<std::array<Flight, 2>, 3> kPairs{{
        {{{5, -2.25f, false}, {0, 2.25f, true}}},
        {{{4, -1.35f, false}, {1, 1.35f, true}}},
        {{{2, 0.45f, true}, {3, -0.45f, false}}},
    }};

    static sky::Vec3 CellOf(float x, int i) { return {x, kRowStep * static_cast<float>(i), 0.0f}; }

protected:
    void BeginControll() override;

private:
    sky::Routine Tachnhom();
    void Turn1(const Bodies& run, float x, bool fromLeft);

    float time_move = kFlight;
    float wait = kBetweenPairs;
    sky::Vec3 begin{};
};
