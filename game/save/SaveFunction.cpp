#include "game/save/SaveFunction.h"

#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"

namespace Tovrin::Collection {

namespace {

sky::PrefStore& Store() { return sky::PrefStore::Current(); }

// Only a JSON object is a record; anything else under a record key is damage.
bool IsRecordText(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || text[first] != '{') return false;
    return nlohmann::ordered_json::accept(text);
}

}  // namespace

bool SaveFunction::HasData(std::string_view key) { return Store().HasKey(key); }

void SaveFunction::DeleteData(std::string_view key) {
    if (Store().HasKey(key)) Store().DeleteKey(key);
}

bool SaveFunction::ReadText(std::string_view key, std::string& text) {
    text = Store().GetString(key);
    return !text.empty();
}

void SaveFunction::WriteText(std::string_view key, const std::string& text) {
    sky::PrefStore& store = Store();
    const std::string previous = store.GetString(key);
    if (!previous.empty() && previous != text && !IsRecordText(previous)) KeepCorrupt(key, previous);
    store.SetString(key, text);
    if (!store.Save()) {
        sky::Log::Warning("SaveFunction: '" + std::string(key) +
                          "' could not be flushed; it stays in memory and goes out with the next save");
    }
}

void SaveFunction::KeepCorrupt(std::string_view key, const std::string& text) {
    sky::PrefStore& store = Store();
    const std::string backupKey = std::string(key) + kCorruptSuffix;
    if (store.GetString(backupKey) == text) return;
    sky::Log::Warning("SaveFunction: '" + std::string(key) + "' does not hold a readable record (" +
                      std::to_string(text.size()) + " bytes); kept under '" + backupKey + "' and treated as no record");
    store.SetString(backupKey, text);
    if (!store.Save()) sky::Log::Warning("SaveFunction: the copy under '" + backupKey + "' could not be flushed yet");
}

}  // namespace Tovrin::Collection
