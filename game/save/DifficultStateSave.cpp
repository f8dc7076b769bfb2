/*
 * Turns the stored star count back into difficulties.
 */
#include "game/save/DifficultStateSave.h"

namespace Game::Save {

using Game::Data::DifficultType;

bool DifficultStateSave::CheckPass(DifficultType type) const {
    switch (type) {
        case DifficultType::Normal:
        case DifficultType::Hard:
        case DifficultType::Hell:
            // SetState stores the difficulty plus one, so State 2 passes Normal (0) and Hard (1)
            // but not Hell (2).
            return static_cast<int>(type) < State;
        default:
            return false;
    }
}

DifficultType DifficultStateSave::HighestPassed() const {
    if (State == 3) return DifficultType::Hell;
    if (State == 2) return DifficultType::Hard;
    // State 0 also lands here; CheckPass tells the two apart.
    return DifficultType::Normal;
}

}  // namespace Game::Save
