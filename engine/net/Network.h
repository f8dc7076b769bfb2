#pragma once

#include <optional>

namespace sky {

// Whether the internet looks reachable, from the outcome of recent requests.
class Network {
public:
    static bool Reachable();
    // Headless tests decide; nullopt returns to following request outcomes.
    static void SetReachable(std::optional<bool> value);
};

}  // namespace sky
