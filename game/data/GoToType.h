#pragma once

namespace Game::Data {

// The screen that a quest's go button opens.
enum class GoToType {
    None = 0,
    Campaign = 1,
    Boss = 2,
    Endless = 3,
    LuckyWheel = 4,
    LuckyBox = 5,
    Fighter = 6,
    Free = 7,
};

}  // namespace Game::Data
