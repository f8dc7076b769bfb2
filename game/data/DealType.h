#pragma once

namespace Game::Data {

// The ribbon a shop pack wears.
enum class DealType {
    None = 0,
    Popular = 1,
    Special = 2,
    Best = 3,
    Highest = 4,
};

}  // namespace Game::Data
