#pragma once

#include <string>

#include "engine/core/Json.h"

namespace Game::Save {

// The player's leaderboard identity, kept in the endless record and posted as it is.
struct InfoUser {
    std::string PlayerName;
    std::string GUID;
    int HighestWaveAllTime = 0;
};

SKY_RECORD(InfoUser, PlayerName, GUID, HighestWaveAllTime)

}  // namespace Game::Save
