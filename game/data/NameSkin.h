#pragma once

namespace Game::Data {

// The colour skins of enemy bodies.
enum class NameSkin {
    blue = 0,
    yellow = 1,
    green = 2,
    purple = 3,
    red = 4,
};

}  // namespace Game::Data
