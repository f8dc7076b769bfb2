#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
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
// type keeps the default and is logged, malformed text fails without touching the record.
// Nothing here throws.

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

inline void WrongType(const std::string& path, const char* expected) {
    Log::Warning("JSON: '" + path + "' is not " + expected + "; keeping the default");
}

template <class T>
void FromValue(const JsonValue& j, T& out, const std::string& path);

template <class T>
void FromValue(const JsonValue& j, T& out, const std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) out = j.get<bool>();
        else if (j.is_number_integer()) out = j.get<int64_t>() != 0;
        else WrongType(path, "a boolean");
    } else if constexpr (std::is_enum_v<T>) {
        if (j.is_number_integer()) out = static_cast<T>(j.get<int64_t>());
        else WrongType(path, "an integer (enum)");
    } else if constexpr (std::is_floating_point_v<T>) {
        if (j.is_number()) out = static_cast<T>(j.get<double>());
        else WrongType(path, "a number");
    } else if constexpr (std::is_integral_v<T>) {
        if (j.is_number_integer()) {
            out = static_cast<T>(j.get<int64_t>());
        } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
            out = static_cast<T>(j.get<double>());
        } else {
            WrongType(path, "an integer");
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) out = j.get<std::string>();
        else if (j.is_null()) out.clear();
        else WrongType(path, "a string");
    } else if constexpr (IsVector<T>::value) {
        if (j.is_null()) {
            out.clear();
        } else if (j.is_array()) {
            T list;
            list.reserve(j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                typename T::value_type e{};
                FromValue(j[i], e, path + "[" + std::to_string(i) + "]");
                list.push_back(std::move(e));
            }
            out = std::move(list);
        } else {
            WrongType(path, "a list");
        }
    } else if constexpr (IsArray<T>::value) {
        if (j.is_array()) {
            for (size_t i = 0; i < j.size() && i < out.size(); ++i) {
                FromValue(j[i], out[i], path + "[" + std::to_string(i) + "]");
            }
        } else if (!j.is_null()) {
            WrongType(path, "a list");
        }
    } else if constexpr (Record<T>) {
        if (j.is_null()) {
            out = T{};
        } else if (j.is_object()) {
            SkyVisitFields(out, [&j, &path](const char* name, auto& field) {
                auto it = j.find(name);
                if (it == j.end()) return;
                FromValue(*it, field, path.empty() ? std::string(name) : path + "." + name);
            });
        } else {
            WrongType(path, "an object");
        }
    } else {
        static_assert(sizeof(T) == 0, "type is not serialisable: declare it with SKY_RECORD");
    }
}

}  // namespace json_detail

class Json {
public:
    template <class T>
    static JsonValue ToJson(const T& value) {
        return json_detail::ToValue(value);
    }

    template <class T>
    static void FromJson(const JsonValue& j, T& value) {
        json_detail::FromValue(j, value, std::string());
    }

    // Compact text; invalid UTF-8 in strings is replaced rather than failing.
    template <class T>
    static std::string Write(const T& value) {
        return Dump(ToJson(value));
    }

    // False (with a log line naming `what`) when the text is not JSON; the value is then untouched.
    template <class T>
    static bool Read(std::string_view text, T& value, std::string_view what = "record") {
        JsonValue j;
        if (!Parse(text, j, what)) return false;
        if constexpr (json_detail::Record<T>) {
            if (!j.is_object()) {
                Log::Warning("JSON: " + std::string(what) + " is not an object");
                return false;
            }
        }
        FromJson(j, value);
        return true;
    }

    static bool Parse(std::string_view text, JsonValue& out, std::string_view what = "text");
    static std::string Dump(const JsonValue& j);
};

}  // namespace sky
