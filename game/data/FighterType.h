/*
 * Numbers the fighters from 0, so Fighter1 has the value 0.
 */
#pragma once

namespace Game::Data {

enum class FighterType {
    Fighter1 = 0,
    Fighter2 = 1,
    Fighter3 = 2,
    Fighter4 = 3,
    Fighter5 = 4,
    Fighter6 = 5,
    Fighter7 = 6,
};

// Has to grow with the enumerators above, since nothing ties the two together.
inline constexpr int kFighterCount = 7;

}  // namespace Game::Data
