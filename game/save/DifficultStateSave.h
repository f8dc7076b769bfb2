#pragma once

#include "engine/core/Json.h"
#include "game/data/DifficultType.h"

namespace Game::Save {

// Progress on one campaign level or one boss. State 0 is not passed; 1, 2 and 3 mean passed up to
// Normal, Hard and Hell, which is also the number of stars the level shows.
struct DifficultStateSave {
    int Id = 0;
    int State = 0;

    DifficultStateSave() = default;
    DifficultStateSave(int id, int state) : Id(id), State(state) {}

    // Passed at this difficulty or a harder one; None is never passed.
    bool CheckPass(Game::Data::DifficultType type) const;
    // The hardest difficulty passed; Normal also for a level not passed at all.
    Game::Data::DifficultType HighestPassed() const;
    void SetState(Game::Data::DifficultType type) { State = static_cast<int>(type) + 1; }
};

SKY_RECORD(DifficultStateSave, Id, State)

}  // namespace Game::Save
