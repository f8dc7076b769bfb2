#pragma once

#include "engine/core/Json.h"
#include "game/data/AchievementType.h"

namespace Game::Save {

// Progress on one achievement: the milestones already claimed and the running count.
struct AchievementSave {
    Game::Data::AchievementType Type = Game::Data::AchievementType::KillEnemy;
    int TargetNode = 0;
    int Value = 0;

    AchievementSave() = default;
    AchievementSave(Game::Data::AchievementType type, int targetNode, int value)
        : Type(type), TargetNode(targetNode), Value(value) {}
};

SKY_RECORD(AchievementSave, Type, TargetNode, Value)

}  // namespace Game::Save
