/*
 * Wraps SQLite handles so that destructors release them and failed calls throw Error with the
 * result code. A Connection opens the file and prepares Statements; a Statement is bound, stepped
 * row by row, and Reset() before it is bound again. Column values may be read only after Step()
 * has returned true.
 */
#include "engine/store/Sqlite.h"

#include <climits>
#include <utility>

#include <sqlite3.h>

namespace Engine::Store::Sqlite {
namespace {

[[noreturn]] void Throw(sqlite3* db, int code) {
    throw Error(code, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

}  // namespace

// The low byte of an extended code is its primary code: 267 & 0xff gives 11, SQLITE_CORRUPT.
bool Error::IsCorruption() const {
    const int primary = code_ & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool Error::IsCantOpen() const { return (code_ & 0xff) == SQLITE_CANTOPEN; }

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so the statement is released
        // here.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        Throw(db, rc);
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    // A self-move would otherwise finalize the statement and then keep the dangling pointer.
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

Statement& Statement::BindText(int index, std::string_view text) {
    // A larger size could turn negative in the cast below, and SQLite reads a negative length as
    // "up to the first zero byte".
    if (text.size() > static_cast<std::size_t>(INT_MAX)) throw Error(SQLITE_TOOBIG, "text value too long");
    const int rc = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) Throw(db_, rc);
    return *this;
}

Statement& Statement::BindInt(int index, std::int64_t value) {
    const int rc = sqlite3_bind_int64(stmt_, index, value);
    if (rc != SQLITE_OK) Throw(db_, rc);
    return *this;
}

Statement& Statement::BindDouble(int index, double value) {
    const int rc = sqlite3_bind_double(stmt_, index, value);
    if (rc != SQLITE_OK) Throw(db_, rc);
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Throw(db_, rc);
}

void Statement::Reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps the bindings, so a parameter left unbound would reuse its old value.
    sqlite3_clear_bindings(stmt_);
}

bool Statement::ColumnIsInteger(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_INTEGER; }
bool Statement::ColumnIsText(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_TEXT; }
std::int64_t Statement::ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::ColumnText(int column) const {
    // Fetch the text before the size: this call may convert the value, and the byte count must be
    // that of the converted text. SQL NULL gives a null pointer.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

Connection::Connection(const std::filesystem::path& file) {
    const int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before the close. Even a failed open
        // can leave a handle to release.
        const Error error(rc, db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw error;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
}

// With statements still unfinalized, SQLite puts off the real close until the last one is gone.
Connection::~Connection() { sqlite3_close_v2(db_); }

void Connection::Exec(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Throw(db_, rc);
}

std::string Connection::QueryText(const char* sql) {
    Statement statement(db_, sql);
    return statement.Step() ? statement.ColumnText(0) : std::string();
}

std::int64_t Connection::QueryInt(const char* sql) {
    Statement statement(db_, sql);
    return statement.Step() ? statement.ColumnInt(0) : 0;
}

// SQLite may fall back to read-only access when a read-write open meets a write-protected file, so
// a successful open does not prove that writes will work.
bool Connection::IsReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

}  // namespace Engine::Store::Sqlite
