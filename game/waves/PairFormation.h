#pragma once

#include <vector>

#include "game/waves/LV1_W1_ALL.h"

// The mirrored-pair formations: group 0 is split by child index into fixed groups, parked off
// screen, and the groups fly in pairs, one pair per step of a timed routine, along mirror-image
// paths into the cells of a fixed picture. Each formation gives only its plan.
class PairFormation : public LV1_W1_ALL {
public:
    using PairFlight = LV1_W1_ALL::PairFlight;

    // One step of the routine: wait, then fly groups a and b (b -1: group a alone).
    struct Step {
        float waitBefore;
        int a;
        int b;
        PairFlight flight;
    };
    struct Plan {
        // Sizes of the groups, taken from group 0 in child order.
        std::vector<int> groups;
        // Child order of group 0 as the groups take it (empty: as spawned); a wave with fewer
        // bodies skips the indices it does not have.
        std::vector<int> order;
        sky::Vec3 park;
        std::vector<Step> steps;
        float delay1;
        // The wave's extra flight time lengthens the paths.
        bool useWaveTime = true;
        // With homing or multi-way guns the block stays where it formed.
        bool idleOnlyWithoutChase = false;
    };

    void RunIMethorInGame() override;

    const std::vector<Bodies>& Groups() const { return m_groups; }
    float FlightTime() const { return TIME; }

protected:
    virtual const Plan& Steps() const = 0;

    // n rows from `first`, `step` apart (a negative step climbs).
    static std::vector<float> Rows(float first, float step, int n);
    // The indices first .. first + count - 1.
    static std::vector<int> Range(int first, int count);

private:
    void BeginControll();
    void Tachnhom(const Plan& plan);
    sky::Routine thuchien();

    float TIME = 0.0f;
    std::vector<Bodies> m_groups;
};
