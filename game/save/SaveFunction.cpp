/*
 * Moves record texts between their callers and the preference store, flushing after a change or
 * once per batch. A write compares the new text with the stored one, sets a damaged old text
 * aside, then replaces it and asks for a flush. Batches and flushes share one static depth count
 * and flag, so a request made inside a batch waits for the outermost one to end.
 */
#include "game/save/SaveFunction.h"

#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"

namespace Tovrin::Collection {

namespace {

sky::PrefStore& Store() { return sky::PrefStore::Current(); }

struct BatchState {
    int depth = 0;
    bool flushWanted = false;
};

BatchState& Batching() {
    static BatchState state;
    return state;
}

// Only a JSON object is a record; anything else under a record key is damage.
bool IsRecordText(const std::string& text) { return sky::Json::IsObjectText(text); }

}  // namespace

SaveFunction::Batch::Batch() { ++Batching().depth; }

SaveFunction::Batch::~Batch() {
    BatchState& state = Batching();
    // The depth drops before the test: with two nested batches the inner end goes from 2 to 1 and
    // returns, leaving the request for the outer one.
    if (--state.depth > 0 || !state.flushWanted) return;
    state.flushWanted = false;
    Flush("the batched records");
}

bool SaveFunction::HasData(std::string_view key) { return Store().HasKey(key); }

void SaveFunction::DeleteData(std::string_view key) {
    if (Store().HasKey(key)) Store().DeleteKey(key);
}

bool SaveFunction::ReadText(std::string_view key, std::string& text) {
    text = Store().GetString(key);
    return !text.empty();
}

void SaveFunction::Flush(std::string_view what) {
    BatchState& state = Batching();
    if (state.depth > 0) {
        state.flushWanted = true;
        return;
    }
    if (!Store().Save()) {
        sky::Log::Warning("SaveFunction: " + std::string(what) +
                          " could not be flushed; it stays in memory and goes out with the next save");
    }
}

void SaveFunction::WriteText(std::string_view key, const std::string& text) {
    sky::PrefStore& store = Store();
    // A missing key also reads as empty text, so without this test saving a null record under a
    // new key would look unchanged and not create the key.
    const bool present = store.HasKey(key);
    const std::string previous = store.GetString(key);
    if (present && previous == text) {
        // Nothing new to keep; a change still waiting from a failed flush goes out with this one.
        if (store.HasUnsavedChanges()) Flush("'" + std::string(key) + "'");
        return;
    }
    if (!previous.empty() && !IsRecordText(previous)) KeepCorrupt(key, previous, "does not hold a readable record");
    store.SetString(key, text);
    Flush("'" + std::string(key) + "'");
}

void SaveFunction::KeepCorrupt(std::string_view key, const std::string& text, const char* why) {
    sky::PrefStore& store = Store();
    const std::string backupKey = std::string(key) + kCorruptSuffix;
    // Meeting the same damaged text again ends here, without a second warning or flush.
    if (store.GetString(backupKey) == text) return;
    sky::Log::Warning("SaveFunction: '" + std::string(key) + "' " + why + " (" + std::to_string(text.size()) +
                      " bytes); its text is kept under '" + backupKey + "'");
    store.SetString(backupKey, text);
    Flush("the copy under '" + backupKey + "'");
}

}  // namespace Tovrin::Collection
