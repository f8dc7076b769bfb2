/*
 * A small value type holding a commission's kind, count and claimed flag, registered as a JSON
 * record.
 */
#pragma once

#include "engine/core/Json.h"
#include "game/data/DailyCommissionData.h"

namespace Game::Save {

// Today's progress on one drawn commission.
struct CommissionProgress {
    Game::Data::DailyCommissionType Type = Game::Data::DailyCommissionType::PlayIn30Mins;
    int Value = 0;
    bool IsClaimed = false;

    // The three-argument constructor suppresses the implicit default one, so it is requested
    // explicitly.
    CommissionProgress() = default;
    CommissionProgress(Game::Data::DailyCommissionType type, int value, bool isClaimed)
        : Type(type), Value(value), IsClaimed(isClaimed) {}
};

// Lists the fields by name, so keep it in step with the struct.
SKY_RECORD(CommissionProgress, Type, Value, IsClaimed)

}  // namespace Game::Save
