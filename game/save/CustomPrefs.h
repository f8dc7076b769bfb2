#pragma once

#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "game/save/APrefs.h"

// The typed-value wrapper of the global namespace: the same surface and the same stored forms as
// Tovrin::Collection::APrefs (both write the same keys the same way), plus whole records kept as
// JSON text.
class CustomPrefs {
public:
    static const std::string DEFAULT_STRING;
    static const sky::DateTime DEFAULT_DATE_TIME;

    static void SetBool(std::string_view _key, bool _value, bool _isSaveImmediately = false);
    static bool GetBool(std::string_view _key);
    static bool GetBool(std::string_view _key, bool _defaultValue);

    static void SetInt(std::string_view _key, int _value, bool _isSaveImmediately = false);
    static int GetInt(std::string_view _key);
    static int GetInt(std::string_view _key, int _defaultValue);

    static void SetFloat(std::string_view _key, float _value, bool _isSaveImmediately = false);
    static float GetFloat(std::string_view _key);
    static float GetFloat(std::string_view _key, float _defaultValue);

    static void SetDouble(std::string_view _key, double _value, bool _isSaveImmediately = false);
    static double GetDouble(std::string_view _key);
    static double GetDouble(std::string_view _key, double _defaultValue);

    static void SetString(std::string_view _key, std::string_view _value, bool _isSaveImmediately = false);
    static std::string GetString(std::string_view _key);
    static std::string GetString(std::string_view _key, std::string_view _defaultValue);

    static void SetDateTime(std::string_view _key, sky::DateTime _value, bool _isSaveImmediately = false);
    static sky::DateTime GetDateTime(std::string_view _key);
    static sky::DateTime GetDateTime(std::string_view _key, sky::DateTime _defaultValue);

    static bool HasKey(std::string_view _key);
    static void DeleteKey(std::string_view _key);
    static void DeleteAll();
    static bool Save();

    // A record as JSON text. An empty or unreadable text reads as a default-constructed record.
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
        if (sky::Json::Read(text, parsed, _key)) value = std::move(parsed);
        return value;
    }
};
