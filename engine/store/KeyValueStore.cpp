/*
 * Mirrors a SQLite key table in memory and writes back only what changed. Opening loads the rows
 * into a map that then answers key lookups; writes alter the map and mark entries, deletions are
 * noted in a set, and outbox records queue in a vector. Save() replays these changes inside a
 * transaction and clears the marks only once it has committed. Map and set nodes move between the
 * live containers and spare lists, which is why nodes are extracted and reinserted. Code that
 * changes the map has to keep the dirty count and the set of deleted keys in step with it.
 */
#include "engine/store/KeyValueStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <system_error>
#include <variant>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/store/BrowserPersistence.h"
#include "engine/store/Sqlite.h"

namespace Engine::Store {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "store.sqlite3";
constexpr std::int64_t kApplicationId = 0x536b5231;  // marks our files
// Compared for equality at open, with no conversion: a file of ours carrying another number, older
// or newer, is moved aside, so raising this starts existing installations with an empty store.
constexpr std::int64_t kSchemaVersion = 1;
// Files SQLite may keep next to the database; they move aside with it.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};
// Room made at open for what a run writes, so that writing it allocates nothing: the keys (a
// level's first stars, the first coins) and the outbox records of a few runs.
constexpr std::size_t kKeyRoom = 32;      // new keys
constexpr std::size_t kKeyTextRoom = 32;  // characters of each
constexpr std::size_t kOutboxRoom = 32;
constexpr std::size_t kOutboxTextRoom = 48;

using Value = std::variant<std::int64_t, std::string>;

// The database is there but is not ours to read: damaged, not a database, or another schema.
struct Unreadable {
    std::string reason;
};

std::string Quote(const fs::path& path) { return fmt::format("'{}'", path.string()); }

}  // namespace

// Holds the open database, the mirror and the buffered changes. A key is in `values` or in
// `erased`, never in both, and `clearAll` stands for a wipe that comes before the other key
// changes still buffered.
struct KeyValueStore::Impl {
    fs::path path;
    std::unique_ptr<Sqlite::Connection> db;
    // Declared after `db`, so they are finalized before it closes.
    Sqlite::Statement upsert, erase, eraseAll, outboxInsert, outboxSelect;

    // What reads see, unsaved writes included, each marked when it changed since the last save: a
    // write to a key that is there allocates nothing.
    struct Entry {
        Value value;
        bool dirty = false;
    };
    using Values = std::map<std::string, Entry, std::less<>>;
    using Keys = std::set<std::string, std::less<>>;
    Values values;
    // Equals the number of entries in `values` with `dirty` set, so asking for unsaved changes
    // needs no walk over the map. Writing one key twice before a save counts 1, not 2.
    std::size_t dirtyCount = 0;
    Keys erased;           // keys deleted since the last save
    bool clearAll = false;  // DeleteAll since the last save
    // Nodes of both, made at open with room for a key's text, that a new key takes and a deleted
    // one gives back: a new key allocates nothing.
    std::vector<Values::node_type> spareValues;
    std::vector<Keys::node_type> spareKeys;
    // The records appended since the last save are the first `outboxCount`; the others keep their
    // text's room for the next ones.
    std::vector<OutboxRecord> outbox;
    std::size_t outboxCount = 0;

    explicit Impl(const fs::path& dataDir) : path(dataDir / kFileName) {
        MakeKeyRoom();
        outbox.resize(kOutboxRoom);
        for (OutboxRecord& r : outbox) {
            r.kind.reserve(kOutboxTextRoom);
            r.status.reserve(kOutboxTextRoom);
            r.name.reserve(kOutboxTextRoom);
        }
        std::error_code error;
        fs::create_directories(dataDir, error);
        if (error)
            throw std::runtime_error(
                fmt::format("store: cannot create data folder {}: {}", Quote(dataDir), error.message()));
        if (!fs::is_directory(dataDir, error))
            throw std::runtime_error(fmt::format("store: data folder {} is not a folder", Quote(dataDir)));

        if (auto unreadable = TryOpen()) {
            const fs::path aside = MoveAside();
            Log::Warningf("store: database {} is unreadable ({}); moved it to {} and started a fresh one", Quote(path),
                          unreadable->reason, Quote(aside));
            if (auto again = TryOpen())
                throw std::runtime_error(
                    fmt::format("store: cannot start a fresh database {}: {}", Quote(path), again->reason));
        }
    }

    // Opens, checks and loads the database. Returns why the file is unreadable, or throws
    // std::runtime_error for faults that moving the file aside would not cure.
    std::optional<Unreadable> TryOpen() {
        std::error_code existsError;
        // Asked before connecting, because the connection creates a missing file. A cannot-open
        // error on a file that was there leads to moving it aside; on one that was not, moving
        // would cure nothing and the error is thrown.
        const bool existed = fs::exists(path, existsError);
        try {
            db = std::make_unique<Sqlite::Connection>(path);
            // SQLite can fall back to read-only for a write-protected file. This exception is no
            // Sqlite::Error, so it takes the last handler and the file stays where it is.
            if (db->IsReadOnly())
                throw std::runtime_error(fmt::format("store: database {} is not writable", Quote(path)));
            // Only reads until the file is known to be ours, so a file moved aside keeps its bytes.
            if (const std::string check = db->QueryText("PRAGMA quick_check"); check != "ok")
                return Close(Unreadable{fmt::format("integrity check: {}", check)});
            if (auto wrong = PrepareSchema()) return Close(std::move(*wrong));
            // Waits for the schema step, since the journal mode cannot change to WAL inside a
            // transaction. With FULL the log is synced at each commit, where NORMAL could lose the
            // latest commits in a power cut.
            db->QueryText("PRAGMA journal_mode=WAL");
            db->Exec("PRAGMA synchronous=FULL");
            Load();
            return std::nullopt;
        } catch (const Sqlite::Error& error) {
            // A file that exists but cannot even be opened counts as unreadable too.
            if (error.IsCorruption() || (existed && error.IsCantOpen())) return Close(Unreadable{error.what()});
            Close({});
            throw std::runtime_error(fmt::format("store: cannot open database {}: {}", Quote(path), error.what()));
        } catch (...) {
            Close({});
            throw;
        }
    }

    // Passes its argument through so that callers can close and return in one expression.
    // Statements go before the connection they belong to, and `values` is emptied because a load
    // that failed halfway would otherwise mix with the rows of the next attempt.
    std::optional<Unreadable> Close(std::optional<Unreadable> result) {
        upsert = {};
        erase = {};
        eraseAll = {};
        outboxInsert = {};
        outboxSelect = {};
        db.reset();
        values.clear();
        return result;
    }

    // Creates the tables in an empty database; checks that a non-empty one is ours.
    std::optional<Unreadable> PrepareSchema() {
        const std::int64_t applicationId = db->QueryInt("PRAGMA application_id");
        const std::int64_t version = db->QueryInt("PRAGMA user_version");
        const std::int64_t objects = db->QueryInt("SELECT count(*) FROM sqlite_schema");
        // All three are 0 in a file just created. An application id of 0 with, say, 3 objects is
        // some other program's database: it fails the second test and nothing is written to it.
        if (applicationId == 0 && version == 0 && objects == 0) {
            db->Exec("BEGIN IMMEDIATE");
            try {
                db->Exec(
                    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL,"
                    " value ANY NOT NULL CHECK (typeof(value) IN ('integer', 'text'))) STRICT;"
                    "CREATE TABLE outbox (id INTEGER PRIMARY KEY, service TEXT NOT NULL, kind TEXT NOT NULL,"
                    " status TEXT NOT NULL, name TEXT NOT NULL, time REAL NOT NULL) STRICT");
                // Both marks live in the database header and take part in the transaction, so a
                // crash leaves either a finished store or an empty file that the next open sets up
                // again.
                const std::string marks =
                    fmt::format("PRAGMA application_id = {}; PRAGMA user_version = {}", kApplicationId, kSchemaVersion);
                db->Exec(marks.c_str());
                db->Exec("COMMIT");
            } catch (...) {
                Rollback();
                throw;
            }
        } else if (applicationId != kApplicationId) {
            return Unreadable{"not a store database"};
        } else if (version != kSchemaVersion) {
            return Unreadable{fmt::format("schema version {}, expected {}", version, kSchemaVersion)};
        }
        // Preparing compiles the SQL against the tables, so a file with the right marks but a
        // missing table or column is found out here and not at the first save.
        try {
            upsert = db->Prepare(
                "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value");
            erase = db->Prepare("DELETE FROM kv WHERE key = ?1");
            eraseAll = db->Prepare("DELETE FROM kv");
            outboxInsert =
                db->Prepare("INSERT INTO outbox (service, kind, status, name, time) VALUES (?1, ?2, ?3, ?4, ?5)");
            outboxSelect = db->Prepare("SELECT service, kind, status, name, time FROM outbox ORDER BY id");
        } catch (const Sqlite::Error& error) {
            if (error.IsCorruption()) throw;
            return Unreadable{fmt::format("unexpected schema: {}", error.what())};
        }
        return std::nullopt;
    }

    void Rollback() {
        try {
            db->Exec("ROLLBACK");
        } catch (const Sqlite::Error&) {
            // Nothing was begun or it already ended; the original error is what matters.
        }
    }

    // Rows enter as clean entries, in nodes allocated here so that the spare ones stay free for
    // new keys. Needs `values` empty, as emplace() keeps an entry that is already there.
    void Load() {
        Sqlite::Statement select = db->Prepare("SELECT key, value FROM kv");
        while (select.Step()) {
            if (select.ColumnIsInteger(1))
                values.emplace(select.ColumnText(0), Entry{select.ColumnInt(1)});
            else if (select.ColumnIsText(1))
                values.emplace(select.ColumnText(0), Entry{select.ColumnText(1)});
        }
    }

    // Renames the database (and the files SQLite keeps beside it) to the first free
    // "store.sqlite3.corrupt-<n>"; never deletes anything.
    fs::path MoveAside() const {
        fs::path aside;
        for (int n = 1;; ++n) {
            aside = path;
            aside += fmt::format(".corrupt-{}", n);
            std::error_code error;
            // A name counts as taken when looking it up fails, and also when only its -wal file is
            // there: renaming onto that could replace the log of an earlier database. With
            // .corrupt-1 present, n = 2 gives store.sqlite3.corrupt-2.
            if (!fs::exists(aside, error) && !error) {
                fs::path wal = aside;
                wal += "-wal";
                if (!fs::exists(wal, error)) break;
            }
            if (n == 10000)
                throw std::runtime_error(fmt::format("store: cannot find a free name to move {} aside", Quote(path)));
        }
        std::error_code error;
        fs::rename(path, aside, error);
        if (error)
            throw std::runtime_error(
                fmt::format("store: cannot move unreadable database {} aside: {}", Quote(path), error.message()));
        // The side files get the same new stem, since SQLite finds a database's log by name and
        // the -wal file may hold commits not yet in the main file.
        for (const char* suffix : kSideSuffixes) {
            fs::path side = path;
            side += suffix;
            if (!fs::exists(side, error)) continue;
            fs::path sideAside = aside;
            sideAside += suffix;
            fs::rename(side, sideAside, error);
            if (error)
                throw std::runtime_error(fmt::format("store: cannot move {} aside: {}", Quote(side), error.message()));
        }
        return aside;
    }

    const Value* Find(std::string_view key) const {
        const auto it = values.find(key);
        return it != values.end() ? &it->second.value : nullptr;
    }

    void MakeKeyRoom() {
        // Twice the number of nodes made: deleting keys that were loaded from the database adds
        // nodes beyond the 32 made here, and the lists take 32 more before they reallocate.
        spareValues.reserve(2 * kKeyRoom);
        spareKeys.reserve(2 * kKeyRoom);
        Values madeValues;
        Keys madeKeys;
        const auto room = [](std::size_t i) {
            std::string text;
            text.reserve(kKeyTextRoom);
            text.append(std::to_string(i));
            return text;  // moved out with its room
        };
        for (std::size_t i = 0; i < kKeyRoom; ++i) {
            madeValues.emplace(room(i), Entry{});
            madeKeys.emplace(room(i));
        }
        while (!madeValues.empty()) spareValues.push_back(madeValues.extract(madeValues.begin()));
        while (!madeKeys.empty()) spareKeys.push_back(madeKeys.extract(madeKeys.begin()));
    }

    // Marks a key deleted since the last save (a spare node takes it).
    void MarkErased(std::string_view key) {
        if (erased.contains(key)) return;
        if (spareKeys.empty()) {
            erased.emplace(key);
            return;
        }
        Keys::node_type node = std::move(spareKeys.back());
        spareKeys.pop_back();
        node.value().assign(key);
        erased.insert(std::move(node));
    }

    // Empties both, keeping their nodes for the next keys.
    void ForgetErased() {
        while (!erased.empty()) spareKeys.push_back(erased.extract(erased.begin()));
    }
    void ForgetValues() {
        while (!values.empty()) spareValues.push_back(values.extract(values.begin()));
    }

    void Set(std::string_view key, Value value) {
        auto it = values.find(key);
        if (it == values.end()) {
            if (spareValues.empty()) {
                values.emplace(std::string(key), Entry{std::move(value), true});
            } else {
                Values::node_type node = std::move(spareValues.back());
                spareValues.pop_back();
                node.key().assign(key);
                node.mapped() = Entry{std::move(value), true};
                values.insert(std::move(node));
            }
            ++dirtyCount;
            // Set after a delete, both unsaved: the pending deletion is dropped, since the upsert
            // replaces the old row anyway and a key must not be in both containers.
            if (const auto gone = erased.find(key); gone != erased.end()) spareKeys.push_back(erased.extract(gone));
            return;
        }
        Entry& entry = it->second;
        // Different types are never equal, so replacing the integer 5 with the text "5" is a
        // change. An equal value leaves the mark as it is: an entry still waiting to be saved
        // stays dirty.
        if (entry.value == value) return;  // nothing to write
        entry.value = std::move(value);
        if (!entry.dirty) ++dirtyCount;
        entry.dirty = true;
    }
};

fs::path KeyValueStore::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute()) return fs::path(xdg) / "skein-runner";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / "skein-runner";
    throw std::runtime_error("store: no data folder: neither XDG_DATA_HOME nor HOME is set");
}

KeyValueStore::KeyValueStore(const fs::path& dataDir) : impl_(std::make_unique<Impl>(dataDir)) {}

KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::HasKey(std::string_view key) const { return impl_->Find(key) != nullptr; }

std::optional<int> KeyValueStore::GetInt(std::string_view key) const {
    const Value* value = impl_->Find(key);
    const auto* number = value != nullptr ? std::get_if<std::int64_t>(value) : nullptr;
    // Integers are held with 64 bits, so a loaded one may not fit an int: 3000000000 gives nullopt
    // where int has 32 bits, not a truncated number. Text is not parsed, so "12" gives nullopt
    // too.
    if (number == nullptr || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*number);
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const { return GetInt(key).value_or(fallback); }

std::optional<std::string> KeyValueStore::GetString(std::string_view key) const {
    const Value* value = impl_->Find(key);
    const auto* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    if (text == nullptr) return std::nullopt;
    return *text;
}

void KeyValueStore::SetInt(std::string_view key, int value) { impl_->Set(key, std::int64_t{value}); }

void KeyValueStore::SetString(std::string_view key, std::string value) { impl_->Set(key, std::move(value)); }

void KeyValueStore::DeleteKey(std::string_view key) {
    // `values` mirrors the database plus the buffered writes: an absent key needs no change.
    if (auto it = impl_->values.find(key); it != impl_->values.end()) {
        // The entry takes its pending write with it, so the count drops. A key that was never
        // saved is still marked as erased; its DELETE then matches no row.
        if (it->second.dirty) --impl_->dirtyCount;
        impl_->spareValues.push_back(impl_->values.extract(it));
        impl_->MarkErased(key);
    }
}

// Single deletions are forgotten because the wipe covers them. Keys set afterwards start dirty
// again and are written after it. The wipe counts as unsaved even when the store was empty.
void KeyValueStore::DeleteAll() {
    impl_->ForgetValues();
    impl_->dirtyCount = 0;
    impl_->ForgetErased();
    impl_->clearAll = true;
}

void KeyValueStore::Save() {
    Impl& s = *impl_;
    if (!HasUnsavedChanges()) return;
    try {
        s.db->Exec("BEGIN IMMEDIATE");
        try {
            // Has to precede the upserts, or it would delete them: DeleteAll() then
            // SetInt("coins", 5) leaves exactly one row in kv.
            if (s.clearAll) {
                s.eraseAll.Reset();
                s.eraseAll.Step();
            }
            for (const std::string& key : s.erased) {
                s.erase.Reset();
                s.erase.BindText(1, key);
                s.erase.Step();
            }
            for (const auto& [key, entry] : s.values) {
                if (!entry.dirty) continue;
                s.upsert.Reset();
                s.upsert.BindText(1, key);
                if (const auto* number = std::get_if<std::int64_t>(&entry.value))
                    s.upsert.BindInt(2, *number);
                else
                    s.upsert.BindText(2, std::get<std::string>(entry.value));
                s.upsert.Step();
            }
            // Inserted in queue order, so the rising ids let ReadOutbox() sort by id to get that
            // order back.
            for (std::size_t i = 0; i < s.outboxCount; ++i) {
                const OutboxRecord& record = s.outbox[i];
                s.outboxInsert.Reset();
                s.outboxInsert.BindText(1, record.service)
                    .BindText(2, record.kind)
                    .BindText(3, record.status)
                    .BindText(4, record.name)
                    .BindDouble(5, record.time);
                s.outboxInsert.Step();
            }
            // Inside the inner try, so a failing COMMIT is rolled back too and the connection can
            // begin again at the next save.
            s.db->Exec("COMMIT");
        } catch (...) {
            s.Rollback();
            throw;
        }
    } catch (const Sqlite::Error& error) {
        throw std::runtime_error(fmt::format("store: cannot save to {}: {}", Quote(s.path), error.what()));
    }
    // Reached only after COMMIT. A failure above leaves marks, deletions and queue as they were,
    // and the next Save() tries them again.
    for (auto& [key, entry] : s.values) entry.dirty = false;
    s.dirtyCount = 0;
    s.ForgetErased();
    s.clearAll = false;
    s.outboxCount = 0;
    PersistDataFolder();
}

// Can be true though no value differs from the disk: changing a saved 1 to 2 and back to 1 leaves
// the entry dirty.
bool KeyValueStore::HasUnsavedChanges() const {
    return impl_->clearAll || impl_->dirtyCount > 0 || !impl_->erased.empty() || impl_->outboxCount > 0;
}

const fs::path& KeyValueStore::DatabasePath() const { return impl_->path; }

void KeyValueStore::AppendOutbox(std::string_view service, std::string_view kind, std::string_view status,
                                 std::string_view name, double time) {
    Impl& s = *impl_;
    if (s.outboxCount == s.outbox.size()) s.outbox.emplace_back();
    OutboxRecord& r = s.outbox[s.outboxCount++];
    r.service.assign(service);
    r.kind.assign(kind);
    r.status.assign(status);
    r.name.assign(name);
    r.time = time;
}

std::vector<OutboxRecord> KeyValueStore::ReadOutbox() const {
    Sqlite::Statement& select = impl_->outboxSelect;
    std::vector<OutboxRecord> records;
    try {
        select.Reset();
        while (select.Step())
            records.push_back({select.ColumnText(0), select.ColumnText(1), select.ColumnText(2), select.ColumnText(3),
                               select.ColumnDouble(4)});
        select.Reset();
    } catch (const Sqlite::Error& error) {
        select.Reset();
        throw std::runtime_error(
            fmt::format("store: cannot read the outbox of {}: {}", Quote(impl_->path), error.what()));
    }
    // Copies the queued records without removing them. The end is outboxCount and not the vector's
    // size, as later slots may hold text of records already saved: 2 queued in 32 slots add 2.
    records.insert(records.end(), impl_->outbox.begin(), impl_->outbox.begin() + static_cast<std::ptrdiff_t>(impl_->outboxCount));
    return records;
}

}  // namespace Engine::Store
