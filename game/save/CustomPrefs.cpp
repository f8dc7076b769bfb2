/*
 * Backs the typed preference calls of the global namespace by handing each one to the base class
 * APrefs, so no state or cache lives here. Setters pass the save-immediately flag straight on, and
 * getters come with or without a caller's default. For text and dates the short getter supplies
 * one of the two shared constants below; for the other types it leaves the fallback to APrefs.
 */
#include "game/save/CustomPrefs.h"

using Tovrin::Collection::APrefs;

const std::string CustomPrefs::DEFAULT_STRING;
const sky::DateTime CustomPrefs::DEFAULT_DATE_TIME = sky::DateTime::MinValue();

void CustomPrefs::SetBool(std::string_view _key, bool _value, bool _isSaveImmediately) {
    // The APrefs:: prefix is needed in these forwarders: this class hides the base method with one
    // of the same name and parameters, so an unqualified call would recurse without end.
    APrefs::SetBool(_key, _value, _isSaveImmediately);
}
bool CustomPrefs::GetBool(std::string_view _key) { return APrefs::GetBool(_key); }
bool CustomPrefs::GetBool(std::string_view _key, bool _defaultValue) { return APrefs::GetBool(_key, _defaultValue); }

void CustomPrefs::SetInt(std::string_view _key, int _value, bool _isSaveImmediately) {
    APrefs::SetInt(_key, _value, _isSaveImmediately);
}
int CustomPrefs::GetInt(std::string_view _key) { return APrefs::GetInt(_key); }
int CustomPrefs::GetInt(std::string_view _key, int _defaultValue) { return APrefs::GetInt(_key, _defaultValue); }

void CustomPrefs::SetFloat(std::string_view _key, float _value, bool _isSaveImmediately) {
    APrefs::SetFloat(_key, _value, _isSaveImmediately);
}
float CustomPrefs::GetFloat(std::string_view _key) { return APrefs::GetFloat(_key); }
float CustomPrefs::GetFloat(std::string_view _key, float _defaultValue) {
    return APrefs::GetFloat(_key, _defaultValue);
}

void CustomPrefs::SetDouble(std::string_view _key, double _value, bool _isSaveImmediately) {
    APrefs::SetDouble(_key, _value, _isSaveImmediately);
}
double CustomPrefs::GetDouble(std::string_view _key) { return APrefs::GetDouble(_key); }
double CustomPrefs::GetDouble(std::string_view _key, double _defaultValue) {
    return APrefs::GetDouble(_key, _defaultValue);
}

void CustomPrefs::SetString(std::string_view _key, std::string_view _value, bool _isSaveImmediately) {
    APrefs::SetString(_key, _value, _isSaveImmediately);
}
// Uses the two-argument form, so the fallback for a missing text is decided by this class and not
// by APrefs.
std::string CustomPrefs::GetString(std::string_view _key) { return APrefs::GetString(_key, DEFAULT_STRING); }
std::string CustomPrefs::GetString(std::string_view _key, std::string_view _defaultValue) {
    return APrefs::GetString(_key, _defaultValue);
}

void CustomPrefs::SetDateTime(std::string_view _key, sky::DateTime _value, bool _isSaveImmediately) {
    APrefs::SetDateTime(_key, _value, _isSaveImmediately);
}
// As with text, the fallback is this class's own: a date without a stored value is meant to read
// as DateTime::MinValue().
sky::DateTime CustomPrefs::GetDateTime(std::string_view _key) { return APrefs::GetDateTime(_key, DEFAULT_DATE_TIME); }
sky::DateTime CustomPrefs::GetDateTime(std::string_view _key, sky::DateTime _defaultValue) {
    return APrefs::GetDateTime(_key, _defaultValue);
}

bool CustomPrefs::HasKey(std::string_view _key) { return APrefs::HasKey(_key); }
void CustomPrefs::DeleteKey(std::string_view _key) { APrefs::DeleteKey(_key); }
// Takes no key or filter, so it is not limited to keys written through this class.
void CustomPrefs::DeleteAll() { APrefs::DeleteAll(); }
bool CustomPrefs::Save() { return APrefs::Save(); }
