#pragma once

namespace Game::Data {

// The two spendable currencies.
enum class CurrencyType {
    None = 0,
    Coin = 1,
    Gem = 2,
};

}  // namespace Game::Data
