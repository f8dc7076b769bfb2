#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Tovrin::Collection {

// Random picks on the engine's seeded gameplay stream, so daily draws and drops replay the same
// for the same seed.
class RandomUtilities {
public:
    // One element, every element equally likely. An empty list is logged and gives T{}.
    template <class T>
    static T RandomElement(const std::vector<T>& list) {
        return Pick(list.data(), list.size());
    }
    template <class T, size_t N>
    static T RandomElement(const std::array<T, N>& list) {
        return Pick(list.data(), N);
    }

    // `number` distinct entries of the list (by position), in draw order. Asking for more than the
    // list holds is logged and gives the whole list in random order.
    template <class T>
    static std::vector<T> RandomElements(const std::vector<T>& list, int number) {
        std::vector<T> rest = list;
        if (number > static_cast<int>(rest.size())) {
            sky::Log::Warning(
                sky::Log::Format("RandomUtilities: %d elements asked of a list of %zu", number, rest.size()));
            number = static_cast<int>(rest.size());
        }
        std::vector<T> result;
        result.reserve(static_cast<size_t>(number > 0 ? number : 0));
        for (int n = 0; n < number; ++n) {
            const int index = sky::Random::Gameplay().Range(0, static_cast<int>(rest.size()));
            result.push_back(rest[static_cast<size_t>(index)]);
            rest.erase(rest.begin() + index);
        }
        return result;
    }

    // A weighted index: r = total x a uniform draw in [0, 1], then the first weight that r falls
    // under, subtracting as it goes. An entry of weight zero (or below) is never chosen; when r
    // reaches the total the last entry with weight is taken. An empty list gives 0 and a log line;
    // a list with no weight at all gives its last index and a log line.
    template <class List>
    static int ProbabilityRandom(const List& weights) {
        const int count = static_cast<int>(weights.size());
        if (count == 0) {
            sky::Log::Warning("RandomUtilities: weighted draw from an empty list");
            return 0;
        }
        float total = 0.0f;
        int lastWeighted = -1;
        for (int i = 0; i < count; ++i) {
            if (weights[static_cast<size_t>(i)] > 0.0f) {
                total += weights[static_cast<size_t>(i)];
                lastWeighted = i;
            }
        }
        if (lastWeighted < 0) {
            sky::Log::Warning("RandomUtilities: weighted draw where no entry has weight");
            return count - 1;
        }
        float r = total * sky::Random::Gameplay().Value();
        for (int i = 0; i < count; ++i) {
            const float w = weights[static_cast<size_t>(i)];
            if (w <= 0.0f) continue;
            if (r < w) return i;
            r -= w;
        }
        return lastWeighted;
    }

private:
    template <class T>
    static T Pick(const T* items, size_t count) {
        if (count == 0) {
            sky::Log::Warning("RandomUtilities: random element of an empty list");
            return T{};
        }
        return items[static_cast<size_t>(sky::Random::Gameplay().Range(0, static_cast<int>(count)))];
    }
};

}  // namespace Tovrin::Collection
