/*
 * Tests a key-value store that keeps its values in memory and writes them to an SQLite file on
 * Save. The usual pattern is to fill one store, save it, open a second one on the same path and
 * compare, so that the answers come from the file and not from memory. Other tests lock, damage or
 * replace the file behind the store's back, or steer its path through environment variables. The
 * last test forks a child that saves in a loop, kills it, and checks that the file holds one whole
 * state. The tests work in a temporary folder that the fixture makes and removes.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Random.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using sky::PrefStore;

// A fresh engine (so the fallback store is fresh too), a log capture and a temporary folder.
class PrefsTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "skyburst-prefs-XXXXXX").string();
        // mkdtemp overwrites the XXXXXX in place, which is why the pattern is a mutable string and
        // is copied to dir only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // With an error code remove_all reports a failure instead of throwing, so the base
        // TearDown still runs.
        std::error_code ec;
        fs::remove_all(dir, ec);
        EngineTest::TearDown();
    }
    std::string File(const char* name) const { return (fs::path(dir) / name).string(); }

    std::string dir;
};

// Compares bits because == treats -0.0f and 0.0f as equal and would miss a lost sign.
bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(PrefsTest, ValuesComeBackExactlyAfterSaveAndReopen) {
    const std::vector<int> ints = {0, 1, -1, INT_MAX, INT_MIN, 10000};
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       1.0f / 3.0f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min(),
                                       -123.456f};
    // The explicit length 10 (3 + 1 + 6) keeps the bytes after the embedded nul; without it the
    // constructor would stop at "nul". Such a value survives only if its length is stored rather
    // than found by a terminator.
    const std::vector<std::string> strings = {
        "",
        "plain",
        "\xE1\xBA\xA0i h\xE1\xBB\x8D\x63 \xE2\x9C\x93 \xF0\x9F\x9A\x80",  // Vietnamese letters, a tick, a
                                                                          // rocket
        std::string("nul\0inside", 10),
        "{\"coins\":" + std::string(60000, '7') + "}",  // a whole record, longer than any page
    };
    {
        // This store is destroyed at the end of the block, so the one opened after it can get the
        // values from the file alone.
        auto store = PrefStore::Open(File("p.db"));
        for (size_t i = 0; i < ints.size(); ++i) store->SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i) store->SetFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < strings.size(); ++i) store->SetString("s" + std::to_string(i), strings[i]);
        ASSERT_TRUE(store->Save());
    }
    auto store = PrefStore::Open(File("p.db"));
    // The defaults 42, 42.0f and "x" do not occur in the lists, so a key that was lost cannot pass
    // as a value that came back.
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store->GetInt("i" + std::to_string(i), 42), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) {
        EXPECT_TRUE(SameFloat(store->GetFloat("f" + std::to_string(i), 42.0f), floats[i])) << floats[i];
    }
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(store->GetString("s" + std::to_string(i), "x"), strings[i]);
}

TEST_F(PrefsTest, MissingKeysAndWrongTypesReadTheDefault) {
    auto store = PrefStore::Open(File("p.db"));
    store->SetString("text", "5");
    store->SetInt("number", 5);
    store->SetFloat("ratio", 0.5f);
    ASSERT_TRUE(store->Save());
    auto reopened = PrefStore::Open(File("p.db"));
    // The live store answers from what was just set, the reopened one from what was loaded; the
    // type rules must agree in both.
    for (PrefStore* s : {store.get(), reopened.get()}) {
        EXPECT_EQ(s->GetInt("text", 7), 7) << "a string is not read as an integer";
        EXPECT_EQ(s->GetFloat("number", 2.5f), 2.5f) << "an integer is not read as a float";
        EXPECT_EQ(s->GetInt("ratio", 3), 3);
        EXPECT_EQ(s->GetString("number", "d"), "d");
        EXPECT_EQ(s->GetInt("missing"), 0);
        EXPECT_EQ(s->GetInt("missing", -4), -4);
        EXPECT_EQ(s->GetString("missing"), "");
        EXPECT_TRUE(s->HasKey("text"));
        EXPECT_FALSE(s->HasKey("missing"));
    }
}

TEST_F(PrefsTest, ASetterReplacesTheTypeOfAKey) {
    auto store = PrefStore::Open(File("p.db"));
    store->SetInt("k", 3);
    store->SetString("k", "now text");
    ASSERT_TRUE(store->Save());
    auto reopened = PrefStore::Open(File("p.db"));
    EXPECT_EQ(reopened->GetString("k"), "now text");
    EXPECT_EQ(reopened->GetInt("k", -1), -1);
}

TEST_F(PrefsTest, NonFiniteFloatsAreRefusedAndTheOldValueStays) {
    auto store = PrefStore::OpenInMemory();
    store->SetFloat("f", 1.25f);
    // A refused write must leave the key as it was, neither erased nor set to zero. 1.25 is exact
    // in binary, so plain equality is enough here.
    store->SetFloat("f", std::nanf(""));
    store->SetFloat("f", std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetFloat("f"), 1.25f);
    EXPECT_TRUE(LogContains("non-finite"));
}

TEST_F(PrefsTest, DeletesActAtOnceAndDeleteAllSparesTheSideTable) {
    auto store = PrefStore::Open(File("p.db"));
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetString("c", "3");
    store->SetSide("device_id", "d-123");
    ASSERT_TRUE(store->Save());

    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a")) << "a delete is seen before any save";
    EXPECT_EQ(store->GetInt("a", -1), -1);
    store->DeleteKey("never-there");
    store->DeleteAll();
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_EQ(store->GetSide("device_id"), "d-123");
    store->SetInt("after", 9);  // written after the reset, so it must survive it
    ASSERT_TRUE(store->Save());

    auto reopened = PrefStore::Open(File("p.db"));
    // The save has to apply the reset before the later write. In the other order "after" would be
    // wiped as well and the list would be empty.
    EXPECT_EQ(reopened->Keys(), std::vector<std::string>{"after"});
    EXPECT_EQ(reopened->GetInt("after"), 9);
    EXPECT_TRUE(reopened->HasSide("device_id"));
    EXPECT_EQ(reopened->GetSide("device_id"), "d-123");
}

TEST_F(PrefsTest, SideValuesAreKeptAndDeletedLikeTheRest) {
    auto store = PrefStore::Open(File("p.db"));
    store->SetSide("anchor", "1");
    store->SetSide("drop", "x");
    ASSERT_TRUE(store->Save());
    store->SetSide("anchor", "2");
    store->DeleteSide("drop");
    EXPECT_FALSE(store->HasSide("drop"));
    // A second store on the same path shows what the file holds while the first one still has
    // unsaved changes: the old "1", not the "2" in memory.
    EXPECT_EQ(PrefStore::Open(File("p.db"))->GetSide("anchor"), "1") << "side writes wait for the save too";
    ASSERT_TRUE(store->Save());
    auto reopened = PrefStore::Open(File("p.db"));
    EXPECT_EQ(reopened->GetSide("anchor"), "2");
    EXPECT_FALSE(reopened->HasSide("drop"));
    EXPECT_EQ(reopened->GetSide("drop", "none"), "none");
}

TEST_F(PrefsTest, OnlySavedStateReachesTheFile) {
    auto writer = PrefStore::Open(File("p.db"));
    writer->SetInt("coins", 100);
    writer->SetString("record", "{\"v\":1}");
    EXPECT_TRUE(writer->HasUnsavedChanges());
    EXPECT_FALSE(PrefStore::Open(File("p.db"))->HasKey("coins")) << "nothing is on disk before Save";

    ASSERT_TRUE(writer->Save());
    EXPECT_FALSE(writer->HasUnsavedChanges());
    writer->SetInt("coins", 250);
    writer->DeleteKey("record");
    writer->SetInt("gems", 5);

    // Opened between the two saves, this reader must see the first state whole: coins 100 and not
    // 250, the record still there, and no gems.
    auto reader = PrefStore::Open(File("p.db"));
    EXPECT_EQ(reader->GetInt("coins"), 100);
    EXPECT_EQ(reader->GetString("record"), "{\"v\":1}");
    EXPECT_FALSE(reader->HasKey("gems"));

    ASSERT_TRUE(writer->Save());
    auto later = PrefStore::Open(File("p.db"));
    EXPECT_EQ(later->GetInt("coins"), 250);
    EXPECT_FALSE(later->HasKey("record"));
    EXPECT_EQ(later->GetInt("gems"), 5);
}

TEST_F(PrefsTest, ALockedFileFailsTheSaveLoudlyAndKeepsTheChangesForTheNextOne) {
    auto store = PrefStore::Open(File("p.db"));
    store->SetInt("level", 1);
    ASSERT_TRUE(store->Save());

    // Another process holding the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File("p.db").c_str(), &other), SQLITE_OK);
    // A second connection in this process is enough, as SQLite locks between connections. BEGIN
    // EXCLUSIVE takes the lock at once, while a plain BEGIN would wait for the first read or
    // write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    store->SetInt("level", 2);
    // The pending work now holds a reset between two writes. After the failed save the retry must
    // still replay it in that order, so that "level" goes and "fresh" stays.
    store->DeleteAll();
    store->SetInt("fresh", 3);
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(LogContains("could not save"));
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_EQ(store->GetInt("fresh"), 3) << "memory keeps what the failed save did not write";
    EXPECT_FALSE(store->HasKey("level"));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->Save()) << "the next save writes the kept changes";
    auto reopened = PrefStore::Open(File("p.db"));
    EXPECT_EQ(reopened->Keys(), std::vector<std::string>{"fresh"});
}

TEST_F(PrefsTest, AFileThatCannotBeOpenedLeavesAWorkingStoreInMemory) {
    // A regular file in the middle of the path makes the open fail whatever the user's permissions
    // are, so the test also holds when run as root.
    std::ofstream(File("blocker")) << "a file where a folder should be";
    auto store = PrefStore::Open(File("blocker") + "/sub/p.db");
    EXPECT_TRUE(LogContains("could not open"));
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("k", 4);
    EXPECT_EQ(store->GetInt("k"), 4);
    EXPECT_FALSE(store->Save()) << "a store that reaches no file must not claim it saved";
    EXPECT_TRUE(LogContains("not open"));
    EXPECT_EQ(store->GetInt("k"), 4);
}

TEST_F(PrefsTest, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    // A page full of 'x' lacks the header that SQLite expects at the start of a database, so the
    // damage shows as soon as the file is read.
    std::string junk(4096, 'x');
    std::ofstream(File("p.db"), std::ios::binary) << junk;
    auto store = PrefStore::Open(File("p.db"));
    EXPECT_TRUE(LogContains("moving it aside"));
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->Keys().empty());
    store->SetInt("k", 1);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(PrefStore::Open(File("p.db"))->GetInt("k"), 1);
    std::ifstream kept(File("p.db.corrupt"), std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, junk) << "the damaged file is kept for a look, not deleted";
}

// The page of the prefs key index: a save needs it, a load (a full table scan) never reads it.
long IndexPage(const std::string& file) {
    // Looks up the index that SQLite itself creates and names for a unique key. Returns -1 when
    // the file does not open or has no such index. The handle is closed on both paths, because
    // sqlite3_open can hand one back even when it fails.
    sqlite3* db = nullptr;
    long page = -1;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'", -1, &stmt,
                           nullptr);
        if (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) page = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return page;
}

// Overwrites one whole page, assuming pages of 4096 bytes. SQLite numbers pages from 1, so page 3
// starts at byte (3 - 1) * 4096 = 8192.
void Scribble(const std::string& file, long page) {
    // Opening for both reading and writing keeps the existing content; out alone would truncate
    // the file and destroy far more than one page.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp((page - 1) * 4096);
    const std::string junk(4096, '\x5A');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// Damage only a write meets: seen by the quick check at open, or by a save of a store already
// open. Either way the file goes aside and a new one holds every value memory has.
TEST_F(PrefsTest, DamageSeenOnSaveOrByTheQuickCheckMovesTheFileAsideAndKeepsTheValues) {
    for (bool whileOpen : {false, true}) {
        SCOPED_TRACE(whileOpen ? "damaged while open" : "damaged before open");
        // Both rounds use the same file names and search the same log, so files or messages left
        // by the first round could make the second pass wrongly.
        fs::remove_all(dir);
        fs::create_directories(dir);
        logLines.clear();
        {
            auto store = PrefStore::Open(File("p.db"));
            for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(30, 'v'));
            store->SetInt("Coin", 1234);
            store->SetSide("device", "abc");
            ASSERT_TRUE(store->Save());
        }
        const long page = IndexPage(File("p.db"));
        // Rules out -1 for an index that was not found, and page 1, which holds the file header
        // and the schema: damage there would already stop the load.
        ASSERT_GT(page, 1);
        std::unique_ptr<PrefStore> store;
        if (whileOpen) {
            store = PrefStore::Open(File("p.db"));
            Scribble(File("p.db"), page);
        } else {
            Scribble(File("p.db"), page);
            store = PrefStore::Open(File("p.db"));
        }
        // The values are still readable in both rounds, since loading does not touch the damaged
        // index.
        EXPECT_EQ(store->GetInt("Coin"), 1234);
        store->SetInt("Coin", 1300);
        EXPECT_TRUE(store->Save()) << "the save lands in the new file";
        EXPECT_TRUE(LogContains("moving it aside")) << "said so in the log";
        EXPECT_TRUE(fs::exists(File("p.db.corrupt"))) << "the damaged file is kept";
        EXPECT_FALSE(fs::exists(File("p.db.new"))) << "the new file is in place";
        store->SetInt("Coin", 1400);
        EXPECT_TRUE(store->Save()) << "and every later save works too";
        // Closes the store first, so that 1400 below is read back from the replacement file.
        store.reset();

        auto reopened = PrefStore::Open(File("p.db"));
        EXPECT_EQ(reopened->GetInt("Coin"), 1400);
        // The 200 numbered keys plus "Coin"; the side value is not counted among the keys.
        EXPECT_EQ(reopened->Keys().size(), 201u);
        EXPECT_EQ(reopened->GetSide("device"), "abc");
    }
}

// A start-over writes the new file whole beside the damaged one before anything moves; a run that
// ended between the moves leaves "<path>.new", which the next open takes up.
TEST_F(PrefsTest, ANewFileLeftByAnInterruptedStartOverIsTakenUp) {
    struct Case {
        const char* name;
        bool storeThere;
        int expected;
    };
    // The leftover file holds 7 and the store, where there is one, holds 1, so the number read
    // tells which file was used. With no store in place the leftover is taken up; with one in
    // place the store wins. The leftover must be gone afterwards in both cases.
    const Case cases[] = {{"the damaged file already moved aside", false, 7}, {"the store still in place", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            auto written = PrefStore::Open(File("p.db.new"));
            written->SetInt("Coin", 7);
            ASSERT_TRUE(written->Save());
        }
        if (c.storeThere) {
            // Built under another name and renamed into place, because opening "p.db" now would
            // itself deal with the leftover ".new" file before the real check.
            auto store = PrefStore::Open(File("keep.db"));
            store->SetInt("Coin", 1);
            ASSERT_TRUE(store->Save());
            store.reset();
            fs::rename(File("keep.db"), File("p.db"));
        }
        auto store = PrefStore::Open(File("p.db"));
        EXPECT_EQ(store->GetInt("Coin"), c.expected);
        EXPECT_FALSE(fs::exists(File("p.db.new")));
    }
}

TEST_F(PrefsTest, RowsThatDoNotFitTheirTypeAreDroppedNotMisread) {
    {
        auto store = PrefStore::Open(File("p.db"));
        store->SetInt("good", 5);
        ASSERT_TRUE(store->Save());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File("p.db").c_str(), &db), SQLITE_OK);
    // Written through SQLite directly, past the setters and their types. 1099511627776 is 2^40,
    // whose low 32 bits are zero, so a careless cut would read 0 instead of the default -1. 1e300
    // is beyond the largest float, about 3.4e38, and 9 is a type the store does not know.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('wide', 0, 1099511627776);"
                           "INSERT INTO prefs VALUES ('huge', 1, 1e300);"
                           "INSERT INTO prefs VALUES ('odd', 9, 'x');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto store = PrefStore::Open(File("p.db"));
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"good"});
    EXPECT_EQ(store->GetInt("wide", -1), -1) << "a 64-bit number is not cut down to some other int";
    EXPECT_EQ(store->GetFloat("huge", -1.0f), -1.0f);
    EXPECT_TRUE(LogContains("'wide' holds an integer out of range"));
    EXPECT_TRUE(LogContains("'huge' holds a float out of range"));
    EXPECT_TRUE(LogContains("'odd' has an unknown value type"));
}

// Sets environment variables for one scope and puts the old values back after it.
class ScopedEnv {
public:
    // A null value unsets the variable. The old value is recorded before the change and copied
    // into a string, since the pointer from getenv may not stay valid after setenv.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        m_saved.push_back({name, old != nullptr, old != nullptr ? old : ""});
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // Undone in reverse, so a name set twice ends at its first value: after A, then 1, then 2,
        // the loop restores 1 and then A.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->had)
                setenv(it->name, it->value.c_str(), 1);
            else
                unsetenv(it->name);
        }
    }

private:
    struct Saved {
        // Kept as a bare pointer, so the name must outlive this object; the callers pass string
        // literals.
        const char* name;
        // Tells a variable that was unset from one that was set to an empty string, as both are
        // saved with an empty value.
        bool had;
        std::string value;
    };
    std::vector<Saved> m_saved;
};

TEST_F(PrefsTest, ThePathComesFromTheFlagThenTheEnvironmentThenTheDataFolder) {
    ScopedEnv env;
    env.Set("SKYBURST_DATA_DIR", File("data").c_str());
    // Unset explicitly, so that a value from the surrounding shell cannot decide the path.
    env.Set("SKYBURST_PREFS", nullptr);
    EXPECT_EQ(PrefStore::ResolvePath(), File("data") + "/prefs.db");
    EXPECT_TRUE(fs::is_directory(File("data"))) << "the data folder is created on demand";
    env.Set("SKYBURST_PREFS", File("env.db").c_str());
    EXPECT_EQ(PrefStore::ResolvePath(), File("env.db"));
    // The environment variable is still set here, which shows that the argument beats it.
    EXPECT_EQ(PrefStore::ResolvePath(File("flag.db")), File("flag.db"));
}

TEST_F(PrefsTest, TheDataFolderFollowsTheEnvironment) {
    struct Case {
        const char* name;
        const char* dataDir;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"explicit folder wins", "explicit", "xdg", "home", File("explicit") + "/"},
        {"XDG data home", nullptr, "xdg", "home", File("xdg") + "/skyburst/"},
        {"home without XDG", nullptr, nullptr, "home", File("home") + "/.local/share/skyburst/"},
        {"empty XDG counts as unset", nullptr, "", "home", File("home") + "/.local/share/skyburst/"},
    };
    for (const Case& c : cases) {
        ScopedEnv env;
        // The temporary string from File lives until the end of the full statement, so its c_str
        // is valid while Set runs, and setenv makes its own copy.
        env.Set("SKYBURST_DATA_DIR", c.dataDir != nullptr ? File(c.dataDir).c_str() : nullptr);
        // Three inputs are kept apart: null unsets the variable, "" is passed on as it is, and a
        // name becomes a path in the test folder. Sending "" through File would give the folder
        // itself and lose the empty case.
        env.Set("XDG_DATA_HOME", c.xdg == nullptr ? nullptr : (*c.xdg == 0 ? "" : File(c.xdg).c_str()));
        env.Set("HOME", File(c.home).c_str());
        EXPECT_EQ(sky::Paths::UserDataDir(), c.expected) << c.name;
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.name << ": created on first use";
    }
}

TEST_F(PrefsTest, WithoutAnOpenedStoreEachEngineGetsAnEmptyOne) {
    {
        sky::Engine engine;
        PrefStore::Current().SetInt("leak", 1);
        EXPECT_EQ(PrefStore::Current().GetInt("leak"), 1);
    }
    sky::Engine engine;
    EXPECT_FALSE(PrefStore::Current().HasKey("leak")) << "one test's values must not reach the next";

    auto store = PrefStore::Open(File("p.db"));
    // SetCurrent gets a plain pointer and the unique_ptr keeps ownership, so the reset below
    // really destroys the store while it is current.
    PrefStore::SetCurrent(store.get());
    EXPECT_EQ(&PrefStore::Current(), store.get());
    store.reset();
    EXPECT_FALSE(PrefStore::Current().HasKey("leak")) << "a destroyed store is no longer current";
}

// --- A kill in the middle of a burst of saves ------------------------------------------------
//
// The child writes state after state and reports each step once Save has returned. It is killed
// with SIGKILL either by the parent between reports, or by itself at a chosen file write, so the
// kill lands inside a commit (while the log or the database pages are half written) as well as
// between commits.

constexpr int kKeysPerState = 8;

// The size and letter change with the step, so a payload from another state is noticed. Step 10
// gives 6000 * (10 % 9 + 1) = 12000 times 'k', followed by "10". The lengths run from about 6000
// to 54000 bytes, more than one 4096-byte page, which makes a commit take several writes.
std::string PayloadFor(int step) {
    return std::string(static_cast<size_t>(6000 * (step % 9 + 1)), static_cast<char>('a' + step % 26)) +
           std::to_string(step);
}

// A pass-through file system for SQLite that kills the process at the n-th write or sync.
struct KillAfter {
    // The state is static because the callbacks are lambdas turned into C function pointers, which
    // cannot capture anything.
    static inline sqlite3_vfs* real = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline sqlite3_io_methods methods{};
    static inline long remaining = 0;

    // SQLite sees just the base, so it must be the first member for the casts to hold.
    struct File {
        sqlite3_file base;
        sqlite3_file* inner;
    };
    static sqlite3_file* Inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }
    static void Tick() {
        // Runs before the call is passed on, so the n-th operation is never made: with remaining
        // at 3, two go through and the third ends the process. SIGKILL cannot be caught, so no
        // destructor or rollback gets a chance to tidy up.
        if (--remaining == 0) kill(getpid(), SIGKILL);
    }

    static void Install(long writesBeforeKill) {
        remaining = writesBeforeKill;
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.zName = "kill-after";
        // SQLite allocates this many bytes per open file: the wrapper first, then room for the
        // real file's own structure.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
            auto* file = reinterpret_cast<File*>(f);
            // The real file object lives directly behind the wrapper, in the space reserved
            // through szOsFile.
            file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
            int rc = real->xOpen(real, name, file->inner, flags, outFlags);
            // SQLite calls xClose whenever pMethods is set, even after a failed open, so it is set
            // just for a file that did open.
            file->base.pMethods = rc == SQLITE_OK ? &methods : nullptr;
            return rc;
        };
        // Version 3 tells SQLite that the shared-memory and xFetch entries below are present.
        // Write-ahead logging normally needs the shared-memory ones, so a lower version could
        // change how the store's file is written.
        methods.iVersion = 3;
        methods.xClose = [](sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); };
        methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return Inner(f)->pMethods->xRead(Inner(f), b, n, o);
        };
        methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            Tick();
            return Inner(f)->pMethods->xWrite(Inner(f), b, n, o);
        };
        methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return Inner(f)->pMethods->xTruncate(Inner(f), size);
        };
        methods.xSync = [](sqlite3_file* f, int flags) {
            Tick();
            return Inner(f)->pMethods->xSync(Inner(f), flags);
        };
        methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Inner(f)->pMethods->xFileSize(Inner(f), size);
        };
        methods.xLock = [](sqlite3_file* f, int level) { return Inner(f)->pMethods->xLock(Inner(f), level); };
        methods.xUnlock = [](sqlite3_file* f, int level) {
            return Inner(f)->pMethods->xUnlock(Inner(f), level);
        };
        methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
        };
        methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
        };
        methods.xSectorSize = [](sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); };
        methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f));
        };
        methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return Inner(f)->pMethods->xShmMap(Inner(f), page, size, extend, out);
        };
        methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
        };
        methods.xShmBarrier = [](sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); };
        methods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag);
        };
        methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
            return Inner(f)->pMethods->xFetch(Inner(f), o, n, out);
        };
        methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return Inner(f)->pMethods->xUnfetch(Inner(f), o, p);
        };
        // The 1 makes this the default, so files opened without naming a file system pass through
        // it. The real default had to be looked up earlier, or the wrapper would find and call
        // itself.
        sqlite3_vfs_register(&vfs, 1);
    }
};

// Child side: never returns.
[[noreturn]] void RunBurst(const std::string& path, int reportFd, long writesBeforeKill) {
    // Has to come before the store is opened, as a file that is already open keeps its old
    // methods. Zero means that the parent does the killing.
    if (writesBeforeKill > 0) KillAfter::Install(writesBeforeKill);
    auto store = PrefStore::Open(path);
    // Goes on from the state that the last round left, so step numbers keep rising over the
    // rounds.
    int step = store->GetInt("step", 0);
    for (int n = 0; n < 100000; ++n) {
        ++step;
        store->SetInt("step", step);
        for (int k = 0; k < kKeysPerState; ++k) store->SetInt("k" + std::to_string(k), step);
        store->SetFloat("half", static_cast<float>(step) * 0.5f);
        store->SetString("payload", PayloadFor(step));
        // The key comes and goes, so a state mixes deletes with writes: it must exist after step 7
        // and be absent after step 8.
        if (step % 2 == 1)
            store->SetInt("odd", step);
        else
            store->DeleteKey("odd");
        store->SetSide("anchor", std::to_string(step));
        // _exit skips the exit handlers and stream flushing that the child inherited from the test
        // process.
        if (!store->Save()) _exit(2);
        // Sent after Save has returned, so a number that reaches the parent stands for a finished
        // save. Bytes already in the pipe stay readable after the child's death.
        if (write(reportFd, &step, sizeof step) != static_cast<ssize_t>(sizeof step)) _exit(3);
    }
    _exit(0);
}

TEST_F(PrefsTest, AKillMidBurstLeavesExactlyOneSavedState) {
    const std::string path = File("kill.db");
    sky::Rng rng(77);
    int previous = 0;  // the state the last round left
    for (int round = 0; round < 16; ++round) {
        // Even rounds: the parent kills after a few reports. Odd rounds: the child dies at a
        // write somewhere inside a later commit.
        const bool parentKills = round % 2 == 0;
        const long writesBeforeKill = parentKills ? 0 : rng.Range(20, 400);
        // Grows with the round: round 0 kills after 2 reports and round 14 after 16.
        const int reportsBeforeKill = 2 + round;

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunBurst(path, fds[1], writesBeforeKill);
        }
        // The parent must drop its own write end, or read would never see the end of the pipe and
        // the loop below would hang.
        close(fds[1]);

        // Starts from the last known state because the child may die before it reports anything.
        int lastReported = previous;
        int reports = 0;
        int step = 0;
        // Goes on reading after the kill until the pipe is empty. Stopping at once could miss
        // reports already sent, and the upper bound below would then fail.
        while (read(fds[0], &step, sizeof step) == static_cast<ssize_t>(sizeof step)) {
            lastReported = step;
            if (parentKills && ++reports == reportsBeforeKill) kill(child, SIGKILL);
        }
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        // An exit with code 2 or 3 means that a save or a report failed, and code 0 that the burst
        // ran out before any kill; none of these counts as a killed round.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": status " << status;

        // The child has been reaped, so its locks are gone. The killing file system was installed
        // in the child alone, so this open uses the normal one.
        auto store = PrefStore::Open(path);
        int saved = store->GetInt("step", 0);
        // Every reported save is on disk; at most the one in flight made it too.
        EXPECT_GE(saved, lastReported) << "round " << round;
        // The kill can land after the commit but before the report. With 12 as the last report,
        // the file may hold 12 or 13, but not 11 or 14.
        EXPECT_LE(saved, lastReported + 1) << "round " << round;
        previous = saved;
        if (saved == 0) continue;  // killed inside the very first commit: the file is still empty
        // These keys were all set to the step number in one save, so a commit applied by halves
        // would show as keys that disagree with "step".
        for (int k = 0; k < kKeysPerState; ++k) {
            EXPECT_EQ(store->GetInt("k" + std::to_string(k), -1), saved)
                << "round " << round << " key k" << k;
        }
        EXPECT_EQ(store->GetFloat("half", -1.0f), static_cast<float>(saved) * 0.5f) << "round " << round;
        EXPECT_EQ(store->GetString("payload"), PayloadFor(saved)) << "round " << round;
        EXPECT_EQ(store->HasKey("odd"), saved % 2 == 1) << "round " << round;
        EXPECT_EQ(store->GetSide("anchor"), std::to_string(saved)) << "round " << round;
    }
}

}  // namespace
