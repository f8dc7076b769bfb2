#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Json.h"

namespace Tovrin::Collection {

// One whole record as compact JSON text under one preference key: the player, daily and endless
// saves keep their records through nothing else. Saving flushes the store at once, or, inside a
// Batch, once when the outermost batch ends; a record whose text did not change is not rewritten.
//
// A stored text is taken as a record only when it is a JSON object that names at least one of the
// record's fields. Anything else is logged and copied under the key plus ".corrupt" before anything
// can overwrite it, and counts as no record, so a bad write never silently costs a player their
// progress. A record that is ours but holds values that do not fit (a number out of its field's
// range, a wrong type, a text or list over the bounds) loads without those values and its text is
// kept under ".corrupt" the same way. An empty text (a saved null record) loads as no record.
class SaveFunction {
public:
    static constexpr const char* kCorruptSuffix = ".corrupt";
    // No record of ours comes near this; a longer text is kept aside as damage (what fits still loads).
    static constexpr size_t kMaxRecordBytes = 256u * 1024u;

    // Groups the saves of one player-visible operation into one durable flush: saves inside the
    // outermost batch change the store in memory, and the batch's end flushes once. Main thread only.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    template <class T>
    static void SaveData(const T& data, std::string_view key) {
        WriteText(key, sky::Json::Write(data));
    }
    // No record: stores the empty text.
    static void SaveData(std::nullptr_t, std::string_view key) { WriteText(key, ""); }

    // True when a record was read into `data`; fields missing from the text take their values from
    // the record `makeDefaults()` returns (called only when the text lacks a field). False (and
    // `data` untouched) for a missing key, an empty text or one that is not a record of ours.
    template <class T, class MakeDefaults>
        requires std::is_invocable_r_v<T, MakeDefaults>
    static bool LoadData(T& data, std::string_view key, MakeDefaults&& makeDefaults) {
        std::string text;
        if (!ReadText(key, text)) return false;
        sky::JsonValue json;
        if (!sky::Json::Parse(text, json, key) || !json.is_object()) {
            KeepCorrupt(key, text, "does not hold a readable record");
            return false;
        }
        const auto [known, declared] = sky::json_detail::KnownFields(json, data);
        if (known == 0) {
            KeepCorrupt(key, text, "holds none of the record's fields");
            return false;
        }
        T fresh = known < declared ? T(makeDefaults()) : T{};
        if (sky::Json::FromJson(json, fresh) > 0) {
            KeepCorrupt(key, text, "holds values that do not fit (loaded without them)");
        } else if (text.size() > kMaxRecordBytes) {
            KeepCorrupt(key, text, "is far larger than any record (loaded what fits)");
        }
        data = std::move(fresh);
        return true;
    }
    template <class T>
    static bool LoadData(T& data, std::string_view key, const T& defaults) {
        return LoadData(data, key, [&defaults] { return defaults; });
    }
    // Fields missing from the text keep the values a fresh T gets from its constructor.
    template <class T>
    static bool LoadData(T& data, std::string_view key) {
        return LoadData(data, key, [] { return T{}; });
    }

    // The store's key test: true also for a key that holds the empty text.
    static bool HasData(std::string_view key);
    // Removes the key when present, without a flush.
    static void DeleteData(std::string_view key);

private:
    // The stored text, false when missing or empty.
    static bool ReadText(std::string_view key, std::string& text);
    static void WriteText(std::string_view key, const std::string& text);
    static void KeepCorrupt(std::string_view key, const std::string& text, const char* why);
    // Flushes now, or marks the open batch to flush when it ends.
    static void Flush(std::string_view what);
};

}  // namespace Tovrin::Collection
