/*
 * Computes a curved three-point path for a body from its column's description and its index, and
 * launches the runs with a short wait between them. Order, park point and timing come from the
 * virtual plan, so a derived formation can supply another plan and keep the flight code.
 */
#include "game/waves/Type23.h"

namespace {
float FirstOffset(const Type23::Column& column, int i) { return i == 0 ? column.firstOffset : 0.0f; }
}  // namespace

sky::Vec3 Type23::CellOf(const Column& column, int i) {
    const float b = kRowStep * static_cast<float>(i);
    const float y = column.up ? b : kTop - b;
    return {column.x, y + column.lift + FirstOffset(column, i), 0.0f};
}

// Heights run opposite to the cells: starts of an upward column fall from 3.2, those of a downward
// one climb from 0.8.
sky::Vec3 Type23::StartOf(const Column& column, int i) {
    const float b = kRowStep * static_cast<float>(i);
    const float y = column.up ? kTop - b : b + kRowStep;
    return {kEdgeX, y + column.lift + FirstOffset(column, i), 0.0f};
}

std::vector<sky::Vec3> Type23::PathOf(const Column& column, int i) {
    const sky::Vec3 start = StartOf(column, i);
    const sky::Vec3 cell = CellOf(column, i);
    const float bend = column.up ? kArc : -kArc;
    // For x 2.4 filled upwards, body 0 goes from (-3.2, 3.2) to (2.4, 0); the midpoint (-0.4, 1.6)
    // is raised to y 4.0.
    const sky::Vec3 middle = (start + cell) * 0.5f + sky::Vec3{0.0f, bend, 0.0f};
    return {start, middle, cell};
}

const Type23::Plan& Type23::Steps() const {
    static const Plan plan{
        .runs = RunsOf(7, 5),
        .park = kPark,
        .leadWait = 0.0f,
        .columns = {{2.4f, true}, {1.6f, false}, {0.8f, true}, {0.0f, false}, {-0.8f, true}, {-1.6f, false},
                    {-2.4f, true}},
        .delay1 = 4.0f,
    };
    return plan;
}

void Type23::BeginControll() {
    const Plan& plan = Steps();
    time_move = kFlight;
    TakeRuns(plan.runs);
    ParkRuns(plan.park);
    if (gameObject()->activeInHierarchy()) StartRoutine("Tachnhom", Tachnhom());
    HandOver(plan.delay1);
}

sky::Routine Type23::Tachnhom() {
    // This reference is held across the waits, so a plan must outlive the routine, as the static
    // one does.
    const Plan& plan = Steps();
    if (plan.leadWait > 0.0f) co_await sky::WaitSeconds(plan.leadWait);
    for (size_t r = 0; r < plan.columns.size(); ++r) {
        if (r > 0) co_await sky::WaitSeconds(wait);
        Turn1(Run(static_cast<int>(r)), plan.columns[r]);
    }
}

void Type23::Turn1(const Bodies& run, const Column& column) {
    FlyIntoCells(run, [&column](int i) { return PathOf(column, i); }, time_move, kStagger, sky::Ease::Linear);
}
