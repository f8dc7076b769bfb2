#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Json.h"

namespace Tovrin::Collection {

// One whole record as compact JSON text under one preference key: the player, daily and endless
// saves keep their records through nothing else. Saving flushes the store at once.
//
// A stored text that is not a JSON object counts as no record: it is logged and copied under the
// key plus ".corrupt" before anything can overwrite it, so a bad write never silently costs a
// player their progress. An empty text (a saved null record) also loads as no record.
class SaveFunction {
public:
    static constexpr const char* kCorruptSuffix = ".corrupt";

    template <class T>
    static void SaveData(const T& data, std::string_view key) {
        WriteText(key, sky::Json::Write(data));
    }
    // No record: stores the empty text.
    static void SaveData(std::nullptr_t, std::string_view key) { WriteText(key, ""); }

    // True when a record was read into `data`; fields missing from the text keep the values a
    // fresh T gets from its constructor. False (and `data` untouched) for a missing key, an empty
    // text or an unreadable one.
    template <class T>
    static bool LoadData(T& data, std::string_view key) {
        std::string text;
        if (!ReadText(key, text)) return false;
        T fresh{};
        if (!sky::Json::Read(text, fresh, key)) {
            KeepCorrupt(key, text);
            return false;
        }
        data = std::move(fresh);
        return true;
    }

    // The store's key test: true also for a key that holds the empty text.
    static bool HasData(std::string_view key);
    // Removes the key when present, without a flush.
    static void DeleteData(std::string_view key);

private:
    // The stored text, false when missing or empty.
    static bool ReadText(std::string_view key, std::string& text);
    static void WriteText(std::string_view key, const std::string& text);
    static void KeepCorrupt(std::string_view key, const std::string& text);
};

}  // namespace Tovrin::Collection
