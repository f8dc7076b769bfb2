#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ForEachMacro.h"
#include "engine/core/Log.h"

// JSON of plain records. A record declares its fields once, in order, after its definition:
//
//     struct Bar { int id = 0; float speed = 1.5f; };
//     SKY_RECORD(Bar, id, speed)
//
// Writing gives compact text of the fields in declared order (enums as integers, floats as the
// shortest text that reads back to the same float). Reading starts from the record's current
// (constructor) values: missing keys keep them, unknown keys are ignored, a value of the wrong
// type, a number that does not fit its field (1e10 for an int, 1e300 for a float) or a value over
// the read's bounds keeps the default and is logged, malformed text fails without touching the
// record. Nothing here throws.

#define SKY_JSON_VISIT_FIELD(name) visit(#name, record.name);

#define SKY_RECORD(Type, ...)                                                   \
    [[maybe_unused]] inline void SkyVisitFields(Type& record, auto&& visit) {   \
        SKY_FOR_EACH(SKY_JSON_VISIT_FIELD, __VA_ARGS__)                         \
    }                                                                           \
    [[maybe_unused]] inline void SkyVisitFields(const Type& record, auto&& visit) { \
        SKY_FOR_EACH(SKY_JSON_VISIT_FIELD, __VA_ARGS__)                         \
    }

// Base record's fields first, then the derived record's own.
#define SKY_RECORD_DERIVED(Type, Base, ...)                                     \
    [[maybe_unused]] inline void SkyVisitFields(Type& record, auto&& visit) {   \
        SkyVisitFields(static_cast<Base&>(record), visit);                      \
        SKY_FOR_EACH(SKY_JSON_VISIT_FIELD, __VA_ARGS__)                         \
    }                                                                           \
    [[maybe_unused]] inline void SkyVisitFields(const Type& record, auto&& visit) { \
        SkyVisitFields(static_cast<const Base&>(record), visit);                \
        SKY_FOR_EACH(SKY_JSON_VISIT_FIELD, __VA_ARGS__)                         \
    }

// A record with no fields of its own (a marker or an empty base).
#define SKY_RECORD_EMPTY(Type)                                                  \
    [[maybe_unused]] inline void SkyVisitFields(Type&, auto&&) {}               \
    [[maybe_unused]] inline void SkyVisitFields(const Type&, auto&&) {}

namespace sky {

using JsonValue = nlohmann::ordered_json;

// Bounds on what one read takes into a record: a longer text field, or a list with more entries,
// is refused (the list keeps its first entries) and counted as damage.
struct JsonLimits {
    size_t maxStringBytes = 4096;
    size_t maxListLength = 4096;
};

// What a read of a record found.
struct JsonReadReport {
    int knownFields = 0;  // the record's own field names present at its top level
    int refused = 0;      // values not taken: wrong type, out of range, over a bound
    bool Damaged() const { return refused > 0; }
};

namespace json_detail {

struct NoopVisitor {
    template <class V>
    void operator()(const char*, V&) const {}
};

template <class T>
concept Record = requires(T& t) { SkyVisitFields(t, NoopVisitor{}); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

// The shortest decimal that reads back to the same float, held as the double of that decimal so
// the writer prints it as written ("0.1", not "0.10000000149011612").
inline double FloatForText(float f) {
    if (!std::isfinite(f)) return 0.0;
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0.0;
    std::from_chars(buf, res.ptr, d);
    return d;
}

template <class T>
JsonValue ToValue(const T& v);

template <class T>
JsonValue ToValue(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return JsonValue(v);
    } else if constexpr (std::is_enum_v<T>) {
        return JsonValue(static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(v)));
    } else if constexpr (std::is_same_v<T, float>) {
        return JsonValue(FloatForText(v));
    } else if constexpr (std::is_same_v<T, double>) {
        return JsonValue(std::isfinite(v) ? v : 0.0);
    } else if constexpr (std::is_integral_v<T>) {
        return JsonValue(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return JsonValue(v);
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        JsonValue arr = JsonValue::array();
        for (const auto& e : v) arr.push_back(ToValue(e));
        return arr;
    } else if constexpr (Record<T>) {
        JsonValue obj = JsonValue::object();
        SkyVisitFields(v, [&obj](const char* name, const auto& field) { obj[name] = ToValue(field); });
        return obj;
    } else {
        static_assert(sizeof(T) == 0, "type is not serialisable: declare it with SKY_RECORD");
    }
}

// What one read met on its way: values it refused keep the record's defaults and are counted, so
// a caller can tell a clean record from a damaged one.
struct ReadContext {
    const JsonLimits& limits;
    int refused = 0;
};

inline void WrongType(ReadContext& ctx, const std::string& path, const char* expected) {
    ++ctx.refused;
    Log::Warning("JSON: '" + path + "' is not " + expected + "; keeping the default");
}

inline void OutOfRange(ReadContext& ctx, const std::string& path, const JsonValue& j, const char* field) {
    ++ctx.refused;
    std::string text = j.dump();
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    Log::Warning("JSON: '" + path + "' holds " + text + ", which does not fit " + field + "; keeping the default");
}

// The number as an integer of type I when it is one and fits; floats count only when they hold a
// whole number in range (1e10 does not fit an int, 2.0 is 2).
template <class I>
bool FitInteger(const JsonValue& j, I& out) {
    using L = std::numeric_limits<I>;
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(L::max())) return false;
        out = static_cast<I>(u);
        return true;
    }
    if (j.is_number_integer()) {
        const int64_t i = j.get<int64_t>();
        if constexpr (L::is_signed) {
            if (i < static_cast<int64_t>(L::min()) || i > static_cast<int64_t>(L::max())) return false;
        } else {
            if (i < 0 || static_cast<uint64_t>(i) > static_cast<uint64_t>(L::max())) return false;
        }
        out = static_cast<I>(i);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // 2^digits is exact as a double and one past the largest value of I.
        const double limit = std::ldexp(1.0, L::digits);
        const double lowest = L::is_signed ? -limit : 0.0;
        if (!std::isfinite(d) || std::trunc(d) != d || d < lowest || d >= limit) return false;
        out = static_cast<I>(d);
        return true;
    }
    return false;
}

template <class T>
void FromValue(const JsonValue& j, T& out, const std::string& path, ReadContext& ctx);

template <class T>
void FromValue(const JsonValue& j, T& out, const std::string& path, ReadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) out = j.get<bool>();
        else if (j.is_number_integer()) out = j.get<int64_t>() != 0;
        else WrongType(ctx, path, "a boolean");
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        U raw{};
        if (!j.is_number_integer()) WrongType(ctx, path, "an integer (enum)");
        else if (!FitInteger(j, raw)) OutOfRange(ctx, path, j, "its kind");
        else out = static_cast<T>(raw);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) {
            WrongType(ctx, path, "a number");
        } else {
            const double d = j.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
                OutOfRange(ctx, path, j, std::is_same_v<T, float> ? "a float" : "a double");
            } else {
                out = static_cast<T>(d);
            }
        }
    } else if constexpr (std::is_integral_v<T>) {
        T v{};
        if (!j.is_number()) WrongType(ctx, path, "an integer");
        else if (!FitInteger(j, v)) OutOfRange(ctx, path, j, sizeof(T) == 8 ? "a 64-bit integer" : "its integer field");
        else out = v;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) {
            const auto& text = j.get_ref<const std::string&>();
            if (text.size() > ctx.limits.maxStringBytes) {
                ++ctx.refused;
                Log::Warningf("JSON: '%s' holds a text of %zu bytes, over the %zu a field may hold; keeping the default",
                              path.c_str(), text.size(), ctx.limits.maxStringBytes);
            } else {
                out = text;
            }
        } else if (j.is_null()) {
            out.clear();
        } else {
            WrongType(ctx, path, "a string");
        }
    } else if constexpr (IsVector<T>::value) {
        if (j.is_null()) {
            out.clear();
        } else if (j.is_array()) {
            size_t count = j.size();
            if (count > ctx.limits.maxListLength) {
                ++ctx.refused;
                Log::Warningf("JSON: '%s' lists %zu entries, over the %zu a list may hold; keeping the first %zu",
                              path.c_str(), count, ctx.limits.maxListLength, ctx.limits.maxListLength);
                count = ctx.limits.maxListLength;
            }
            T list;
            list.reserve(count);
            for (size_t i = 0; i < count; ++i) {
                typename T::value_type e{};
                FromValue(j[i], e, path + "[" + std::to_string(i) + "]", ctx);
                list.push_back(std::move(e));
            }
            out = std::move(list);
        } else {
            WrongType(ctx, path, "a list");
        }
    } else if constexpr (IsArray<T>::value) {
        if (j.is_array()) {
            for (size_t i = 0; i < j.size() && i < out.size(); ++i) {
                FromValue(j[i], out[i], path + "[" + std::to_string(i) + "]", ctx);
            }
        } else if (!j.is_null()) {
            WrongType(ctx, path, "a list");
        }
    } else if constexpr (Record<T>) {
        if (j.is_null()) {
            out = T{};
        } else if (j.is_object()) {
            SkyVisitFields(out, [&j, &path, &ctx](const char* name, auto& field) {
                auto it = j.find(name);
                if (it == j.end()) return;
                FromValue(*it, field, path.empty() ? std::string(name) : path + "." + name, ctx);
            });
        } else {
            WrongType(ctx, path, "an object");
        }
    } else {
        static_assert(sizeof(T) == 0, "type is not serialisable: declare it with SKY_RECORD");
    }
}

// How many of the record's own field names the object holds, and how many fields it declares.
template <class T>
std::pair<int, int> KnownFields(const JsonValue& j, const T& record) {
    int known = 0;
    int declared = 0;
    SkyVisitFields(record, [&](const char* name, const auto&) {
        ++declared;
        if (j.contains(name)) ++known;
    });
    return {known, declared};
}

}  // namespace json_detail

class Json {
public:
    template <class T>
    static JsonValue ToJson(const T& value) {
        return json_detail::ToValue(value);
    }

    // Takes what fits from `j` into `value`; returns the number of values refused (each logged).
    template <class T>
    static int FromJson(const JsonValue& j, T& value, const JsonLimits& limits = {}) {
        json_detail::ReadContext ctx{limits};
        json_detail::FromValue(j, value, std::string(), ctx);
        return ctx.refused;
    }

    // Compact text; invalid UTF-8 in strings is replaced rather than failing.
    template <class T>
    static std::string Write(const T& value) {
        return Dump(ToJson(value));
    }

    // False (with a log line naming `what`) when the text is not JSON, or, for a record, not an
    // object; the value is then untouched. Values that do not fit are refused one by one (logged,
    // the field keeps its value) and counted in `report`.
    template <class T>
    static bool Read(std::string_view text, T& value, std::string_view what = "record", JsonReadReport* report = nullptr,
                     const JsonLimits& limits = {}) {
        JsonValue j;
        if (!Parse(text, j, what)) return false;
        JsonReadReport found;
        if constexpr (json_detail::Record<T>) {
            if (!j.is_object()) {
                Log::Warning("JSON: " + std::string(what) + " is not an object");
                return false;
            }
            found.knownFields = json_detail::KnownFields(j, value).first;
        }
        found.refused = FromJson(j, value, limits);
        if (report != nullptr) *report = found;
        return true;
    }

    // The one reader of JSON text: a leading UTF-8 byte-order mark is skipped, and a NUL byte
    // anywhere is malformed (it would otherwise end the text early and hide what follows).
    static bool Parse(std::string_view text, JsonValue& out, std::string_view what = "text");
    // Whether Parse would take the text as a JSON object; logs nothing.
    static bool IsObjectText(std::string_view text);
    static std::string Dump(const JsonValue& j);
};

}  // namespace sky
