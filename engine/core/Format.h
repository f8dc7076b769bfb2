#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace sky {

// Number and text formatting that never looks at the C locale: a player's device language must not
// change what the saves store or what a score looks like. Every form here is culture-invariant
// unless it takes the decimal separator as an argument.
class Format {
public:
    // "#,##0": thousands grouped with commas ("1,234,567", "-1,234"). A double is rounded to the
    // nearest integer first, halves away from zero.
    static std::string Grouped(int64_t value);
    static std::string Grouped(double value);

    // Round-trip text with 17 significant digits ("0.10000000000000001", "1E+20", "NaN",
    // "Infinity"). ParseDouble reads it back to the same bits.
    static std::string RoundTrip(double value);

    // Single-precision general form: at most 7 significant digits, no trailing zeros ("1.5",
    // "1.001", "1234567", "1.234568E+07"), with the given decimal separator.
    static std::string General(float value, char decimalSeparator = '.');

    // Fixed decimals, halves rounded away from zero: Fixed(2.25, 1) is "2.3" (the "0.0" form),
    // Fixed(2.5, 0) is "3" (the "0." form). A value that rounds to zero never shows a minus sign.
    static std::string Fixed(double value, int decimals);

    // At least two digits: 5 -> "05", 123 -> "123", -5 -> "-05".
    static std::string Pad2(int64_t value);

    // "HH:MM:SS" of whole seconds (hours do not wrap: 100 h is "100:00:00"). Fractions are cut
    // off; negative spans read as "00:00:00".
    static std::string Clock(double totalSeconds);
    // "2d05h": whole days, then the hours of the last day as two digits. Negative spans read as
    // "0d00h".
    static std::string DaysHours(double totalSeconds);

    // Upper-case "RRGGBB" of the colour's channels clamped to [0, 1]; alpha is left out.
    static std::string ColorHex(const Color& color);

    // Invariant parsing: optional surrounding spaces and sign, nothing else around the number.
    // False (and `out` untouched) on empty text, trailing characters or overflow.
    static bool ParseInt(std::string_view text, int& out);
    static bool ParseInt64(std::string_view text, int64_t& out);
    // Accepts what RoundTrip writes, including "NaN", "Infinity" and "-Infinity".
    static bool ParseDouble(std::string_view text, double& out);

    // ASCII letters only; other bytes (UTF-8 sequences included) pass through unchanged.
    static std::string ToLowerInvariant(std::string_view text);

    // Splits on a separator of any length ("$$$"), keeping empty pieces unless asked not to. An
    // empty separator gives the whole text as one piece.
    static std::vector<std::string> Split(std::string_view text, std::string_view separator,
                                          bool removeEmpty = false);
    static bool Contains(std::string_view text, std::string_view part);
};

}  // namespace sky
