/*
 * Keeps the endless mode's wave records, turn counters, wave list and the player's leaderboard
 * identity together as one plain value that is stored as JSON. A new field has to be added to the
 * SKY_RECORD list below as well, in the same order as here.
 */
#pragma once

#include <vector>

#include "engine/core/Json.h"
#include "game/save/InfoUser.h"
#include "game/save/LevelWave.h"

namespace Game::Save {

// The stored endless record. The field order is the stored JSON's key order.
struct EndlessSaveData {
    int FreeTurn = 0;
    int PaidTurn = 0;
    int HighestWaveDaily = 0;
    int HighestWaveAllTime = 0;
    std::vector<LevelWave> Group;
    int FighterId = 0;
    int Bullet = 0;
    int Life = 0;
    int Ticket = 0;
    int Sweep = 0;
    int TicketAdTurn = 0;
    int TicketGemTurn = 0;
    int SweepAdTurn = 0;
    int SweepGemTurn = 0;
    Game::Save::InfoUser InfoUser;
};

SKY_RECORD(EndlessSaveData, FreeTurn, PaidTurn, HighestWaveDaily, HighestWaveAllTime, Group, FighterId, Bullet, Life,
           Ticket, Sweep, TicketAdTurn, TicketGemTurn, SweepAdTurn, SweepGemTurn, InfoUser)

}  // namespace Game::Save
