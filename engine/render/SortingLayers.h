#pragma once

#include <string>
#include <vector>

namespace sky {

// The named, ordered drawing layers. Earlier layers draw first. "Default" and "UI" are always there.
class SortingLayers {
public:
    // Replaces the list (at boot); "Default" and "UI" are added when missing ("UI" last).
    static void Set(std::vector<std::string> names);
    static const std::vector<std::string>& Names();
    // Unknown names log once and sort as "Default".
    static int IndexOf(const std::string& name);
    static bool Exists(const std::string& name);
    // Changes whenever the list changes, so cached indices can be refreshed.
    static int Version();
};

}  // namespace sky
