/*
 * Holds one ordered list of layer names for the whole process and turns a name into its position
 * in it. Set replaces the list and raises the version, which tells holders of cached indices to
 * look them up again.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace sky {

namespace {
struct LayerState {
    std::vector<std::string> names{"Default", "UI"};
    // Unknown names already logged; Set empties it, so a name can be reported again under a new
    // list.
    std::set<std::string> warned;
    int version = 1;
};

LayerState& State() {
    static LayerState state;
    return state;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
    LayerState& s = State();
    // A position the caller chose for either name is kept. {"Back", "Front"} becomes {"Default",
    // "Back", "Front", "UI"}.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    if (std::find(names.begin(), names.end(), "UI") == names.end()) names.emplace_back("UI");
    s.names = std::move(names);
    s.warned.clear();
    ++s.version;
}

const std::vector<std::string>& SortingLayers::Names() { return State().names; }

int SortingLayers::IndexOf(const std::string& name) {
    LayerState& s = State();
    for (size_t i = 0; i < s.names.size(); ++i) {
        if (s.names[i] == name) return static_cast<int>(i);
    }
    if (s.warned.insert(name).second) Log::Warning("unknown sorting layer '" + name + "'; drawing it as Default");
    // Found in every case, because the initial list has "Default" and Set puts it back when
    // missing.
    auto it = std::find(s.names.begin(), s.names.end(), "Default");
    return static_cast<int>(it - s.names.begin());
}

bool SortingLayers::Exists(const std::string& name) {
    const auto& n = State().names;
    return std::find(n.begin(), n.end(), name) != n.end();
}

int SortingLayers::Version() { return State().version; }

}  // namespace sky
