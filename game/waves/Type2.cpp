#include "game/waves/Type2.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/combat/Done_DestroyByContact.h"

Type2::Cell Type2::CellOf(bool groupB, int i) {
    const int lastColumn = groupB ? 3 : 2;
    const int c = std::min(std::max(0, i) / kColumn, lastColumn);
    const int j = std::max(0, i) - kColumn * c;
    const float x = groupB ? kRowStep * static_cast<float>(c) : -kRowStep * static_cast<float>(c + 1);
    return {{x, static_cast<float>(kColumn - 1 - j) * kRowStep, 0.0f}, setdelay * static_cast<float>(j + c)};
}

void Type2::RunIMethorInGame() { BeginControll(); }

void Type2::BeginControll() {
    timespace = kRise;
    if (!gameObject()->activeInHierarchy()) return;
    StartRoutine("Turn1", Turn1());
    StartRoutine("Turn2", Turn2());
    // The lower centre column and the right-hand columns swing as one half, the upper centre
    // column and the left-hand columns as the other; the centre cell belongs to neither.
    NewGroup1.clear();
    NewGroup2.clear();
    for (size_t i = 3; i < hazards2.size() && NewGroup1.size() < kHalf; ++i) NewGroup1.push_back(hazards2[i]);
    for (size_t i : {size_t{1}, size_t{0}}) {
        if (i < hazards2.size()) NewGroup2.push_back(hazards2[i]);
    }
    for (size_t i = 0; i < hazards.size() && NewGroup2.size() < kHalf; ++i) NewGroup2.push_back(hazards[i]);
    if (newOption == kHoldOption) return;
    delay1 = kDelay1;
    if (newOption == kPulseOption) StartRoutine("Option1", Option1());
    HandOver(kDelay1);
}

sky::Routine Type2::Turn1() {
    hazards = GroupBodies(0);
    for (const BodyRef& body : hazards) Place(body, kStartA);
    co_await sky::WaitSeconds(kRiseAfter);
    Rise(hazards, false);
}

sky::Routine Type2::Turn2() {
    hazards2 = GroupBodies(1);
    for (const BodyRef& body : hazards2) Place(body, kStartB);
    co_await sky::WaitSeconds(kRiseAfter);
    Rise(hazards2, true);
}

void Type2::Rise(const Bodies& bodies, bool groupB) {
    for (size_t i = 0; i < bodies.size(); ++i) {
        const Cell cell = CellOf(groupB, static_cast<int>(i));
        Show(bodies[i]);
        FlyLinear(bodies[i], Scaled(cell.at), timespace, cell.delay);
    }
}

sky::Routine Type2::Option1() {
    co_await sky::WaitSeconds(delay1);
    // A centre body that is gone still leaves its cell to swing through.
    sky::Vec3 centre = Scaled(CellOf(true, kCentreEntry).at);
    if (static_cast<size_t>(kCentreEntry) < hazards2.size()) {
        if (Done_DestroyByContact* b = hazards2[kCentreEntry].get()) centre = b->transform()->position();
    }
    Pulse(NewGroup1, idleHazards, centre);
    Pulse(NewGroup2, idlehazards2, centre);
}

// Each body swings for good between where it stands and the image, through the centre, of its
// place scaled by a little under two; each one a tenth of a second later and slower than the last.
void Type2::Pulse(const Bodies& half, std::array<sky::Vec3, kHalf>& scaled, sky::Vec3 centre) {
    for (size_t i = 0; i < half.size() && i < kHalf; ++i) {
        Done_DestroyByContact* b = half[i].get();
        if (b == nullptr) continue;
        const float k = static_cast<float>(i);
        const sky::Vec3 from = b->transform()->position();
        const float d = 2.0f - 0.05f * k;
        scaled[i] = from * d;
        Track(sky::Tweens::Move(b->transform(), PointMirror(scaled[i], centre), 0.1f * k + 4.0f * timerun)
                  .SetFrom(from)
                  .SetDelay(0.1f * k + kPulseLead)
                  .SetLoops(-1, sky::LoopType::Yoyo));
    }
}
