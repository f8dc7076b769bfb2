/*
 * Tells apart the three kinds of wave, numbered from zero.
 */
#pragma once

namespace Game::Data {

enum class WaveType {
    Basic = 0,
    Meteorite = 1,
    Boss = 2,
};

}  // namespace Game::Data
