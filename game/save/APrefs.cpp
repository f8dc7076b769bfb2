/*
 * Wraps the current preference store in typed getters and setters. Types the store lacks are
 * converted on the way in and checked on the way out, so a bad value ends in the caller's default.
 * Writes stay in memory until a flush, and a flush commits the store as a whole, so one immediate
 * write also carries earlier pending ones with it.
 */
#include "game/save/APrefs.h"

#include <cstdint>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"

namespace Tovrin::Collection {

namespace {

// Looked up on each call and not kept, so a change of the current store takes effect at once.
sky::PrefStore& Store() { return sky::PrefStore::Current(); }

// The result of Save is dropped here, so a setter's caller does not learn of a failed flush; call
// Save directly to find out.
void FlushIf(bool now) {
    if (now) APrefs::Save();
}

}  // namespace

const std::string APrefs::DEFAULT_STRING;
// Initialised at program start in no fixed order against other source files, so their static
// initialisers must not read it.
const sky::DateTime APrefs::DEFAULT_DATE_TIME = sky::DateTime::MinValue();

void APrefs::SetBool(std::string_view _key, bool _value, bool _isSaveImmediately) {
    Store().SetInt(_key, _value ? 1 : 0);
    FlushIf(_isSaveImmediately);
}

bool APrefs::GetBool(std::string_view _key) { return Store().GetInt(_key, 0) == 1; }

// The default goes through the same 1 or 0 form, so it applies when the key is absent. A stored 2
// reads false even with a default of true.
bool APrefs::GetBool(std::string_view _key, bool _defaultValue) {
    return Store().GetInt(_key, _defaultValue ? 1 : 0) == 1;
}

void APrefs::SetInt(std::string_view _key, int _value, bool _isSaveImmediately) {
    Store().SetInt(_key, _value);
    FlushIf(_isSaveImmediately);
}

int APrefs::GetInt(std::string_view _key) { return Store().GetInt(_key, 0); }

int APrefs::GetInt(std::string_view _key, int _defaultValue) { return Store().GetInt(_key, _defaultValue); }

void APrefs::SetFloat(std::string_view _key, float _value, bool _isSaveImmediately) {
    Store().SetFloat(_key, _value);
    FlushIf(_isSaveImmediately);
}

float APrefs::GetFloat(std::string_view _key) { return Store().GetFloat(_key, 0.0f); }

float APrefs::GetFloat(std::string_view _key, float _defaultValue) { return Store().GetFloat(_key, _defaultValue); }

void APrefs::SetDouble(std::string_view _key, double _value, bool _isSaveImmediately) {
    Store().SetString(_key, sky::Format::RoundTrip(_value));
    FlushIf(_isSaveImmediately);
}

double APrefs::GetDouble(std::string_view _key) { return GetDouble(_key, 0.0); }

double APrefs::GetDouble(std::string_view _key, double _defaultValue) {
    const std::string text = Store().GetString(_key);
    // Empty text gives the default without a log line; the warning is kept for text that is
    // present but does not parse.
    if (text.empty()) return _defaultValue;
    double value = 0.0;
    if (!sky::Format::ParseDouble(text, value)) {
        sky::Log::Warning("APrefs: '" + std::string(_key) + "' holds '" + text + "', not a number; using the default");
        return _defaultValue;
    }
    return value;
}

void APrefs::SetString(std::string_view _key, std::string_view _value, bool _isSaveImmediately) {
    Store().SetString(_key, _value);
    FlushIf(_isSaveImmediately);
}

std::string APrefs::GetString(std::string_view _key) { return Store().GetString(_key, DEFAULT_STRING); }

std::string APrefs::GetString(std::string_view _key, std::string_view _defaultValue) {
    return Store().GetString(_key, _defaultValue);
}

void APrefs::SetDateTime(std::string_view _key, sky::DateTime _value, bool _isSaveImmediately) {
    Store().SetString(_key, std::to_string(_value.ToBinary()));
    FlushIf(_isSaveImmediately);
}

sky::DateTime APrefs::GetDateTime(std::string_view _key) { return GetDateTime(_key, DEFAULT_DATE_TIME); }

sky::DateTime APrefs::GetDateTime(std::string_view _key, sky::DateTime _defaultValue) {
    const std::string text = Store().GetString(_key);
    if (text.empty()) return _defaultValue;
    int64_t binary = 0;
    sky::DateTime value;
    // Two checks in order: the text must be a 64-bit integer, and that integer must form a valid
    // date. "12x" fails the first, so the second is not tried on an unset number.
    if (!sky::Format::ParseInt64(text, binary) || !sky::DateTime::TryFromBinary(binary, value)) {
        sky::Log::Warning("APrefs: '" + std::string(_key) + "' holds '" + text +
                          "', not a stored date; using the default");
        return _defaultValue;
    }
    return value;
}

bool APrefs::HasKey(std::string_view _key) { return Store().HasKey(_key); }

// Flushes at once, which also commits writes made earlier without a flush.
void APrefs::DeleteKey(std::string_view _key) {
    Store().DeleteKey(_key);
    Save();
}

void APrefs::DeleteAll() {
    Store().DeleteAll();
    Save();
}

bool APrefs::Save() { return Store().Save(); }

}  // namespace Tovrin::Collection
