#pragma once

#include <array>

#include "game/waves/LV1_W1_ALL.h"

// Formation 1: the five groups fly in one after another on short straight-segment paths from the
// lower sides and line up in five centred rows.
class Type1 : public LV1_W1_ALL {
public:
    // One group's flight: the wait before it, the side it enters from (1 right, -1 left), the
    // length of each flight and the height of its row.
    struct GroupFlight {
        int noOfGroup;
        int delay;
        int traiphai;
        float timerun;
        float y;
    };
    static constexpr std::array<GroupFlight, 5> kFlights{{
        {0, 3, 1, 3.0f, 3.2f},
        {1, 1, -1, 3.0f, 2.4f},
        {2, 4, -1, 3.0f, 0.8f},
        {3, 0, 1, 3.0f, 1.6f},
        {4, 2, 1, 3.0f, 0.0f},
    }};
    static constexpr float kDelay1 = 15.0f;
    static constexpr float kEntryX = 6.5f;
    static constexpr float kEntryY = -1.2f;
    static constexpr float kBodyStagger = 0.15f;

    void RunIMethorInGame() override;

    // The cell of body i of a row of k entering from side s.
    static float CellX(int i, int k, int s);

private:
    void BeginControll();
    sky::Routine Group1DONE(GroupFlight flight);

    std::array<sky::RoutineHandle, 5> gr{};
};
