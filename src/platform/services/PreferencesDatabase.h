#pragma once
// The SQLite file behind the preferences: one table of key, type and value, in WAL mode.
// Not thread-safe: one thread at a time (the opener, then the writer thread).
#include <filesystem>
#include <map>
#include <string>

#include "platform/services/PreferenceWrites.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

class PreferencesDatabase {
  public:
    PreferencesDatabase() = default;
    ~PreferencesDatabase();
    PreferencesDatabase(const PreferencesDatabase&) = delete;
    PreferencesDatabase& operator=(const PreferencesDatabase&) = delete;

    // Opens or creates the file and reads every value into `values`. A file that is not a
    // database or is damaged is moved to "<path>.bad" and a new one is made. A file that cannot
    // be written (a full disk, a read-only folder or file) is read without writing anything:
    // its values are in `values`, IsWritable() is false and nothing can be committed. Any other
    // failure (a lock, no permission to read) leaves the file alone, empties `values` and
    // returns false.
    bool Open(const std::filesystem::path& path, PreferenceMap* values);
    bool IsWritable() const { return db_ != nullptr; }
    // One transaction; on failure nothing of it is stored.
    bool Commit(const PreferenceWrites& writes, std::string* error);
    void Close();

  private:
    enum class Outcome { Opened, Damaged, Failed };

    Outcome TryOpen(const std::filesystem::path& path, PreferenceMap* values, std::string* error);
    // Reads the values without writing anything, not even the write-ahead log's index.
    bool ReadOnly(const std::filesystem::path& path, PreferenceMap* values, std::string* error);
    bool Execute(const char* sql, std::string* error);
    bool Prepare(const char* sql, sqlite3_stmt** statement, std::string* error);
    bool Load(PreferenceMap* values, std::string* error);
    bool Check(std::string* error);
    bool Run(sqlite3_stmt* statement, std::string* error);
    bool Store(const std::string& key, const PreferenceValue& value, std::string* error);
    bool Remove(const std::string& key, std::string* error);
    bool IsDamage(int code) const;
    void MoveAside(const std::filesystem::path& path);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    int lastCode_ = 0;
};

}  // namespace platform
