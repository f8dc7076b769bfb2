#pragma once

#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace Tovrin::Collection {

class ListExtensions {
public:
    // Fisher-Yates on the gameplay stream: every order equally likely.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (int n = static_cast<int>(list.size()); n > 1; --n) {
            const int k = sky::Random::Gameplay().Range(0, n);
            std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
        }
    }
};

}  // namespace Tovrin::Collection
