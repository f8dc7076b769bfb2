/*
 * Guards the JSON library's entry and exit points, so bad text or an unwritable value gives a
 * result instead of an exception. Parse and IsObjectText apply the same checks for byte-order
 * marks and NUL bytes before the library sees the text; Parse logs what it refuses, IsObjectText
 * stays silent.
 */
#include "engine/core/Json.h"

namespace sky {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool StartsWithMark(std::string_view text) { return text.substr(0, kByteOrderMark.size()) == kByteOrderMark; }

// One mark is an editor's doing and is skipped; the parser must not skip a second one for us.
std::string_view WithoutByteOrderMark(std::string_view text) {
    if (StartsWithMark(text)) text.remove_prefix(kByteOrderMark.size());
    return text;
}

}  // namespace

bool Json::IsObjectText(std::string_view text) {
    text = WithoutByteOrderMark(text);
    if (StartsWithMark(text) || text.find('\0') != std::string_view::npos) return false;
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Valid JSON of another kind, such as [1], is turned away here.
    if (first == std::string_view::npos || text[first] != '{') return false;
    return JsonValue::accept(text.begin(), text.end());
}

bool Json::Parse(std::string_view text, JsonValue& out, std::string_view what) {
    text = WithoutByteOrderMark(text);
    // The offset counts from after a skipped mark: a NUL right behind the mark is reported at 0,
    // not 3.
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
        Log::Warningf("JSON: malformed %.*s: a NUL byte at offset %zu", static_cast<int>(what.size()), what.data(), nul);
        return false;
    }
    if (StartsWithMark(text)) {
        Log::Warningf("JSON: malformed %.*s: a second byte-order mark", static_cast<int>(what.size()), what.data());
        return false;
    }
    try {
        // A parse error throws before the assignment, so out keeps its old value.
        out = JsonValue::parse(text.begin(), text.end());
        return true;
    } catch (const std::exception& e) {
        Log::Warning("JSON: malformed " + std::string(what) + ": " + e.what());
        return false;
    }
}

std::string Json::Dump(const JsonValue& j) {
    try {
        return j.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
    } catch (const std::exception& e) {
        Log::Error(std::string("JSON: could not write a value: ") + e.what());
        return "{}";
    }
}

}  // namespace sky
