/*
 * Shortens an amount to a quotient with a unit letter, or prints it in full when the type has no
 * unit or the caller wants small amounts left alone.
 */
#include "game/collection/StringUtilities.h"

#include "engine/core/Format.h"
#include "engine/platform/Device.h"

namespace Tovrin::Collection {

namespace {

struct Unit {
    float divisor;
    int64_t whole;
    const char* letter;
};

bool UnitOf(ValueType type, Unit& unit) {
    switch (type) {
        case ValueType::K: unit = {1000.0f, 1'000, "K"}; return true;
        case ValueType::M: unit = {1000000.0f, 1'000'000, "M"}; return true;
        case ValueType::B: unit = {1000000000.0f, 1'000'000'000, "B"}; return true;
        default: return false;
    }
}

}  // namespace

std::string StringUtilities::ConvertValue(int64_t value, ValueType type, bool unConvertLower) {
    Unit unit{};
    if (!UnitOf(type, unit)) return std::to_string(value);
    // The bound is inclusive and compared in integers: with K, 1000 stays "1000" while 1500 goes
    // on to become "1.5K".
    if (unConvertLower && value <= unit.whole) return std::to_string(value);
    // A float keeps about seven significant digits, so the low digits of a long amount are lost
    // here.
    const float quotient = static_cast<float>(value) / unit.divisor;
    return sky::Format::General(quotient, sky::Device::Get().decimalSeparator()) + unit.letter;
}

}  // namespace Tovrin::Collection
