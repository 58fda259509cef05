#pragma once
// A prepared SQLite statement, made once per connection and reset after each use. Values are
// bound as parameters, never spliced into the SQL text.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace rank_service {

class SqliteStatement {
  public:
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Each binding call starts a new use: the previous one's rows and bindings are cleared.
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, int64_t value);
    // True while a row is there; throws StoreError on failure. After the last row the statement
    // is reset; a caller that stops early calls Reset(), which ends its read of the database.
    bool Step();
    void Reset();
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) const;

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    bool used_ = false;
};

// Runs SQL without results (pragmas, schema, transactions); throws StoreError on failure.
void SqliteExec(sqlite3* db, const char* sql);

}  // namespace rank_service
