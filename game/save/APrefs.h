#pragma once

#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace Tovrin::Collection {

// Typed values over the preference store. On top of the store's integers, floats and strings it
// keeps booleans (the integer 1 or 0; only 1 reads true), doubles (invariant round-trip text of 17
// significant digits, whatever the player's locale) and date-times (the decimal text of the signed
// 64-bit binary date form). Each write says whether to flush at once; DeleteKey and DeleteAll
// always flush. A value that does not read back (a double or date text that does not parse) gives
// the default and a log line.
class APrefs {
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
    // Flushes the store; false (logged by the store) when the commit failed, in which case the
    // values stay in memory for the next flush.
    static bool Save();
};

}  // namespace Tovrin::Collection
