#pragma once

namespace Tovrin::Collection {

// The abbreviation of a displayed amount.
enum class ValueType {
    None = 0,
    K = 1,
    M = 2,
    B = 3,
};

}  // namespace Tovrin::Collection
