/*
 * Wraps one prepared statement so that it can be bound, stepped and used again. Step marks the
 * statement as used, and the next Bind clears it before setting its value, so chained calls fill
 * one set of parameters. SQLite failures in preparing and stepping become StoreError.
 */
#include "rank/SqliteStatement.h"

#include "rank/RankStore.h"

namespace rank_service {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) {
        throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db));
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

void SqliteStatement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    used_ = false;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    if (used_) Reset();
    // TRANSIENT makes SQLite copy the text, so the view may end after this call.
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
    if (used_) Reset();
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

bool SqliteStatement::Step() {
    used_ = true;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
        sqlite3_reset(stmt_);  // ends the statement's read of the database
        return false;
    }
    // Copied before the reset, as the message belongs to the connection and later calls may
    // replace it.
    const std::string error = sqlite3_errmsg(db_);
    Reset();
    throw StoreError("sqlite: " + error);
}

std::string SqliteStatement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The length is asked after the text, whose conversion can change it. NULL becomes an empty
    // string.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
}

void SqliteExec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // sqlite3_exec may leave no message of its own; one it does leave must be freed here.
        const std::string text = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw StoreError("sqlite: " + text);
    }
}

}  // namespace rank_service
