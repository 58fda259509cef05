/*
 * Keeps one best score per player and day in SQLite and works out ranks by query, so no rank is
 * ever stored. The constructor opens the database and creates the tables the other methods rely
 * on. Writes first turn the public id into a row id, adding the player if needed, while Board
 * turns a period into a range of days and ranks each player's maximum within it. A failed prepare
 * or step is thrown as std::runtime_error.
 */
#include "rank_server/RankStore.h"

#include <stdexcept>

namespace rank_server {
namespace {

// A prepared statement that finalizes itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        // When this throws the destructor does not run, but SQLite leaves the statement null on a
        // failed prepare, so nothing is left to finalize.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("rank store: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string need not outlive the
        // call.
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    void Bind(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
    // True while there is a row to read, false once the statement is done; a plain INSERT or
    // UPDATE does its work in one call that returns false.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE)
            throw std::runtime_error(std::string("rank store: ") + sqlite3_errmsg(db_));
        return false;
    }
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Rounds down where C++ division rounds towards zero: -1 / 146097 gives 0, corrected here to -1,
// which keeps the day within the era non-negative.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Civil date of a day number (days since 1970-01-01), proleptic Gregorian.
void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    // Counts from 0000-03-01, so that a leap day falls at the end of a counted year. Day 0 gives z
    // = 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, which comes out as 1970-01-01.
    const int64_t z = days + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the counted year that began the March before, hence the extra
    // 1.
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// The best score of every player in [start, end] as a ranked selection.
constexpr const char* kBestInPeriod =
    "SELECT p.id AS id, p.public_id AS public_id, p.name AS name, MAX(s.score) AS best FROM scores "
    "s "
    "JOIN players p ON p.id = s.player WHERE s.day BETWEEN ?1 AND ?2 GROUP BY s.player";

}  // namespace

RankStore::RankStore(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        // The handle can exist even after a failed open and holds the message, so the text is
        // copied before the handle is closed.
        const std::string error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("rank store: cannot open " + path + ": " + error);
    }
    Exec("PRAGMA journal_mode=WAL");
    Exec(
        "CREATE TABLE IF NOT EXISTS players (id INTEGER PRIMARY KEY, public_id TEXT UNIQUE NOT "
        "NULL, "
        "name TEXT NOT NULL)");
    Exec(
        "CREATE TABLE IF NOT EXISTS scores (player INTEGER NOT NULL REFERENCES players(id), "
        "day INTEGER NOT NULL, score INTEGER NOT NULL, PRIMARY KEY (player, day))");
}

RankStore::~RankStore() {
    sqlite3_close(db_);
}

void RankStore::Exec(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("rank store: " + text);
    }
}

// Returns the row id for a public id, creating the player if it is new. The default name contains
// the row id, which is known only after the insert, so the row starts with an empty name and is
// then updated: row 7 becomes "Player7".
int64_t RankStore::EnsurePlayer(const std::string& playerId) {
    {
        Statement find(db_, "SELECT id FROM players WHERE public_id = ?1");
        find.Bind(1, playerId);
        if (find.Step()) return find.Int(0);
    }
    Statement insert(db_, "INSERT INTO players (public_id, name) VALUES (?1, '')");
    insert.Bind(1, playerId);
    insert.Step();
    const int64_t id = sqlite3_last_insert_rowid(db_);
    Statement name(db_, "UPDATE players SET name = 'Player' || id WHERE id = ?1");
    name.Bind(1, id);
    name.Step();
    return id;
}

void RankStore::Submit(const std::string& playerId, int score, int64_t day) {
    const int64_t player = EnsurePlayer(playerId);
    // The conflict target is the table's primary key, so a day has one row per player and a lower
    // score leaves it alone: 300 then 200 keeps 300, then 450 replaces it.
    Statement upsert(db_,
                     "INSERT INTO scores (player, day, score) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT(player, day) DO UPDATE SET score = MAX(score, excluded.score)");
    upsert.Bind(1, player);
    upsert.Bind(2, day);
    upsert.Bind(3, int64_t{score});
    upsert.Step();
}

void RankStore::SetName(const std::string& playerId, const std::string& name) {
    const int64_t player = EnsurePlayer(playerId);
    Statement update(db_, "UPDATE players SET name = ?1 WHERE id = ?2");
    update.Bind(1, name);
    update.Bind(2, player);
    update.Step();
}

int64_t RankStore::PeriodStart(Period period, int64_t today) {
    switch (period) {
        case Period::Today:
            return today;
        case Period::Week:
            // The remainder is the number of days since Sunday: day 0 gives 4, so its week starts
            // on day -4. Adding 7 and reducing again keeps it in 0 to 6 for days before 1970.
            return today - ((today + 4) % 7 + 7) % 7;  // 1970-01-01 was a Thursday
        case Period::Month: {
            int year = 0, month = 0, day = 0;
            CivilFromDays(today, year, month, day);
            return today - (day - 1);
        }
    }
    return today;
}

RankBoardData RankStore::Board(const std::string& playerId, Period period, int64_t today) const {
    const int64_t start = PeriodStart(period, today);
    RankBoardData board;
    {
        // Ties share the order of arrival; the rank is the place in this order.
        Statement top(
            db_, (std::string(kBestInPeriod) + " ORDER BY best DESC, id ASC LIMIT ?3").c_str());
        top.Bind(1, start);
        top.Bind(2, today);
        top.Bind(3, int64_t{kBoardSize});
        int rank = 0;
        // Tied players still get different, consecutive ranks.
        while (top.Step()) {
            board.ranks.push_back({++rank, top.Text(2), static_cast<int>(top.Int(3))});
        }
    }
    // The same order as the list: a higher best, or the same best from an earlier player, comes
    // first.
    Statement own(db_,
                  ("WITH period AS (" + std::string(kBestInPeriod) +
                   "), me AS (SELECT id, best FROM period WHERE public_id = ?3) "
                   "SELECT (SELECT name FROM players WHERE public_id = ?3), (SELECT best FROM me), "
                   "(SELECT COUNT(*) FROM period, me WHERE period.best > me.best OR "
                   "(period.best = me.best AND period.id < me.id)) + 1")
                      .c_str());
    // The player's rank is one more than the number of players ahead, counted over the whole
    // period, so it also holds for someone below the listed places. With bests of 500 (id 1), 400
    // (id 2) and 400 (id 5), player 5 has two ahead and is third.
    own.Bind(1, start);
    own.Bind(2, today);
    own.Bind(3, playerId);
    if (own.Step()) {
        board.player.name = own.Text(0);
        // The query yields a row even for a player with no score in the period; the count is then
        // 0 and would read as rank 1, so rank and score keep their -1 defaults.
        if (!own.IsNull(1)) {
            board.player.score = static_cast<int>(own.Int(1));
            board.player.rank = static_cast<int>(own.Int(2));
        }
    }
    return board;
}

}  // namespace rank_server
