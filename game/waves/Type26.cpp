/*
 * Describes a run's entry as a step holding a wait, a path and an easing, then plays the steps in
 * order. Looping runs are given their whole path, while a straight step uses just its first and
 * last points. The plan is virtual, so another formation can replace the steps and keep the
 * playing code.
 */
#include "game/waves/Type26.h"

#include "game/combat/Done_DestroyByContact.h"

namespace {
using V = sky::Vec3;
constexpr float kTop = 4.0f;

std::vector<V> Nhom1(int i) {
    return {{-6.3f, 0.0f, 0.0f}, {-1.8f, 0.8f, 0.0f}, {0.0f, 1.6f, 0.0f},  {0.9f, 2.4f, 0.0f}, {0.0f, 4.0f, 0.0f},
            {-1.8f, 3.2f, 0.0f}, {-1.8f, 2.4f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.8f, 0.8f, 0.0f},
            {1.8f, Type26::RowOf(kTop, i), 0.0f}};
}

std::vector<V> Nhom2(int i) {
    return {{6.3f, 0.0f, 0.0f},  {0.9f, 0.8f, 0.0f}, {-1.8f, 1.6f, 0.0f}, {-1.8f, 3.2f, 0.0f},
            {0.0f, 4.0f, 0.0f},  {1.8f, 3.2f, 0.0f}, {1.8f, 1.6f, 0.0f},  {-0.9f, 0.0f, 0.0f},
            {-1.8f, Type26::RowOf(kTop, i), 0.0f}};
}

std::vector<V> Nhom3(int i) { return {{-6.3f, 0.0f, 0.0f}, {0.0f, Type26::RowOf(kTop, i), 0.0f}}; }
}  // namespace

// `s` mirrors the loop: 1 ends in column -0.9, -1 in column 0.9. The last two points share their
// x, so the final climb into the rows ends on the column's own line.
std::vector<sky::Vec3> Type26::RoundTheBottom(float s, float top, int i) {
    return {{-0.9f * s, 6.4f, 0.0f},  {0.0f, 4.8f, 0.0f},       {0.9f * s, 3.2f, 0.0f},
            {2.7f * s, -0.8f, 0.0f},  {0.9f * s, -4.0f, 0.0f},  {-0.9f * s, -3.2f, 0.0f},
            {-0.9f * s, 0.0f, 0.0f},  {-0.9f * s, RowOf(top, i), 0.0f}};
}

// Waits add up, so the runs leave at 0, 1, 3, 5 and 7 s. The last path takes 5 s plus the wave
// time, reaching 12 s before stagger and wave time are added, against a hand over at 14.
const Type26::Plan& Type26::Steps() const {
    static const Plan plan{
        .park = kPark,
        .steps =
            {
                {0.0f, 0, Nhom1, sky::Ease::InOutQuad},
                {1.0f, 1, Nhom2, sky::Ease::InOutQuad},
                {2.0f, 2, Nhom3, sky::kDefaultEase, true},
                {2.0f, 3, [](int i) { return RoundTheBottom(1.0f, kTop, i); }, sky::Ease::InOutQuad},
                {2.0f, 4, [](int i) { return RoundTheBottom(-1.0f, kTop, i); }, sky::Ease::InOutQuad},
            },
        .delay1 = 14.0f,
    };
    return plan;
}

void Type26::BeginControll() {
    const Plan& plan = Steps();
    TIME = WaveTime();
    TakeRuns(RunsOf(5, 5));
    ParkRuns(plan.park);
    if (gameObject()->activeInHierarchy()) StartRoutine("thuchien", thuchien());
    HandOver(plan.delay1);
}

sky::Routine Type26::thuchien() {
    for (const Step& step : Steps().steps) {
        if (step.waitBefore > 0.0f) co_await sky::WaitSeconds(step.waitBefore);
        FlyStep(Run(step.run), step);
    }
}

void Type26::FlyStep(const Bodies& run, const Step& step) {
    if (!step.straight) {
        FlyIntoCells(run, step.path, TIME + kPathSeconds, kStagger, step.ease);
        return;
    }
    for (size_t i = 0; i < run.size(); ++i) {
        const BodyRef& body = run[i];
        if (body.get() == nullptr) continue;
        const std::vector<sky::Vec3> path = Scaled(step.path(static_cast<int>(i)));
        Place(body, path.front());
        Show(body);
        // Bodies leave 0.2 s apart, so the fifth starts at 0.8 s and lands at 2.8 s.
        FlyEased(body, path.back(), kStraightSeconds, step.ease, kStraightStagger * static_cast<float>(i));
    }
}
