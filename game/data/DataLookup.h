#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

// The lookups every catalogue shares. Authored tables can be shorter than a caller expects (a
// trimmed asset, a new id), so an index outside the table is logged and answered with the first
// entry instead of reading past the end; an empty table answers a default entry.
namespace Game::Data::Lookup {

template <class T>
const T& EmptyEntry() {
    static const T kEmpty{};
    return kEmpty;
}

template <class T>
const T& AtOrFirst(const std::vector<T>& list, int index, const char* what) {
    if (index >= 0 && index < static_cast<int>(list.size())) return list[static_cast<size_t>(index)];
    if (list.empty()) {
        sky::Log::Warningf("%s: entry %d asked of an empty table", what, index);
        return EmptyEntry<T>();
    }
    sky::Log::Warningf("%s: entry %d is outside 0..%d, using entry 0", what, index,
                       static_cast<int>(list.size()) - 1);
    return list.front();
}

// The first entry that matches, or null.
template <class T, class Pred>
const T* FindFirst(const std::vector<T>& list, Pred pred) {
    for (const T& entry : list) {
        if (pred(entry)) return &entry;
    }
    return nullptr;
}

// The first entry that matches, else the table's first entry (a default one when empty).
template <class T, class Pred>
const T& FindOrFirst(const std::vector<T>& list, Pred pred, const char* what) {
    if (const T* found = FindFirst(list, pred)) return *found;
    return AtOrFirst(list, 0, what);
}

template <class T>
int CountOf(const std::vector<T>& list) {
    return static_cast<int>(list.size());
}

}  // namespace Game::Data::Lookup
