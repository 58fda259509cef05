/*
 * Loads a table of typed preferences from a SQLite file into a map and writes batches of changes
 * back, one transaction per batch. Open tries the file read-write, replaces a damaged one and
 * tries once more, and last falls back to a read-only pass that keeps no connection. The helpers
 * leave their result code in lastCode_, which TryOpen passes to IsDamage to tell a damaged file
 * from other failures. The statements TryOpen prepares live until Close; Commit runs them through
 * Store, Remove and Run.
 */
#include "platform/services/PreferencesDatabase.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/services/Log.h"

namespace platform {
namespace {

// The value column has no declared type, so SQLite stores an int, a float or a string as it was
// bound. The type column then tells ColumnValue how to read it back.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences ("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";

// Goes by the position of the alternative in PreferenceValue, so reordering that variant would
// write wrong names. ColumnValue compares with the same three words, and files already on disk
// hold them.
const char* TypeName(const PreferenceValue& value) {
    switch (value.index()) {
        case 0:
            return "string";
        case 1:
            return "int";
        default:
            return "float";
    }
}

// The length is asked for after the text, because fetching the text may convert the value and
// change its size. A NULL column gives an empty string, and zero bytes inside the text are kept.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

std::optional<PreferenceValue> ColumnValue(sqlite3_stmt* statement, int column,
                                           const std::string& type) {
    if (type == "string") return PreferenceValue(ColumnText(statement, column));
    if (type == "int") return PreferenceValue(sqlite3_column_int(statement, column));
    if (type == "float") {
        // Store widened the float to a double, so narrowing it here gives back the same number.
        return PreferenceValue(static_cast<float>(sqlite3_column_double(statement, column)));
    }
    return std::nullopt;
}

// A "file:" address of the path, with the characters that mean something in one escaped.
std::string FileUri(const std::filesystem::path& path) {
    std::string uri = "file:";
    for (const char c : path.string()) {
        // A '?' would start the URI's parameters, a '#' its fragment and a '%' an escape. For
        // example "a#b" becomes "file:a%23b", since '#' is 0x23.
        if (c == '%' || c == '?' || c == '#') {
            constexpr char kHex[] = "0123456789abcdef";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri;
}

}  // namespace

PreferencesDatabase::~PreferencesDatabase() {
    Close();
}

bool PreferencesDatabase::Open(const std::filesystem::path& path, PreferenceMap* values) {
    // TryOpen overwrites the handles, so those of an earlier Open must be released first.
    Close();
    std::string error;
    Outcome outcome = TryOpen(path, values, &error);
    // Replaced only once: if the second try also reports damage, control goes on to the read-only
    // attempt below.
    if (outcome == Outcome::Damaged) {
        Close();
        MoveAside(path);
        Log::Warning("Preferences: " + path.string() + " is damaged (" + error + "); moved it to " +
                     path.string() + ".bad and started a new one");
        outcome = TryOpen(path, values, &error);
    }
    if (outcome == Outcome::Opened) return true;
    // A failed TryOpen can leave the connection open and some statements prepared; ReadOnly uses
    // the same db_.
    Close();
    std::string readError;
    std::error_code ec;
    // On success this returns true with db_ null, which is how IsWritable and Commit know that
    // nothing can be stored. The log line gives the reason writing failed, not readError.
    if (std::filesystem::is_regular_file(path, ec) && ReadOnly(path, values, &readError)) {
        Log::Error("Preferences: cannot write " + path.string() + " (" + error +
                   "); its values are read, changes are kept in memory only");
        return true;
    }
    Log::Error("Preferences: cannot open " + path.string() + " (" + error +
               "); values are kept in memory only");
    // When the path is not a regular file ReadOnly does not run, so rows from a failed TryOpen
    // could still be here.
    values->clear();
    return false;
}

bool PreferencesDatabase::ReadOnly(const std::filesystem::path& path, PreferenceMap* values,
                                   std::string* error) {
    // A database in WAL mode needs its index file to be read; where that cannot be made (a full
    // disk, a read-only folder) the file is read as immutable, which ignores a log that a kill
    // left behind: it holds at most the last moments of the run before.
    const std::string uri = FileUri(path);
    for (const std::string& name : {uri, uri + "?immutable=1"}) {
        // Rows read by a failed first pass must not mix with those of the second.
        values->clear();
        lastCode_ =
            sqlite3_open_v2(name.c_str(), &db_,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        bool ok = lastCode_ == SQLITE_OK;
        if (!ok) {
            *error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(lastCode_);
        } else {
            ok = Check(error) && Load(values, error);
        }
        // Closed after success too, which leaves db_ null. A failed open can also hand back a
        // connection that needs closing.
        Close();
        if (ok) return true;
    }
    values->clear();
    return false;
}

PreferencesDatabase::Outcome PreferencesDatabase::TryOpen(const std::filesystem::path& path,
                                                          PreferenceMap* values,
                                                          std::string* error) {
    values->clear();
    lastCode_ =
        sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (lastCode_ != SQLITE_OK) {
        *error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(lastCode_);
        return IsDamage(lastCode_) ? Outcome::Damaged : Outcome::Failed;
    }
    // Another process of the game may hold the file for a moment; only the writer thread waits.
    sqlite3_busy_timeout(db_, 2000);
    // SQLite reads the file lazily, so a file that is not a database usually shows up in these
    // steps rather than in the open call. The chain stops at the first failure, keeping its code
    // and message. The schema comes before the statements because preparing them needs the table.
    // With WAL, synchronous=NORMAL can lose the latest commits in a power cut but does not corrupt
    // the file.
    bool ok = Execute("PRAGMA journal_mode=WAL", error) &&
              Execute("PRAGMA synchronous=NORMAL", error) && Check(error) &&
              Execute(kSchema, error) &&
              Prepare("INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)",
                      &upsert_, error) &&
              Prepare("DELETE FROM preferences WHERE key = ?1", &remove_, error) &&
              Prepare("DELETE FROM preferences", &removeAll_, error) && Load(values, error);
    if (ok) return Outcome::Opened;
    return IsDamage(lastCode_) ? Outcome::Damaged : Outcome::Failed;
}

bool PreferencesDatabase::Commit(const PreferenceWrites& writes, std::string* error) {
    if (db_ == nullptr) {
        *error = "not open";
        return false;
    }
    // IMMEDIATE takes the write lock at once, so waiting for another process happens here and not
    // halfway through the changes.
    if (!Execute("BEGIN IMMEDIATE", error)) return false;
    // Deleting everything comes first, so that the changes of the same batch survive it.
    bool ok = !writes.DeletesAll() || Run(removeAll_, error);
    for (const auto& [key, value] : writes.Changes()) {
        if (!ok) break;
        ok = value.has_value() ? Store(key, *value, error) : Remove(key, error);
    }
    if (ok) ok = Execute("COMMIT", error);
    // Calls sqlite3_exec directly because Execute would overwrite lastCode_ and could replace the
    // error of the failed step. Without the rollback a transaction left open would make the next
    // BEGIN fail.
    if (!ok) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

void PreferencesDatabase::Close() {
    // Statements go before the connection, since sqlite3_close refuses while any is left.
    // Finalizing null does nothing, so Close may run twice or after a partial TryOpen.
    for (sqlite3_stmt** statement : {&upsert_, &remove_, &removeAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
}

bool PreferencesDatabase::Execute(const char* sql, std::string* error) {
    lastCode_ = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (lastCode_ == SQLITE_OK) return true;
    *error = sqlite3_errmsg(db_);
    return false;
}

bool PreferencesDatabase::Prepare(const char* sql, sqlite3_stmt** statement, std::string* error) {
    lastCode_ = sqlite3_prepare_v2(db_, sql, -1, statement, nullptr);
    if (lastCode_ == SQLITE_OK) return true;
    *error = sqlite3_errmsg(db_);
    return false;
}

bool PreferencesDatabase::Check(std::string* error) {
    sqlite3_stmt* statement = nullptr;
    if (!Prepare("PRAGMA quick_check", &statement, error)) return false;
    // A sound file gives a single row "ok"; otherwise the rows describe problems, and the first
    // one becomes the error.
    lastCode_ = sqlite3_step(statement);
    std::string verdict = lastCode_ == SQLITE_ROW ? ColumnText(statement, 0) : "";
    if (lastCode_ != SQLITE_ROW) *error = sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    if (lastCode_ != SQLITE_ROW) return false;
    if (verdict == "ok") return true;
    // The step itself succeeded, so the code is set by hand for IsDamage to see damage.
    lastCode_ = SQLITE_CORRUPT;
    *error = verdict;
    return false;
}

bool PreferencesDatabase::Load(PreferenceMap* values, std::string* error) {
    sqlite3_stmt* statement = nullptr;
    if (!Prepare("SELECT key, type, value FROM preferences", &statement, error)) return false;
    while ((lastCode_ = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string key = ColumnText(statement, 0);
        std::string type = ColumnText(statement, 1);
        std::optional<PreferenceValue> value = ColumnValue(statement, 2, type);
        if (!value) {
            Log::Warning("Preferences: ignoring \"" + key + "\" of unknown type \"" + type + "\"");
            // The row is left out of the map but stays in the table.
            continue;
        }
        values->insert_or_assign(std::move(key), std::move(*value));
    }
    // The message is fetched before finalizing, while it still belongs to the failed step. Rows
    // read before the failure stay in the map; the callers clear it.
    if (lastCode_ != SQLITE_DONE) *error = sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    return lastCode_ == SQLITE_DONE;
}

bool PreferencesDatabase::Run(sqlite3_stmt* statement, std::string* error) {
    lastCode_ = sqlite3_step(statement);
    if (lastCode_ != SQLITE_DONE) *error = sqlite3_errmsg(db_);
    // Without a reset the statement could not be bound again for the next change. Clearing the
    // bindings drops pointers to strings the caller owns.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return lastCode_ == SQLITE_DONE;
}

bool PreferencesDatabase::Store(const std::string& key, const PreferenceValue& value,
                                std::string* error) {
    // SQLITE_STATIC means SQLite does not copy the text, so key and value must outlive the step.
    // They do, because Run steps and unbinds before Store returns.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, TypeName(value), -1, SQLITE_STATIC);
    if (const auto* text = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(upsert_, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    } else if (const auto* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 3, *number);
    } else {
        sqlite3_bind_double(upsert_, 3, static_cast<double>(std::get<float>(value)));
    }
    return Run(upsert_, error);
}

bool PreferencesDatabase::Remove(const std::string& key, std::string* error) {
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Run(remove_, error);
}

bool PreferencesDatabase::IsDamage(int code) const {
    // The low byte of an extended code is its primary code: SQLITE_CORRUPT_VTAB, 267, gives 11,
    // SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void PreferencesDatabase::MoveAside(const std::filesystem::path& path) {
    // The write-ahead log belongs to the damaged file; left behind, it would be replayed into
    // the new one.
    const std::string base = path.string();
    std::error_code ec;
    std::filesystem::rename(base, base + ".bad", ec);
    // A log kept from an earlier damaged file must not end up beside the new ".bad" when this one
    // has no log. Errors are ignored throughout, as any of these files may be absent.
    std::filesystem::remove(base + ".bad-wal", ec);
    std::filesystem::rename(base + "-wal", base + ".bad-wal", ec);
    std::filesystem::remove(base + "-shm", ec);
}

}  // namespace platform
