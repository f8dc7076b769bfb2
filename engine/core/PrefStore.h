#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace sky {

// The player's key-value preference store on SQLite: 32-bit integers, floats and UTF-8 strings
// under text keys, plus a side table for what must outlive a data reset (the device identifier,
// the clock anchor).
//
// Every read and write works on memory at once. Save() commits all changes since the last good
// Save in one transaction with full fsync, so a crash or a kill at any moment leaves the file
// holding either the previous save or the new one, never a mix. A failed Save is logged and
// returns false; the changes stay in memory and go out with the next Save. The app saves on pause
// and at quit; dropping a store with unsaved changes loses them (and says so in the log).
//
// Main thread only.
class PrefStore {
    struct Token {
        explicit Token() = default;
    };

public:
    // Opens or creates the file (and its folder). Never null: a file that cannot be opened leaves
    // a store that works in memory and fails every Save; a file that is not a store, or is
    // damaged (seen while reading it, by a quick integrity check, or later by a Save), is moved
    // aside to "<path>.corrupt" and a new one is started from the values that could be read.
    // Both are logged.
    static std::unique_ptr<PrefStore> Open(const std::string& path);
    // A store that lives in memory only; Save always succeeds. For tests and tools.
    static std::unique_ptr<PrefStore> OpenInMemory();

    // The file a run uses: `commandLinePath` (--prefs) when given, else $SKYBURST_PREFS, else
    // prefs.db in the user data directory.
    static std::string ResolvePath(std::string_view commandLinePath = {});

    // The store the game reads. The one set by SetCurrent (the app's, or a test's); without one,
    // a fresh in-memory store owned by the running engine (so every test starts empty), or, with
    // no engine either, one in-memory store for the process.
    static PrefStore& Current();
    // Not owning; the store unregisters itself when destroyed. Null goes back to the fallback.
    static void SetCurrent(PrefStore* store);

    // Only Open and OpenInMemory can make the token.
    PrefStore(Token, std::string path);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A missing key, or one holding another type, reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    // NaN and ±∞ are refused (logged; the old value stays).
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Every key of the store; the side table is left alone.
    void DeleteAll();
    // In key order.
    std::vector<std::string> Keys() const;

    // The side table: text values, committed with the next Save like everything else.
    std::string GetSide(std::string_view key, std::string_view defaultValue = {}) const;
    void SetSide(std::string_view key, std::string_view value);
    bool HasSide(std::string_view key) const;
    void DeleteSide(std::string_view key);

    bool Save();
    bool HasUnsavedChanges() const;
    // Durable commits made by this store so far (each one a full fsync on a file store).
    uint64_t CommitCount() const { return m_commits; }

    // "" for an in-memory store.
    const std::string& path() const { return m_path; }
    // False when the file could not be opened and nothing will reach the disk.
    bool IsPersistent() const { return m_db != nullptr && !m_path.empty(); }

private:
    using Value = std::variant<int, float, std::string>;
    enum class ValueType { Int = 0, Float = 1, String = 2 };

    int OpenFile();
    bool PassesQuickCheck();
    // Moves the damaged file aside, opens a new one and commits everything memory holds to it;
    // SQLITE_OK once the new file is open (values it could not take yet stay dirty).
    int StartOverFromMemory();
    // OpenFile without losing the values memory holds.
    int OpenKeepingMemory();
    void MarkEverythingDirty();
    static void RemoveFiles(const std::string& path);
    static void TakeUpInterruptedStartOver(const std::string& path);
    void MoveAsideDamagedFile();
    bool PrepareSchema();
    bool LoadAll();
    void CloseDb();
    bool Commit();
    void MarkPref(std::string_view key);
    void MarkSide(std::string_view key);
    const Value* Find(std::string_view key) const;

    std::string m_path;
    sqlite3* m_db = nullptr;
    std::map<std::string, Value, std::less<>> m_values;
    std::map<std::string, std::string, std::less<>> m_side;
    // Changes since the last good Save: keys to write or delete, whether every key goes first.
    std::set<std::string, std::less<>> m_dirtyPrefs;
    std::set<std::string, std::less<>> m_dirtySide;
    bool m_clearAll = false;
    uint64_t m_commits = 0;
};

}  // namespace sky
