#include "engine/core/Json.h"

namespace sky {

bool Json::Parse(std::string_view text, JsonValue& out, std::string_view what) {
    try {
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
