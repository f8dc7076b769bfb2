/*
 * Keeps preferences in two in-memory maps and writes the changed ones to an SQLite file. Open
 * loads the file into the maps; from then on getters and setters touch memory alone, and setters
 * note the names of changed keys. Save has Commit look up each noted key's present value and write
 * or delete its row inside one transaction. Damage found by Open or Save leads to
 * StartOverFromMemory, which builds a replacement file from the maps.
 */
#include "engine/core/PrefStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace sky {
namespace {

constexpr const char* kDefaultFileName = "prefs.db";
constexpr const char* kCorruptSuffix = ".corrupt";
constexpr const char* kNewSuffix = ".new";
constexpr int kOpenBusyTimeoutMs = 1000;

// The value column has no declared type, so SQLite keeps the integer, real or text as bound, and
// the type column says how to read it back. That column holds the numbers of ValueType, so
// renumbering the enum would misread existing files.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
    "CREATE TABLE IF NOT EXISTS side (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";

struct StatementDeleter {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return Statement(stmt);
}

// SQLITE_STATIC means SQLite keeps the pointer and does not copy the text, so the text must stay
// unchanged until StepDone has cleared the binding. Commit meets this by binding strings that live
// in the maps and the dirty sets.
bool BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) ==
           SQLITE_OK;
}

// Runs a bound statement that returns no rows, and readies it for the next binding.
bool StepDone(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

// The text is fetched before its size because fetching may convert the value and change the byte
// count. Using the size keeps embedded zero bytes, and an SQL NULL reads as an empty string.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    int size = sqlite3_column_bytes(stmt, column);
    return text != nullptr ? std::string(text, static_cast<size_t>(size)) : std::string();
}

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xFF is 11, SQLITE_CORRUPT. Other failures, such as a busy file, must not get the file moved
// aside.
bool IsDamage(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

struct CurrentState {
    PrefStore* store = nullptr;
    std::unique_ptr<PrefStore> processFallback;
};

CurrentState& CurrentSlot() {
    static CurrentState state;
    return state;
}

// The engine's own store for runs that opened none: each engine (each test) starts empty.
struct FallbackPrefs : EngineService {
    std::unique_ptr<PrefStore> store = PrefStore::OpenInMemory();
};

}  // namespace

PrefStore::PrefStore(Token, std::string path) : m_path(std::move(path)) {}

// Closing does not save. The pointer in CurrentSlot is cleared so that Current cannot return a
// destroyed store. An in-memory store has an empty path and goes without the warning.
PrefStore::~PrefStore() {
    if (CurrentSlot().store == this) CurrentSlot().store = nullptr;
    if (!m_path.empty() && HasUnsavedChanges()) {
        Log::Warningf("PrefStore: '%s' closed with unsaved changes; they are lost", m_path.c_str());
    }
    CloseDb();
}

std::unique_ptr<PrefStore> PrefStore::Open(const std::string& path) {
    auto store = std::make_unique<PrefStore>(Token{}, path);
    // This must come before OpenFile, which creates a missing file: with a fresh empty file at the
    // path, a finished ".new" would be taken for a leftover and deleted.
    TakeUpInterruptedStartOver(path);
    int rc = store->OpenFile();
    // Damage in pages a read never visits (an index, the free list) shows only when a save needs
    // them; the quick check reads every page once, which costs little on a store this size.
    if (rc == SQLITE_OK && !store->PassesQuickCheck()) rc = SQLITE_CORRUPT;
    // Memory holds every value, so SQLite's page cache would only duplicate them; a later save
    // then reads the pages it changes from the file, and meets any damage there.
    if (rc == SQLITE_OK) sqlite3_db_release_memory(store->m_db);
    if (IsDamage(rc)) {
        Log::Errorf("PrefStore: '%s' is damaged or not a store (%s); moving it aside to '%s%s' and starting a "
                    "store from the %zu value(s) that could be read",
                    path.c_str(), sqlite3_errstr(rc), path.c_str(), kCorruptSuffix,
                    store->m_values.size() + store->m_side.size());
        rc = store->StartOverFromMemory();
    }
    if (rc != SQLITE_OK) {
        Log::Errorf("PrefStore: could not open '%s' (%s); values will not be kept after this run",
                    path.c_str(), sqlite3_errstr(rc));
        store->CloseDb();
        store->m_values.clear();
        store->m_side.clear();
    }
    return store;
}

std::unique_ptr<PrefStore> PrefStore::OpenInMemory() {
    return std::make_unique<PrefStore>(Token{}, std::string());
}

std::string PrefStore::ResolvePath(std::string_view commandLinePath) {
    if (!commandLinePath.empty()) return std::string(commandLinePath);
    const char* env = std::getenv("SKYBURST_PREFS");
    if (env != nullptr && env[0] != '\0') return env;
    return Paths::UserDataDir() + kDefaultFileName;
}

PrefStore& PrefStore::Current() {
    CurrentState& state = CurrentSlot();
    if (state.store != nullptr) return *state.store;
    if (Engine* engine = Engine::Current(); engine != nullptr)
        return *engine->GetService<FallbackPrefs>().store;
    if (!state.processFallback) state.processFallback = OpenInMemory();
    return *state.processFallback;
}

void PrefStore::SetCurrent(PrefStore* store) { CurrentSlot().store = store; }

// Returns an SQLite result code. m_db must be null on entry, since the open overwrites it, and on
// failure it may hold a handle that the caller has to release with CloseDb. Success replaces both
// maps with the file's contents.
int PrefStore::OpenFile() {
    std::filesystem::path parent = std::filesystem::path(m_path).parent_path();
    if (!parent.empty()) Paths::EnsureDirectory(parent.string());
    int rc = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_extended_result_codes(m_db, 1);
    // Opening may wait a moment for another process that holds the file; a save never waits, so
    // it cannot stall a frame (a busy file fails the save, and the next save tries again).
    sqlite3_busy_timeout(m_db, kOpenBusyTimeoutMs);
    rc = sqlite3_exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = LoadAll() ? SQLITE_OK : sqlite3_extended_errcode(m_db);
    sqlite3_busy_timeout(m_db, 0);
    return rc;
}

// The argument 1 stops the check at the first problem. A sound file answers with the single row
// "ok"; another answer, or a check that cannot run, counts as failed, and Open then treats the
// file as damaged.
bool PrefStore::PassesQuickCheck() {
    Statement check = Prepare(m_db, "PRAGMA quick_check(1)");
    if (!check) return false;
    if (sqlite3_step(check.get()) != SQLITE_ROW) return false;
    return ColumnText(check.get(), 0) == "ok";
}

// LoadAll, called by OpenFile, empties both maps, so they are set aside and put back whether or
// not the open works. What the file held is discarded in favour of memory.
int PrefStore::OpenKeepingMemory() {
    auto values = std::move(m_values);
    auto side = std::move(m_side);
    const int rc = OpenFile();
    m_values = std::move(values);
    m_side = std::move(side);
    return rc;
}

// Has Commit empty the prefs table before writing, so rows that memory does not hold disappear.
// The flag does not cover the side table.
void PrefStore::MarkEverythingDirty() {
    m_clearAll = true;
    m_dirtyPrefs.clear();
    m_dirtySide.clear();
    for (const auto& [key, value] : m_values) m_dirtyPrefs.insert(key);
    for (const auto& [key, value] : m_side) m_dirtySide.insert(key);
}

// Points m_path at the ".new" name for a while, so that OpenFile and Commit serve the temporary
// file unchanged. Open calls this with what a broken read left in the maps, Save with the full
// current values.
int PrefStore::StartOverFromMemory() {
    CloseDb();
    // The new file is written whole beside the damaged one before either moves, so a kill at any
    // point leaves the values on disk: in the damaged file, in "<path>.new" (taken up by the next
    // Open), or in the new file in place.
    const std::string finalPath = m_path;
    const std::string newPath = m_path + kNewSuffix;
    // Leftovers of an earlier attempt must go: Commit would clear old prefs rows but not old side
    // rows.
    RemoveFiles(newPath);
    m_path = newPath;
    int rc = OpenKeepingMemory();
    MarkEverythingDirty();
    const bool written = rc == SQLITE_OK && Commit();
    if (!written && m_db != nullptr && sqlite3_get_autocommit(m_db) == 0) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    CloseDb();
    // The real path has to be back before MoveAsideDamagedFile, which builds its names from
    // m_path; otherwise it would rename the new file.
    m_path = finalPath;
    MoveAsideDamagedFile();
    if (written) {
        std::error_code ec;
        // Closing checkpoints the log into the file; should a log be left, it moves with it (first).
        if (std::filesystem::exists(newPath + "-wal", ec)) std::filesystem::rename(newPath + "-wal", finalPath + "-wal", ec);
        std::filesystem::rename(newPath, finalPath, ec);
        if (ec) Log::Errorf("PrefStore: could not put the new '%s' in place: %s", finalPath.c_str(), ec.message().c_str());
    } else {
        RemoveFiles(newPath);
    }
    rc = OpenKeepingMemory();
    if (rc != SQLITE_OK) return rc;
    if (written && std::filesystem::exists(finalPath)) {
        ++m_commits;
        m_clearAll = false;
        m_dirtyPrefs.clear();
        m_dirtySide.clear();
    } else {
        // Everything memory holds goes out with the next save.
        MarkEverythingDirty();
        Log::Errorf("PrefStore: the new '%s' could not take the values yet; they stay in memory for the next save",
                    m_path.c_str());
    }
    return SQLITE_OK;
}

// SQLite keeps companion files beside the database under these suffixes, and a stale log must not
// meet a new database of the same name. Missing files and failed removals are ignored.
void PrefStore::RemoveFiles(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::error_code ec;
        std::filesystem::remove(path + suffix, ec);
    }
}

void PrefStore::TakeUpInterruptedStartOver(const std::string& path) {
    const std::string newPath = path + kNewSuffix;
    std::error_code ec;
    if (!std::filesystem::exists(newPath, ec)) return;
    if (std::filesystem::exists(path, ec)) {
        // A new file that was still being written when the process ended; the store itself is whole.
        RemoveFiles(newPath);
        return;
    }
    Log::Warningf("PrefStore: taking up '%s', written whole from a damaged store before the last run ended",
                  newPath.c_str());
    std::filesystem::rename(newPath, path, ec);
    if (ec) Log::Errorf("PrefStore: could not put '%s' in place: %s", newPath.c_str(), ec.message().c_str());
}

// The log moves along because it may hold commits not yet in the main file, and because the new
// database must not find it. "prefs.db-wal" becomes "prefs.db.corrupt-wal", the name SQLite looks
// for beside the moved file. An earlier ".corrupt" is replaced.
void PrefStore::MoveAsideDamagedFile() {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::string from = m_path + suffix;
        std::error_code ec;
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, m_path + kCorruptSuffix + suffix, ec);
        if (ec) Log::Errorf("PrefStore: could not move '%s' aside: %s", from.c_str(), ec.message().c_str());
    }
}

// Fills the maps row by row, so when damage stops the read, the rows already taken stay for
// StartOverFromMemory. A dropped row is not marked dirty: it remains in the file until its key is
// set again or the table is cleared.
bool PrefStore::LoadAll() {
    m_values.clear();
    m_side.clear();
    Statement prefs = Prepare(m_db, "SELECT key, type, value FROM prefs");
    if (!prefs) return false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(prefs.get())) == SQLITE_ROW) {
        std::string key = ColumnText(prefs.get(), 0);
        int type = sqlite3_column_int(prefs.get(), 1);
        if (type == static_cast<int>(ValueType::Int)) {
            // Read as 64 bits so the range test sees the real number; sqlite3_column_int would
            // keep just the low 32 bits and turn 4294967297 into 1.
            sqlite3_int64 v = sqlite3_column_int64(prefs.get(), 2);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                Log::Warningf("PrefStore: '%s' holds an integer out of range; dropped", key.c_str());
                continue;
            }
            m_values.insert_or_assign(std::move(key), Value(std::in_place_type<int>, static_cast<int>(v)));
        } else if (type == static_cast<int>(ValueType::Float)) {
            double v = sqlite3_column_double(prefs.get(), 2);
            // The test comes before the cast because converting a double beyond float's range is
            // undefined: 1e39 exceeds about 3.4e38 and is dropped.
            if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
                Log::Warningf("PrefStore: '%s' holds a float out of range; dropped", key.c_str());
                continue;
            }
            m_values.insert_or_assign(std::move(key),
                                      Value(std::in_place_type<float>, static_cast<float>(v)));
        } else if (type == static_cast<int>(ValueType::String)) {
            m_values.insert_or_assign(std::move(key),
                                      Value(std::in_place_type<std::string>, ColumnText(prefs.get(), 2)));
        } else {
            Log::Warningf("PrefStore: '%s' has an unknown value type %d; dropped", key.c_str(), type);
        }
    }
    if (rc != SQLITE_DONE) return false;
    Statement side = Prepare(m_db, "SELECT key, value FROM side");
    if (!side) return false;
    while ((rc = sqlite3_step(side.get())) == SQLITE_ROW) {
        m_side.insert_or_assign(ColumnText(side.get(), 0), ColumnText(side.get(), 1));
    }
    return rc == SQLITE_DONE;
}

void PrefStore::CloseDb() {
    if (m_db != nullptr) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

const PrefStore::Value* PrefStore::Find(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

// std::get_if does not convert between types: after SetFloat("x", 1.0f), GetInt("x", 7) returns 7.
int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    const int* i = v != nullptr ? std::get_if<int>(v) : nullptr;
    return i != nullptr ? *i : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    const float* f = v != nullptr ? std::get_if<float>(v) : nullptr;
    return f != nullptr ? *f : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    const std::string* s = v != nullptr ? std::get_if<std::string>(v) : nullptr;
    return s != nullptr ? *s : std::string(defaultValue);
}

// Records the name alone; Commit reads the value later, so ten writes to one key cost one row.
// Looking first avoids building a string for a key already listed.
void PrefStore::MarkPref(std::string_view key) {
    if (m_dirtyPrefs.find(key) == m_dirtyPrefs.end()) m_dirtyPrefs.emplace(key);
}

void PrefStore::MarkSide(std::string_view key) {
    if (m_dirtySide.find(key) == m_dirtySide.end()) m_dirtySide.emplace(key);
}

void PrefStore::SetInt(std::string_view key, int value) {
    m_values.insert_or_assign(std::string(key), Value(std::in_place_type<int>, value));
    MarkPref(key);
}

void PrefStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warningf("PrefStore: refused a non-finite float for '%.*s'", static_cast<int>(key.size()),
                      key.data());
        return;
    }
    m_values.insert_or_assign(std::string(key), Value(std::in_place_type<float>, value));
    MarkPref(key);
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
    m_values.insert_or_assign(std::string(key), Value(std::in_place_type<std::string>, value));
    MarkPref(key);
}

bool PrefStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

// A marked key that is missing from m_values is how Commit knows to delete its row. An absent key
// is not marked, so deleting it causes no commit.
void PrefStore::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return;
    m_values.erase(it);
    MarkPref(key);
}

// The whole-table delete covers the keys marked so far, so their marks can go. Keys set afterwards
// are marked anew and written after that delete: DeleteAll then SetInt("a", 1) leaves the one row
// "a".
void PrefStore::DeleteAll() {
    m_values.clear();
    m_dirtyPrefs.clear();
    m_clearAll = true;
}

std::vector<std::string> PrefStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_values.size());
    for (const auto& [key, value] : m_values) keys.push_back(key);
    return keys;
}

std::string PrefStore::GetSide(std::string_view key, std::string_view defaultValue) const {
    auto it = m_side.find(key);
    return it == m_side.end() ? std::string(defaultValue) : it->second;
}

void PrefStore::SetSide(std::string_view key, std::string_view value) {
    m_side.insert_or_assign(std::string(key), std::string(value));
    MarkSide(key);
}

bool PrefStore::HasSide(std::string_view key) const { return m_side.find(key) != m_side.end(); }

void PrefStore::DeleteSide(std::string_view key) {
    auto it = m_side.find(key);
    if (it == m_side.end()) return;
    m_side.erase(it);
    MarkSide(key);
}

bool PrefStore::HasUnsavedChanges() const {
    return m_clearAll || !m_dirtyPrefs.empty() || !m_dirtySide.empty();
}

bool PrefStore::Save() {
    if (!HasUnsavedChanges()) return true;
    if (m_path.empty()) {
        // No file stands behind this store, so dropping the marks is the whole save, and m_commits
        // does not count it.
        m_dirtyPrefs.clear();
        m_dirtySide.clear();
        m_clearAll = false;
        return true;
    }
    if (m_db == nullptr) {
        Log::Errorf("PrefStore: '%s' is not open; the changes stay in memory only", m_path.c_str());
        return false;
    }
    if (!Commit()) {
        // Code and message are read before the ROLLBACK, whose own result would overwrite them;
        // the message is copied because SQLite's buffer does not outlast later calls.
        const int rc = sqlite3_extended_errcode(m_db);
        std::string reason = sqlite3_errmsg(m_db);
        // Autocommit is 0 while a transaction is open. A failed BEGIN opens none, but a later
        // failure can leave one, and the next Save's BEGIN would then be refused.
        if (sqlite3_get_autocommit(m_db) == 0) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (IsDamage(rc)) {
            // A file that fails every write would lose each later session's progress: it goes aside
            // like damage seen at open, and a new file takes everything memory holds.
            Log::Errorf("PrefStore: '%s' turned out damaged on save (%s); moving it aside to '%s%s' and starting a "
                        "store from the values in memory",
                        m_path.c_str(), reason.c_str(), m_path.c_str(), kCorruptSuffix);
            if (StartOverFromMemory() != SQLITE_OK) {
                Log::Errorf("PrefStore: could not start a new '%s'; the changes stay in memory only", m_path.c_str());
                CloseDb();
                return false;
            }
            return !HasUnsavedChanges();
        }
        Log::Errorf("PrefStore: could not save '%s' (%s); keeping the changes for the next save",
                    m_path.c_str(), reason.c_str());
        return false;
    }
    ++m_commits;
    m_dirtyPrefs.clear();
    m_dirtySide.clear();
    m_clearAll = false;
    return true;
}

// Returns false at the first error, and the caller must roll back a transaction left open. The
// dirty marks are not touched here, so a retry writes the same set.
bool PrefStore::Commit() {
    // IMMEDIATE takes the write lock at once, so a file held by another writer fails here, before
    // a row is written.
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    // This must precede the writes below, or it would delete them.
    if (m_clearAll && sqlite3_exec(m_db, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;

    Statement put = Prepare(m_db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    Statement drop = Prepare(m_db, "DELETE FROM prefs WHERE key = ?1");
    Statement putSide = Prepare(m_db, "INSERT OR REPLACE INTO side (key, value) VALUES (?1, ?2)");
    Statement dropSide = Prepare(m_db, "DELETE FROM side WHERE key = ?1");
    if (!put || !drop || !putSide || !dropSide) return false;

    // The map's present state decides: a key set and then deleted before a save gives a DELETE,
    // which also succeeds when the file never had the row.
    for (const std::string& key : m_dirtyPrefs) {
        const Value* v = Find(key);
        if (v == nullptr) {
            if (!BindText(drop.get(), 1, key) || !StepDone(drop.get())) return false;
            continue;
        }
        bool bound = BindText(put.get(), 1, key);
        if (const int* i = std::get_if<int>(v)) {
            bound = bound && sqlite3_bind_int(put.get(), 2, static_cast<int>(ValueType::Int)) == SQLITE_OK &&
                    sqlite3_bind_int(put.get(), 3, *i) == SQLITE_OK;
        } else if (const float* f = std::get_if<float>(v)) {
            // A float widens to double without loss, so the cast in LoadAll gives back the same
            // value.
            bound = bound &&
                    sqlite3_bind_int(put.get(), 2, static_cast<int>(ValueType::Float)) == SQLITE_OK &&
                    sqlite3_bind_double(put.get(), 3, static_cast<double>(*f)) == SQLITE_OK;
        } else {
            bound = bound &&
                    sqlite3_bind_int(put.get(), 2, static_cast<int>(ValueType::String)) == SQLITE_OK &&
                    BindText(put.get(), 3, std::get<std::string>(*v));
        }
        if (!bound || !StepDone(put.get())) return false;
    }
    // Side rows are deleted one by one through their marks, since m_clearAll leaves this table
    // alone.
    for (const std::string& key : m_dirtySide) {
        auto it = m_side.find(key);
        if (it == m_side.end()) {
            if (!BindText(dropSide.get(), 1, key) || !StepDone(dropSide.get())) return false;
            continue;
        }
        if (!BindText(putSide.get(), 1, key) || !BindText(putSide.get(), 2, it->second) ||
            !StepDone(putSide.get())) {
            return false;
        }
    }
    return sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace sky
