/*
 * Starts one independent routine per run, a second apart, so a row can still be spreading when the
 * next begins to drop. Within a row the sideways moves are triggered by the end of a lead body's
 * drop rather than by fixed waits.
 */
#include "game/waves/Type25.h"

#include "engine/tween/WaitTween.h"
#include "game/combat/Done_DestroyByContact.h"

void Type25::BeginControll() {
    TIME = WaveTime();
    TakeRuns(RunsOf(kRunCount, kRunSize));
    ParkRuns(kPark);
    if (gameObject()->activeInHierarchy()) StartRoutine("tong", tong());
    HandOver(kDelay1);
}

sky::Routine Type25::tong() {
    for (int k = 0; k < kRunCount; ++k) {
        if (k > 0) co_await sky::WaitSeconds(kBetweenRuns);
        StartRoutine("Turn", Turn(k, kHeights[static_cast<size_t>(k)]));
    }
}

// The row spreads in two steps, each when its lead body has dropped; a lead that is gone does not
// hold its step up.
sky::Routine Type25::Turn(int run, float y) {
    const Bodies row = Slots(Run(run), kRunSize);
    std::array<sky::Tween, kRunSize> drops{};
    for (size_t j = 0; j < row.size(); ++j) {
        if (row[j].get() == nullptr) continue;
        Place(row[j], Scaled(0.0f, kDropFrom));
        Show(row[j]);
        drops[j] = FlyY(row[j], y * tyle, TIME + kDrop, kDropDelays[j]).SetEase(sky::Ease::Linear);
    }
    // Body 1 drops without delay. Body 0 starts 0.5 s later and may still be falling when the
    // slide begins, but its column is 0, so the slide does not pull it off its line.
    const sky::Tween innerLead = drops[1];
    if (innerLead.IsActive()) co_await sky::WaitTween(innerLead);
    for (size_t j = 0; j < 3; ++j) FlyX(row[j], kColumns[j] * tyle, TIME + kInnerSlide);
    const sky::Tween outerLead = drops[3];
    if (outerLead.IsActive()) co_await sky::WaitTween(outerLead);
    for (size_t j = 3; j < row.size(); ++j) FlyX(row[j], kColumns[j] * tyle, TIME + kOuterSlide);
}
