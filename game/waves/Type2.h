#pragma once

#include <array>

#include "game/waves/LV1_W1_ALL.h"

// Formation 2: a block of 7 columns by 5 rows built from two groups that rise from below the
// screen column by column, each body a little later than the one above it. Its own option then
// either leaves the block standing (5), sets it pulsing through its centre cell (-1), or hands it
// to the shared idle movement (any other value).
class Type2 : public LV1_W1_ALL {
public:
    static constexpr int kGroupA = 15;
    static constexpr int kGroupB = 20;
    static constexpr int kHalf = 17;
    static constexpr int kColumn = 5;
    static constexpr float kRise = 2.0f;
    static constexpr float setdelay = 0.6f;
    static constexpr float kRowStep = 0.7f;
    static constexpr float kRiseAfter = 1.0f;
    static constexpr float kDelay1 = 8.0f;
    static constexpr sky::Vec3 kStartA{-10.0f, -5.0f, 0.0f};
    static constexpr sky::Vec3 kStartB{5.0f, -5.0f, 0.0f};
    // The option that leaves the block standing, and the one that sets it pulsing.
    static constexpr int kHoldOption = 5;
    static constexpr int kPulseOption = -1;
    // The centre cell, entry 2 of group B, the point the pulsing swings through.
    static constexpr int kCentreEntry = 2;
    static constexpr float kPulseLead = 3.0f;

    // Entry i's cell (before the screen factor) and the wait before it rises, in group A (the
    // three left-hand columns) or group B (the centre column and the three right-hand ones). The
    // last column of a group takes every entry past the others.
    struct Cell {
        sky::Vec3 at;
        float delay;
    };
    static Cell CellOf(bool groupB, int i);

    void RunIMethorInGame() override;

    // The two halves the pulsing moves, in the order it staggers them.
    const Bodies& FirstHalf() const { return NewGroup1; }
    const Bodies& SecondHalf() const { return NewGroup2; }

private:
    void BeginControll();
    sky::Routine Turn1();
    sky::Routine Turn2();
    sky::Routine Option1();
    void Rise(const Bodies& bodies, bool groupB);
    void Pulse(const Bodies& half, std::array<sky::Vec3, kHalf>& scaled, sky::Vec3 centre);

    float timespace = kRise;
    Bodies hazards;
    Bodies hazards2;
    std::array<sky::Vec3, kHalf> idleHazards{};
    std::array<sky::Vec3, kHalf> idlehazards2{};
    Bodies NewGroup1;
    Bodies NewGroup2;
};
