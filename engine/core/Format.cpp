/*
 * Builds display and save text for numbers, durations and colours, and parses numbers back, using
 * to_chars, from_chars and ASCII comparisons. Rounded decimal forms share one path: ScaledDigits
 * yields a plain string of digits, and the caller then adds sign, point or commas, so rounding
 * happens in a single place. Infinities and NaN branch off before that path, which expects finite
 * input. The parsers write their output only once the whole text has been accepted. No state is
 * kept between calls.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace sky {
namespace {

// Longest span the duration forms accept; far beyond any countdown and safe to convert to int64.
constexpr double kMaxDisplaySeconds = 1e15;
// Fixed forms work from the value's 15 significant digits, so 2.675 shows as "2.68" (what the
// player reads) and not as the "2.67" of its binary expansion 2.67499999...
constexpr int kFixedSignificantDigits = 15;

// The result is a view into the caller's text, not a copy, so it lives no longer than that text.
std::string_view Trim(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

// Expects a value already known not to be finite. NaN is tested first because it compares false
// with 0 and would otherwise read as "Infinity".
std::string NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// Turns to_chars' "e+07" into the invariant "E+07" (to_chars already writes two exponent digits).
void UpperExponent(std::string& text) {
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
}

std::string GroupDigits(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    size_t lead = digits.size() % 3;
    // A length divisible by three starts with a full group; without this, "123456" would come out
    // as ",123,456".
    if (lead == 0) lead = 3;
    out.append(digits.substr(0, lead));
    for (size_t i = lead; i < digits.size(); i += 3) {
        out += ',';
        out.append(digits.substr(i, 3));
    }
    return out;
}

// Adds one to a string of decimal digits; "999" becomes "1000".
void IncrementDigits(std::string& digits) {
    // Carries from the last digit: each 9 turns to 0 and the loop moves left until a digit can
    // take the one. Only an all-nines string falls through to the insert.
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The digits of |value| * 10^decimals, rounded half away from zero, as an integer text.
std::string ScaledDigits(double magnitude, int decimals) {
    // Expects a finite, non-negative value. For 2.675 with 2 decimals the text is
    // "2.67500000000000e+00", so the digits are "267500000000000" and keep is 3; the digit at
    // index 3 is 5, and "267" rounds up to "268".
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                             kFixedSignificantDigits - 1);
    std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    size_t ePos = text.find('e');
    std::string digits;
    digits += text[0];
    digits.append(text.substr(2, ePos - 2));
    int exponent = 0;
    // from_chars takes a minus sign but not a plus, so the plus is stepped over.
    std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exponent);
    // The number of leading digits that survive: those before the decimal point plus the decimals
    // asked for. It is zero or negative when the value starts to the right of the last shown
    // place.
    int keep = exponent + 1 + decimals;
    if (keep < 0) return "0";
    // The first digit sits just past the last shown place, so it alone decides: 0.5 with no
    // decimals gives "1", 0.4 gives "0".
    if (keep == 0) return digits[0] >= '5' ? "1" : "0";
    // Places beyond the 15 significant digits are filled with zeros, which also keeps the index
    // below in range.
    if (keep >= static_cast<int>(digits.size())) {
        digits.append(static_cast<size_t>(keep) - digits.size(), '0');
        return digits;
    }
    bool roundUp = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    if (roundUp) IncrementDigits(digits);
    return digits;
}

template <class Int>
bool ParseInteger(std::string_view text, Int& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    Int value{};
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: from_chars reports success for "12a" and merely stops at the "a".
    // Parsing into a local keeps the caller's value intact on failure.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return false;
    out = value;
    return true;
}

uint8_t ChannelByte(float channel) {
    if (!(channel > 0.0f)) return 0;  // also NaN
    if (channel >= 1.0f) return 255;
    // Rounds to the nearest step, so 0.5 gives 127.5 and then 128.
    return static_cast<uint8_t>(std::lround(channel * 255.0f));
}

}  // namespace

std::string Format::Grouped(int64_t value) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    // The sign is cut from the text rather than by negating the value, which would overflow for
    // the smallest int64.
    if (value < 0) return "-" + GroupDigits(text.substr(1));
    return GroupDigits(text);
}

std::string Format::Grouped(double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    std::string digits = ScaledDigits(std::fabs(value), 0);
    // Decided after rounding, so -0.4 shows as "0" and not "-0".
    bool negative = value < 0 && digits != "0";
    return (negative ? "-" : "") + GroupDigits(digits);
}

std::string Format::RoundTrip(double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    char buf[48];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 17);
    std::string text(buf, res.ptr);
    UpperExponent(text);
    return text;
}

std::string Format::General(float value, char decimalSeparator) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    if (value == 0.0f) return "0";  // also -0: a minus on zero only confuses a reader
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    std::string text(buf, res.ptr);
    UpperExponent(text);
    for (char& c : text) {
        if (c == '.') c = decimalSeparator;
    }
    return text;
}

std::string Format::Fixed(double value, int decimals) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    if (decimals < 0) decimals = 0;
    std::string digits = ScaledDigits(std::fabs(value), decimals);
    size_t need = static_cast<size_t>(decimals) + 1;
    // Guarantees a digit before the point: 0.05 with 2 decimals arrives as "5", becomes "005" and
    // prints as "0.05".
    if (digits.size() < need) digits.insert(0, need - digits.size(), '0');
    size_t intLen = digits.size() - static_cast<size_t>(decimals);
    bool allZero = digits.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (value < 0 && !allZero) out += '-';
    out.append(digits, 0, intLen);
    if (decimals > 0) {
        out += '.';
        out.append(digits, intLen, std::string::npos);
    }
    return out;
}

std::string Format::Pad2(int64_t value) {
    // Negates in unsigned arithmetic, where the smallest int64 has a representable magnitude.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return value < 0 ? "-" + digits : digits;
}

std::string Format::Clock(double totalSeconds) {
    double s = totalSeconds > 0 ? std::fmin(totalSeconds, kMaxDisplaySeconds) : 0.0;  // NaN -> 0
    auto hours = static_cast<int64_t>(std::trunc(s / 3600.0));
    auto minutes = static_cast<int64_t>(std::trunc(std::fmod(s / 60.0, 60.0)));
    // Each field is cut down on its own, so 3661.9 seconds gives 1, 1 and 1, shown as "01:01:01".
    auto seconds = static_cast<int64_t>(std::trunc(std::fmod(s, 60.0)));
    return Pad2(hours) + ":" + Pad2(minutes) + ":" + Pad2(seconds);
}

std::string Format::DaysHours(double totalSeconds) {
    double s = totalSeconds > 0 ? std::fmin(totalSeconds, kMaxDisplaySeconds) : 0.0;
    auto days = static_cast<int64_t>(std::trunc(s / 86400.0));
    // For 190800 seconds, 53 whole hours leave 5 after two days, giving "2d05h".
    auto hours = static_cast<int64_t>(std::trunc(std::fmod(s / 3600.0, 24.0)));
    return std::to_string(days) + "d" + Pad2(hours) + "h";
}

std::string Format::ColorHex(const Color& color) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (float channel : {color.r, color.g, color.b}) {
        uint8_t byte = ChannelByte(channel);
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
    return out;
}

// The type of the output sets the accepted range: 2147483648 fails here with a 32-bit int but
// passes ParseInt64.
bool Format::ParseInt(std::string_view text, int& out) { return ParseInteger(text, out); }

bool Format::ParseInt64(std::string_view text, int64_t& out) { return ParseInteger(text, out); }

// The sign is taken off first and put back at the end, so the word forms and plain decimals share
// its handling; a sign on NaN is dropped. Text whose value is out of range for a double, such as
// "1e999", returns false.
bool Format::ParseDouble(std::string_view text, double& out) {
    text = Trim(text);
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (EqualsIgnoreCase(body, "Infinity")) {
        out = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    if (EqualsIgnoreCase(body, "NaN")) {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    // from_chars would also take "inf" and "nan(...)"; only plain decimal text gets this far.
    if (body.empty() || !((body.front() >= '0' && body.front() <= '9') || body.front() == '.')) return false;
    double value = 0.0;
    auto res = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != body.data() + body.size()) return false;
    out = negative ? -value : value;
    return true;
}

std::string Format::ToLowerInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::vector<std::string> Format::Split(std::string_view text, std::string_view separator, bool removeEmpty) {
    std::vector<std::string> pieces;
    // An empty separator would match at every position without moving the start forward, so the
    // loop below would never end.
    if (separator.empty()) {
        if (!(removeEmpty && text.empty())) pieces.emplace_back(text);
        return pieces;
    }
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        // After a trailing separator the start equals the text length, which substr allows; "a,b,"
        // split on "," therefore ends with an empty piece.
        std::string_view piece =
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (!(removeEmpty && piece.empty())) pieces.emplace_back(piece);
        if (at == std::string_view::npos) break;
        start = at + separator.size();
    }
    return pieces;
}

// An empty part is found in any text, including an empty one.
bool Format::Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace sky
