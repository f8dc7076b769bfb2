#pragma once

namespace Game::Data {

// The daily-challenge reward tier.
enum class BounsType {
    Normal = 0,
    X2 = 1,
    X4 = 2,
    None = 3,
};

}  // namespace Game::Data
