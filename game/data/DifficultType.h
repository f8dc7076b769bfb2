#pragma once

namespace Game::Data {

// Campaign difficulty; None marks "no difficulty chosen".
enum class DifficultType {
    None = -1,
    Normal = 0,
    Hard = 1,
    Hell = 2,
};

}  // namespace Game::Data
