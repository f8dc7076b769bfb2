#pragma once

#include <cstdint>
#include <string>

#include "game/collection/ValueType.h"

namespace Tovrin::Collection {

class StringUtilities {
public:
    // The display text of an amount: in full for None, or when unConvertLower is set and the
    // amount is at most one unit of the abbreviation; otherwise the quotient in the short
    // single-precision form with the device's decimal separator and the letter ("1.5K", "2M").
    static std::string ConvertValue(int64_t value, ValueType type, bool unConvertLower);
};

}  // namespace Tovrin::Collection
