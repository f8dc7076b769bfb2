#pragma once

namespace Tovrin::Collection {

// One direction (show or hide) of an animated popup item: where it goes, how long the whole way
// between the two targets takes and how long it waits first.
template <class T>
struct AniInfo {
    T Target{};
    float Time = 0.0f;
    float Delay = 0.0f;

    // Both times are non-negative; a negative or NaN time reads as 0.
    void CheckInfo() {
        if (!(Time > 0.0f)) Time = 0.0f;
        if (!(Delay > 0.0f)) Delay = 0.0f;
    }
};

}  // namespace Tovrin::Collection
