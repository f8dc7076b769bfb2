#pragma once

#include "engine/core/Json.h"

namespace Game::Save {

// One milestone of the day: claim `Id` commissions to unlock its reward.
struct DailyTaskProgress {
    int Id = 0;
    bool IsClaimed = false;

    DailyTaskProgress() = default;
    DailyTaskProgress(int id, bool isClaimed) : Id(id), IsClaimed(isClaimed) {}
};

SKY_RECORD(DailyTaskProgress, Id, IsClaimed)

}  // namespace Game::Save
