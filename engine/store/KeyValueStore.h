#pragma once
// Persistent key → value store (integer or text) in <dataDir>/store.sqlite3, plus the analytics
// outbox table in the same database.
//
// Writes, outbox records included, are buffered in memory and reads see them at once; Save()
// writes every buffered change in one transaction, so no write touches the disk in the middle of a
// frame. A process that dies before Save() loses only the unsaved writes; what was saved
// stays intact. The destructor does not save. A database that cannot be read (not a database,
// damaged, or of another schema) is moved aside as "store.sqlite3.corrupt-<n>" with a warning in
// the log, and a fresh one is started.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/OutboxRecord.h"

namespace Engine::Store {

class KeyValueStore {
public:
    // $XDG_DATA_HOME/skein-runner when that is set (and absolute), else $HOME/.local/share/skein-runner.
    // Throws std::runtime_error when neither variable gives a folder.
    static std::filesystem::path DefaultDataDir();

    // Creates the folder when missing and opens the database. Throws std::runtime_error naming the
    // path when the folder or the database cannot be created or written.
    explicit KeyValueStore(const std::filesystem::path& dataDir);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool HasKey(std::string_view key) const;
    std::optional<int> GetInt(std::string_view key) const;  // nullopt if absent or not an integer
    int GetInt(std::string_view key, int fallback) const;
    std::optional<std::string> GetString(std::string_view key) const;  // nullopt if absent or not text
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string value);
    void DeleteKey(std::string_view key);
    void DeleteAll();  // every key (the outbox is kept)

    // Writes every buffered change and outbox record in one transaction. On failure nothing of it
    // is written, the changes stay buffered and std::runtime_error names the database.
    void Save();
    bool HasUnsavedChanges() const;
    const std::filesystem::path& DatabasePath() const;

    // Outbox records reach the database with the next Save(); ReadOutbox() gives the saved ones,
    // then the buffered ones, in insertion order.
    void AppendOutbox(std::string_view service, std::string_view kind, std::string_view status, std::string_view name,
                      double time);
    void AppendOutbox(const OutboxRecord& r) { AppendOutbox(r.service, r.kind, r.status, r.name, r.time); }
    std::vector<OutboxRecord> ReadOutbox() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine::Store
