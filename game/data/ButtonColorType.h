/*
 * Numbers the button colours from 0 without gaps; SquareGreen must stay last for loops that end on
 * it.
 */
#pragma once

namespace Game::Data {

enum class ButtonColorType {
    Red = 0,
    Green = 1,
    Orange = 2,
    Purple = 3,
    Gray = 4,
    SquareBlue = 5,
    SquareGreen = 6,
};

}  // namespace Game::Data
