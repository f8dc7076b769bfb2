/*
 * Runs a formation from the plan that a subclass returns. It splits the bodies into groups and
 * parks them, then a timed routine flies them in pairs while HandOver gets the plan's delay. The
 * groups and TIME are shared state that the routine reads later.
 */
#include "game/waves/PairFormation.h"

#include <algorithm>
#include <numeric>

#include "game/waves/InfoWave.h"

void PairFormation::RunIMethorInGame() { BeginControll(); }

void PairFormation::BeginControll() {
    const Plan& plan = Steps();
    TIME = plan.useWaveTime ? WaveTime() : 0.0f;
    Tachnhom(plan);
    for (const Bodies& group : m_groups) {
        for (const BodyRef& body : group) Place(body, plan.park);
    }
    // TIME and m_groups must be set by now, because the routine reads them; an inactive object
    // gets no flights.
    if (gameObject()->activeInHierarchy()) StartRoutine("thuchien", thuchien());
    const InfoWave* wave = Wave();
    const bool chasing = wave != nullptr && wave->bulletChase != 0;
    HandOver(plan.delay1, !(plan.idleOnlyWithoutChase && chasing));
}

void PairFormation::Tachnhom(const Plan& plan) {
    const int wanted = std::accumulate(plan.groups.begin(), plan.groups.end(), 0);
    const Bodies children = GroupBodies(0, wanted);
    Bodies ordered;
    if (plan.order.empty()) {
        ordered = children;
    } else {
        for (int index : plan.order) {
            // With three children, the order 4, 0, 2 yields children 0 and 2.
            if (index >= 0 && index < static_cast<int>(children.size())) {
                ordered.push_back(children[static_cast<size_t>(index)]);
            }
        }
    }
    // A wave with fewer bodies than the picture fills the first groups and flies what it has.
    m_groups = Split(ordered, plan.groups);
}

sky::Routine PairFormation::thuchien() {
    // This reference is held across the waits, so the plan must outlive the routine.
    const Plan& plan = Steps();
    // Static, so the lambda can return a reference to it for b = -1.
    static const Bodies kNone;
    for (const Step& step : plan.steps) {
        if (step.waitBefore > 0.0f) co_await sky::WaitSeconds(step.waitBefore);
        auto group = [this](int g) -> const Bodies& {
            return g >= 0 && g < static_cast<int>(m_groups.size()) ? m_groups[static_cast<size_t>(g)] : kNone;
        };
        FlyPair(group(step.a), group(step.b), step.flight, TIME);
    }
}

std::vector<float> PairFormation::Rows(float first, float step, int n) {
    std::vector<float> rows;
    // Rows(3.2, 0.8, 3) gives 3.2, 2.4, 1.6.
    for (int i = 0; i < n; ++i) rows.push_back(first - step * static_cast<float>(i));
    return rows;
}

std::vector<int> PairFormation::Range(int first, int count) {
    std::vector<int> out(static_cast<size_t>(std::max(0, count)));
    std::iota(out.begin(), out.end(), first);
    return out;
}
