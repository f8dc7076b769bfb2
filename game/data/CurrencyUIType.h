#pragma once

namespace Game::Data {

// The coin and gem icon variants: from a single coin (Coin1) up to a big pile (Coin7).
enum class CurrencyUIType {
    None = 0,
    Coin1 = 1,
    Coin2 = 2,
    Coin3 = 3,
    Coin4 = 4,
    Coin5 = 5,
    Coin6 = 6,
    Coin7 = 7,
    Gem1 = 8,
    Gem2 = 9,
    Gem3 = 10,
    Gem4 = 11,
    Gem5 = 12,
    Gem6 = 13,
    Gem7 = 14,
};

}  // namespace Game::Data
