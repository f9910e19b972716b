/*
 * Tests a key-value store kept in an SQLite file, using real files. The fixture gives each of its
 * tests a temporary directory of its own; a test typically writes through one store, saves, and
 * opens another on the same directory, so that what the second reads can only have come from disk.
 * Other tests put unreadable files in the database's place, count allocations between saves, or
 * kill a forked child with SIGKILL to see what survives. The last test opens no store: it changes
 * environment variables and checks the default data folder.
 */
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/log/CaptureSink.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Sqlite.h"
#include "tests/support/AllocationCounter.h"

namespace Engine::Store {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string, so a caller has to rule that out before comparing.
std::string ReadBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The parent directory must exist already: an ofstream does not
// create it, and a failed open goes unreported here.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << bytes;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ResetForTests();
        Log::SetConsole(false);
        // The process id keeps test processes running in parallel apart, and the counter separates
        // the tests within one process.
        dir = fs::temp_directory_path() / fmt::format("skein-store-{}-{}", ::getpid(), counter++);
        // A directory left behind by an earlier process with the same id would otherwise bring its
        // database into this test.
        fs::remove_all(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        Log::ResetForTests();
    }

    fs::path Db() const { return dir / "store.sqlite3"; }

    static inline int counter = 0;
    fs::path dir;
};

TEST_F(KeyValueStoreTest, WritesAreBufferedUntilSave) {
    {
        KeyValueStore store(dir);
        EXPECT_EQ(store.DatabasePath(), Db());
        EXPECT_FALSE(store.HasUnsavedChanges());
        store.SetInt("level", 3);
        store.SetString("name", "Ada");
        EXPECT_EQ(store.GetInt("level"), 3);  // reads see unsaved writes
        EXPECT_TRUE(store.HasUnsavedChanges());
        {
            // A second store on the same directory does not see the first one's buffer, so it
            // shows what has been committed.
            KeyValueStore other(dir);
            EXPECT_FALSE(other.HasKey("level"));
        }
        store.Save();
        EXPECT_FALSE(store.HasUnsavedChanges());
        // Both changes come after the save, so the reopened store below finds level 3 rather than
        // 4, and the name still there.
        store.SetInt("level", 4);
        store.DeleteKey("name");
        EXPECT_FALSE(store.HasKey("name"));
    }  // destroyed without saving: the last writes are lost
    KeyValueStore reopened(dir);
    EXPECT_EQ(reopened.GetInt("level"), 3);
    EXPECT_EQ(reopened.GetString("name"), "Ada");
    EXPECT_FALSE(reopened.HasUnsavedChanges());
}

TEST_F(KeyValueStoreTest, IntegersAndTextRoundTripWithTheirType) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"negative", -1}, {"min", INT_MIN}, {"max", INT_MAX}};
    // Text that would go wrong if it were pasted into SQL, cut at a NUL or treated as missing when
    // empty. The NUL case passes its length, 3, because a string built from the bare literal would
    // end after the "a".
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"empty", ""},
        {"unicode", "größe ✓"},
        {"quotes", "it's \"quoted\"'); DROP TABLE kv;--"},
        {"nul", std::string("a\0b", 3)},
        {"", "empty key"},
    };
    {
        KeyValueStore store(dir);
        for (const auto& [key, value] : ints) store.SetInt(key, value);
        for (const auto& [key, value] : texts) store.SetString(key, value);
        store.SetString("overwritten", "text");
        // The later write replaces the type along with the value: the key must read back as the
        // integer 7.
        store.SetInt("overwritten", 7);
        store.Save();
    }
    KeyValueStore store(dir);
    for (const auto& [key, value] : ints) {
        EXPECT_EQ(store.GetInt(key), value) << key;
        EXPECT_EQ(store.GetString(key), std::nullopt) << key;
    }
    for (const auto& [key, value] : texts) {
        EXPECT_EQ(store.GetString(key), value) << key;
        EXPECT_EQ(store.GetInt(key), std::nullopt) << key;
        // The fallback applies to a key holding text just as it does to a missing key.
        EXPECT_EQ(store.GetInt(key, -5), -5) << key;
    }
    EXPECT_EQ(store.GetInt("overwritten"), 7);
    EXPECT_EQ(store.GetInt("missing", 42), 42);
    EXPECT_FALSE(store.HasKey("missing"));
}

TEST_F(KeyValueStoreTest, DeleteAllClearsKeysButKeepsTheOutbox) {
    {
        KeyValueStore store(dir);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.AppendOutbox({"events", "event", "", "kept", 1.0});
        store.Save();
        // Order within one save matters: a and b are already on disk and must go, while c, written
        // after the clear, must survive it.
        store.DeleteAll();
        store.SetInt("c", 3);
        EXPECT_FALSE(store.HasKey("a"));
        store.Save();
    }
    KeyValueStore store(dir);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("c"), 3);
    EXPECT_EQ(store.ReadOutbox().size(), 1u);
}

TEST_F(KeyValueStoreTest, OutboxRecordsReachTheDatabaseWithTheNextSave) {
    const std::vector<OutboxRecord> records = {
        {"social", "init", "start", "", 0.0},
        {"progression", "progression", "complete", "Level 'é' 2", 12.5},
        {"events", "event", "", "tap\"x", 1e9},
    };
    // Opens a new store on each call, so it returns the committed records without those still
    // buffered in the store under test.
    const auto onDisk = [this] { return KeyValueStore(dir).ReadOutbox(); };
    {
        KeyValueStore store(dir);
        store.AppendOutbox(records[0]);
        EXPECT_TRUE(store.HasUnsavedChanges());
        EXPECT_EQ(store.ReadOutbox(), std::vector<OutboxRecord>{records[0]});
        EXPECT_TRUE(onDisk().empty());
        store.SetInt("level", 2);
        store.Save();
        EXPECT_FALSE(store.HasUnsavedChanges());
        store.AppendOutbox(records[1]);
        store.AppendOutbox(records[2]);
        EXPECT_EQ(store.ReadOutbox(), records) << "saved ones, then buffered ones";
        EXPECT_EQ(onDisk(), std::vector<OutboxRecord>{records[0]});
    }  // destroyed without saving: the buffered records are lost like any unsaved write
    KeyValueStore store(dir);
    EXPECT_EQ(store.GetInt("level"), 2);
    EXPECT_EQ(store.ReadOutbox(), std::vector<OutboxRecord>{records[0]});
    store.AppendOutbox(records[1]);
    store.AppendOutbox(records[2]);
    store.Save();
    EXPECT_EQ(onDisk(), records);
}

// What a run writes between saves, new keys and outbox records included, takes room the store
// made when it opened: writing it allocates nothing, run after run (the save itself may).
TEST_F(KeyValueStoreTest, WhatARunWritesAllocatesNothing) {
    KeyValueStore store(dir);
    for (int run = 0; run < 3; ++run) {
        // Made anew in each run and read before Save, which keeps the save's own allocations out
        // of the count.
        const TestSupport::AllocationCounter counter;
        store.SetInt("lastStartedLevel", run);
        store.SetInt("coins", 10 * run);
        // format_int writes the digits into a buffer inside itself, so making the key adds nothing
        // to the count.
        store.SetInt(fmt::format_int(run).c_str(), run);  // a key never written before
        // The name has 34 characters, more than the small-string buffers of the common standard
        // libraries hold, so a std::string built from it would show up in the count.
        for (int i = 0; i < 6; ++i) store.AppendOutbox("progression", "progression", "start", "Zelmaron Analytics_LevelStarted_12", run);
        store.DeleteKey("coins");
        EXPECT_EQ(counter.Count(), 0u) << "run " << run;
        store.Save();
    }
    EXPECT_EQ(store.ReadOutbox().size(), 18u);
    EXPECT_EQ(KeyValueStore(dir).GetInt("2"), 2);
    EXPECT_FALSE(KeyValueStore(dir).HasKey("coins"));
}

// Each case leaves an unreadable file where the database should be.
struct UnreadableCase {
    const char* name;
    void (*make)(const fs::path& db);
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

// Lacks the header string that SQLite database files begin with.
void Garbage(const fs::path& db) { WriteBytes(db, std::string(4096, '\x5a') + "not a database"); }

// A valid SQLite file, but with a table the store did not create and none of its own.
void ForeignSchema(const fs::path& db) {
    Sqlite::Connection connection(db);
    connection.Exec("CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('x', 1)");
}

// The store creates a proper database and is closed by the inner scope before the raw connection
// changes it. user_version is a header field that SQLite leaves to the application.
void FutureVersion(const fs::path& db) {
    { KeyValueStore store(db.parent_path()); }
    Sqlite::Connection connection(db);
    // In DELETE journal mode committed changes are in the main file and not in a write-ahead log
    // beside it, so the bytes the test reads afterwards are the whole database.
    connection.Exec("PRAGMA journal_mode=DELETE; PRAGMA user_version = 9");
}

// Everything but the kv table stays as the store wrote it, so the version number alone cannot
// reveal the damage.
void MissingTable(const fs::path& db) {
    { KeyValueStore store(db.parent_path()); }
    Sqlite::Connection connection(db);
    connection.Exec("PRAGMA journal_mode=DELETE; DROP TABLE kv");
}

class UnreadableDatabaseTest : public KeyValueStoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableDatabaseTest, IsMovedAsideWithAWarningAndAFreshOneStarts) {
    fs::create_directories(dir);
    GetParam().make(Db());
    // Has to be read before the store opens, because opening moves the file away.
    const std::string original = ReadBytes(Db());
    ASSERT_FALSE(original.empty());

    Log::CaptureSink log;
    {
        KeyValueStore store(dir);
        EXPECT_FALSE(store.HasKey("anything"));
        store.SetInt("fresh", 1);
        store.Save();
    }
    ASSERT_EQ(log.Count(Log::Level::Warning), 1u);
    EXPECT_TRUE(log.Contains(Db().string())) << log.Lines()[0].text;
    // Compared inside EXPECT_TRUE so that a failure prints the short message and not two binary
    // files.
    EXPECT_TRUE(ReadBytes(dir / "store.sqlite3.corrupt-1") == original) << "the moved file differs";
    EXPECT_EQ(KeyValueStore(dir).GetInt("fresh"), 1);

    // A second bad file does not overwrite the first one moved aside.
    Garbage(Db());
    KeyValueStore again(dir);
    EXPECT_TRUE(fs::exists(dir / "store.sqlite3.corrupt-2"));
    EXPECT_TRUE(ReadBytes(dir / "store.sqlite3.corrupt-1") == original) << "the moved file differs";
}

// The last argument names each test after its case; GoogleTest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Cases, UnreadableDatabaseTest,
                         ::testing::Values(UnreadableCase{"Garbage", Garbage},
                                           UnreadableCase{"ForeignSchema", ForeignSchema},
                                           UnreadableCase{"FutureVersion", FutureVersion},
                                           UnreadableCase{"MissingTable", MissingTable}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, DataFolderThatCannotBeCreatedIsAClearError) {
    fs::create_directories(dir);
    WriteBytes(dir / "file", "x");
    // A path below a regular file cannot be created whatever the user's permissions, so the test
    // also holds when run as root.
    const fs::path bad = dir / "file" / "data";
    try {
        KeyValueStore store(bad);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(bad.string()), std::string::npos) << error.what();
    }
}

// Runs `child` in a forked process that ends by SIGKILL: by itself when `child` returns, or when
// `parent` (given the read end of a pipe from the child) returns.
template <class Child, class Parent>
void RunKilledChild(Child child, Parent parent) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(pipeFds[0]);
        // An exception must not leave this block: it would unwind into the child's copy of the
        // test runner. _exit also skips the exit handlers and stdio buffers inherited from the
        // parent.
        try {
            child(pipeFds[1]);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "child failed: %s\n", error.what());
            ::_exit(2);
        }
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);  // not reached
    }
    ::close(pipeFds[1]);
    // This process has closed its own write end by now; while it was open, a read here would never
    // reach end of file. Afterwards the kill comes before the read end is closed, or a child still
    // writing could die of SIGPIPE instead.
    parent(pipeFds[0]);
    ::kill(pid, SIGKILL);
    ::close(pipeFds[0]);
    int status = 0;
    // Until this call reaps it, a dead child keeps its process id, so the kill above cannot hit an
    // unrelated process.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A child that failed with an exception exits with status 2, which is not a signal, and so
    // fails here.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST_F(KeyValueStoreTest, KilledProcessKeepsWhatItSaved) {
    RunKilledChild(
        [this](int) {
            KeyValueStore store(dir);
            store.SetInt("coins", 10);
            store.SetString("skin", "red");
            store.Save();
            store.SetInt("coins", 99);
            store.SetInt("unsaved", 1);
        },
        [](int in) {
            char byte;
            // The child writes nothing, so the read blocks until its end of the pipe closes.
            // Returning sooner would let the child be killed before it had saved.
            while (::read(in, &byte, 1) > 0) {
            }  // end of file: the child has killed itself
        });
    KeyValueStore store(dir);
    // The saved 10, not the 99 set afterwards.
    EXPECT_EQ(store.GetInt("coins"), 10);
    EXPECT_EQ(store.GetString("skin"), "red");
    EXPECT_FALSE(store.HasKey("unsaved"));
}

TEST_F(KeyValueStoreTest, KillDuringSavesLeavesOneWholeSave) {
    constexpr int kKeys = 50;
    int acknowledged = 0;
    RunKilledChild(
        [this](int out) {
            KeyValueStore store(dir);
            for (int generation = 1;; ++generation) {
                for (int k = 0; k < kKeys; ++k) store.SetInt(fmt::format("k{}", k), generation);
                store.AppendOutbox({"events", "event", "", fmt::format("g{}", generation), 0.0});
                store.Save();
                // Sent only after Save returns, so each number the parent reads stands for a
                // finished save. A failed write ends the loop and with it the child.
                if (::write(out, &generation, sizeof generation) != sizeof generation) return;
            }
        },
        [&](int in) {
            // Let a number of saves complete, then the child is killed at an arbitrary point.
            while (acknowledged < 20 && ::read(in, &acknowledged, sizeof acknowledged) == sizeof acknowledged) {
            }
        });
    // The reading loop also stops at end of file, so a child that died early is noticed here.
    ASSERT_GE(acknowledged, 20);
    KeyValueStore store(dir);
    const int generation = store.GetInt("k0", 0);
    // The child may finish more saves before the kill lands. With 20 acknowledged, k0 may hold 23;
    // then the other 49 keys must hold 23 too, and the outbox must have 23 records ending in g23.
    EXPECT_GE(generation, acknowledged);
    for (int k = 1; k < kKeys; ++k) EXPECT_EQ(store.GetInt(fmt::format("k{}", k), 0), generation) << k;
    const auto outbox = store.ReadOutbox();
    ASSERT_EQ(outbox.size(), static_cast<std::size_t>(generation)) << "one record per whole save";
    EXPECT_EQ(outbox.back().name, fmt::format("g{}", generation));
}

TEST(KeyValueStoreDataDirTest, FollowsXdgThenHome) {
    // Copies the value, since the pointer from getenv may not outlive a later setenv.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    // An empty optional unsets the variable, which keeps "unset" distinct from "set to an empty
    // string"; the cases below use both.
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    };
    const auto xdg = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");

    struct Case {
        const char* xdg;       // null: unset
        const char* home;      // null: unset
        const char* expected;  // null: an error
    };
    // An absolute XDG_DATA_HOME wins; an empty, relative or unset one falls back to .local/share
    // under HOME. With neither variable there is no folder to choose.
    const Case cases[] = {
        {"/x/data", "/home/u", "/x/data/skein-runner"},
        {"", "/home/u", "/home/u/.local/share/skein-runner"},
        {"relative/data", "/home/u", "/home/u/.local/share/skein-runner"},
        {nullptr, "/home/u", "/home/u/.local/share/skein-runner"},
        {nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        restore("XDG_DATA_HOME", c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt);
        restore("HOME", c.home ? std::optional<std::string>(c.home) : std::nullopt);
        if (c.expected)
            EXPECT_EQ(KeyValueStore::DefaultDataDir(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
        else
            EXPECT_THROW(KeyValueStore::DefaultDataDir(), std::runtime_error);
    }
    // The environment belongs to the whole process, so later tests would otherwise see the values
    // of the last case.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
}  // namespace Engine::Store
