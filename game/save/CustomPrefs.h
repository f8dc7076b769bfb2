#pragma once

#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "game/save/APrefs.h"

// The typed-value wrapper of the global namespace: the surface and the stored forms of
// Tovrin::Collection::APrefs itself (both write the same keys the same way), plus whole records
// kept as JSON text.
class CustomPrefs : public Tovrin::Collection::APrefs {
public:
    // A record as JSON text. An empty or unreadable text, or an object naming none of the record's
    // fields, reads as a default-constructed record.
    template <class T>
    static void SetObjectValue(std::string_view _key, const T& _value, bool _saveImmediately = false) {
        SetString(_key, sky::Json::Write(_value), _saveImmediately);
    }
    // No record: the empty text.
    static void SetObjectValue(std::string_view _key, std::nullptr_t, bool _saveImmediately = false) {
        SetString(_key, "", _saveImmediately);
    }
    template <class T>
    static T GetObjectValue(std::string_view _key) {
        T value{};
        const std::string text = GetString(_key);
        if (text.empty()) return value;
        T parsed{};
        sky::JsonReadReport report;
        if (!sky::Json::Read(text, parsed, _key, &report)) return value;
        if constexpr (sky::json_detail::Record<T>) {
            // The same rule as the saves: an object that names none of the record's fields is not it.
            if (report.knownFields == 0) {
                sky::Log::Warning("CustomPrefs: '" + std::string(_key) + "' holds none of the record's fields; using a default record");
                return value;
            }
        }
        return parsed;
    }
};
