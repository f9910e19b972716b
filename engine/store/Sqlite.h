#pragma once
// Thin RAII wrappers over the SQLite C API, used only inside engine/store.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine::Store::Sqlite {

class Error : public std::runtime_error {
public:
    Error(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int Code() const { return code_; }  // extended result code
    bool IsCorruption() const;          // the file is not a (sound) database
    bool IsCantOpen() const;

private:
    int code_;
};

class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are 1-based. Text is copied by SQLite.
    Statement& BindText(int index, std::string_view text);
    Statement& BindInt(int index, std::int64_t value);
    Statement& BindDouble(int index, double value);

    bool Step();   // true while a row is ready, false when done; throws Error
    void Reset();  // ready to run again, bindings cleared

    // Columns are 0-based.
    bool ColumnIsInteger(int column) const;
    bool ColumnIsText(int column) const;
    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

class Connection {
public:
    // Opens (creating when missing) the file read-write; throws Error.
    explicit Connection(const std::filesystem::path& file);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Exec(const char* sql);
    Statement Prepare(std::string_view sql) { return Statement(db_, sql); }
    // The first column of the first row as text ("" when there is no row).
    std::string QueryText(const char* sql);
    std::int64_t QueryInt(const char* sql);
    bool IsReadOnly() const;

private:
    sqlite3* db_ = nullptr;
};

}  // namespace Engine::Store::Sqlite
