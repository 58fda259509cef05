/*
 * Keeps each player's best score per board in SQLite and answers with the top rows and a player's
 * own place. A pooled connection owns its prepared statements, and the public methods borrow one
 * through pool_.Use. Record compares first without a write lock, then writes the bests, the
 * verified bests and the band counts in one transaction, so that a place computed from the counts
 * matches the scores. Read takes its list and place from one snapshot. Pruning of older boards
 * follows Record, and its progress is shared by the connections through prunedBefore_.
 */
#include "rank/SqliteRankStore.h"

#include <sqlite3.h>

#include <optional>
#include <vector>

#include "rank/SqliteStatement.h"

namespace rank_service {
namespace {

// A board is a (period, start) pair, and the primary keys allow one row per player on it. Each
// connection runs this text when it opens, hence IF NOT EXISTS. The index bests_by_score has the
// order of the top list, so its LIMIT can stop after the first rows without sorting the board.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players (id INTEGER PRIMARY KEY, public_id TEXT NOT NULL UNIQUE, "
    "name TEXT NOT NULL UNIQUE);"
    "CREATE TABLE IF NOT EXISTS bests (period INTEGER NOT NULL, start INTEGER NOT NULL, "
    "player INTEGER NOT NULL, score INTEGER NOT NULL, PRIMARY KEY (period, start, player)) "
    "WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS bests_by_score ON bests (period, start, score DESC, player);"
    // How many players of a board have a best in each band of kBand points: a place is the sum
    // of the bands above and a count within the player's own band, not a count of everyone above.
    "CREATE TABLE IF NOT EXISTS band_counts (period INTEGER NOT NULL, start INTEGER NOT NULL, "
    "band INTEGER NOT NULL, players INTEGER NOT NULL, PRIMARY KEY (period, start, band)) "
    "WITHOUT ROWID;"
    // Each player's best of a board that a replayed game reached; the board's line is verified
    // while it equals the best.
    "CREATE TABLE IF NOT EXISTS verified_bests (period INTEGER NOT NULL, start INTEGER NOT NULL, "
    "player INTEGER NOT NULL, score INTEGER NOT NULL, PRIMARY KEY (period, start, player)) "
    "WITHOUT ROWID;";

// Width of a band in points: scores 0 to 511 fall in band 0, 512 to 1023 in band 1. Band numbers
// are stored in band_counts, so a new width would not fit the counts of an existing file.
constexpr int64_t kBand = 512;

// Rolls back a write transaction that did not reach its commit.
class Transaction {
  public:
    Transaction(sqlite3* db, const char* begin) : db_(db) { SqliteExec(db_, begin); }
    ~Transaction() {
        if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        // A COMMIT that throws leaves open_ true, so the destructor still rolls back.
        SqliteExec(db_, "COMMIT");
        open_ = false;
    }

  private:
    sqlite3* db_;
    bool open_ = true;
};

}  // namespace

// One SQLite handle with its statements. The statement pointers below are borrowed from
// statements_, and each statement holds a single use at a time, so a query must be read out or
// reset before it is bound again.
class SqliteRankStore::Connection {
  public:
    explicit Connection(const std::string& path) {
        // NOMUTEX drops SQLite's own lock around the handle: two threads must not use one
        // connection at the same time.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            const std::string error = db ? sqlite3_errmsg(db) : "out of memory";
            // A failed open can still leave a handle, and the destructor does not run for a
            // constructor that throws. Closing a null handle does nothing.
            sqlite3_close(db);
            throw StoreError("sqlite: cannot open " + path + ": " + error);
        }
        // Set before the schema is made, so that a statement that meets another connection's lock
        // waits up to 5000 ms before it fails.
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // NORMAL is durable in WAL mode against a crash of the process; a power cut may lose the
        // last moments of scores, which the next request of each player sends again.
        SqliteExec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
        SqliteExec(db, kSchema);
        Prepare();
    }
    ~Connection() {
        // The statements go first: sqlite3_close refuses to close a handle that still has
        // unfinalized statements, and the members would be destroyed only after this body.
        statements_.clear();
        sqlite3_close(db);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db = nullptr;
    SqliteStatement* findPlayer = nullptr;
    SqliteStatement* addPlayer = nullptr;
    SqliteStatement* best = nullptr;
    SqliteStatement* verifiedBest = nullptr;
    SqliteStatement* keepBest = nullptr;
    SqliteStatement* keepVerified = nullptr;
    SqliteStatement* joinBand = nullptr;
    SqliteStatement* leaveBand = nullptr;
    SqliteStatement* top = nullptr;
    SqliteStatement* above = nullptr;
    SqliteStatement* prune = nullptr;
    SqliteStatement* pruneVerified = nullptr;
    SqliteStatement* pruneBands = nullptr;

    struct Player {
        // The players.id of the player, which the other tables store as player.
        int64_t row;
        std::string name;
    };
    std::optional<Player> FindPlayer(const std::string& publicId) {
        findPlayer->Bind(1, publicId);
        if (!findPlayer->Step()) return std::nullopt;
        Player player{findPlayer->Int(0), findPlayer->Text(1)};
        // public_id is unique, so no second row is expected and the loop to the end is skipped;
        // the reset ends the read instead. The row is copied out before it.
        findPlayer->Reset();
        return player;
    }
    // Looks the player up, inserts it when unknown and looks again. With 41 as the highest id the
    // new name is Player42; in an empty table MAX(id) is NULL and the name is Player1.
    Player EnsurePlayer(const std::string& publicId) {
        if (std::optional<Player> known = FindPlayer(publicId)) return *known;
        // Another connection may add the same public_id after the lookup above. The insert then
        // does nothing, and the second lookup finds that row.
        addPlayer->Bind(1, publicId).Step();
        if (std::optional<Player> added = FindPlayer(publicId)) return *added;
        throw StoreError("sqlite: the new player is missing");
    }
    // The player's best of the board, or its verified best with `verifiedBest`.
    std::optional<int64_t> Best(const PeriodSlot& slot, int64_t player,
                                SqliteStatement* query = nullptr) {
        // Both queries take the same three parameters and return one score column, so either can
        // stand here.
        SqliteStatement& q = query ? *query : *best;
        q.Bind(1, static_cast<int64_t>(slot.period)).Bind(2, slot.startDay).Bind(3, player);
        if (!q.Step()) return std::nullopt;
        const int64_t score = q.Int(0);
        q.Reset();
        return score;
    }
    bool Verified(const PeriodSlot& slot, int64_t player, int64_t score) {
        const std::optional<int64_t> verified = Best(slot, player, verifiedBest);
        // A higher verified score covers a lower one: with 900 verified, 800 counts as verified
        // and needs no write.
        return verified && *verified >= score;
    }

    // Under the write lock: the best is read again, as another connection may have raised it.
    void KeepBest(const PeriodSlot& slot, int64_t player, int64_t score) {
        const std::optional<int64_t> kept = Best(slot, player);
        // Stopping here also keeps the counts right: a player already counted in a band must not
        // join it again for the same best.
        if (kept && *kept >= score) return;
        const int64_t period = static_cast<int64_t>(slot.period);
        keepBest->Bind(1, period).Bind(2, slot.startDay).Bind(3, player).Bind(4, score).Step();
        // Moves the player between bands. From 700 to 1100, band 1 loses a player and band 2 gains
        // one; within one band the two updates cancel out. A first best has no band to leave.
        if (kept) leaveBand->Bind(1, period).Bind(2, slot.startDay).Bind(3, *kept / kBand).Step();
        joinBand->Bind(1, period).Bind(2, slot.startDay).Bind(3, score / kBand).Step();
    }
    void KeepVerified(const PeriodSlot& slot, int64_t player, int64_t score) {
        // No earlier read is needed, as the statement itself keeps the larger of the stored and
        // the new score.
        keepVerified->Bind(1, static_cast<int64_t>(slot.period))
            .Bind(2, slot.startDay)
            .Bind(3, player)
            .Bind(4, score)
            .Step();
    }

  private:
    // The vector holds pointers to the statements, so its growth does not move them and the
    // returned pointer stays valid until statements_ is cleared.
    SqliteStatement* Make(const char* sql) {
        statements_.push_back(std::make_unique<SqliteStatement>(db, sql));
        return statements_.back().get();
    }
    // Runs after the schema, because SQLite resolves table and column names when it prepares a
    // statement.
    void Prepare() {
        findPlayer = Make("SELECT id, name FROM players WHERE public_id = ?1");
        // The number is one past the highest row, taken under the write lock: unique.
        addPlayer = Make(
            "INSERT INTO players (public_id, name) SELECT ?1, 'Player' || (IFNULL(MAX(id), 0) + 1) "
            "FROM players WHERE true ON CONFLICT (public_id) DO NOTHING");
        best = Make("SELECT score FROM bests WHERE period = ?1 AND start = ?2 AND player = ?3");
        verifiedBest = Make(
            "SELECT score FROM verified_bests WHERE period = ?1 AND start = ?2 AND player = ?3");
        // Overwrites whatever is stored, so KeepBest must have compared the scores first.
        keepBest = Make(
            "INSERT INTO bests (period, start, player, score) VALUES (?1, ?2, ?3, ?4) "
            "ON CONFLICT (period, start, player) DO UPDATE SET score = excluded.score");
        keepVerified = Make(
            "INSERT INTO verified_bests (period, start, player, score) VALUES (?1, ?2, ?3, ?4) "
            "ON CONFLICT (period, start, player) DO UPDATE SET score = MAX(score, excluded.score)");
        joinBand = Make(
            "INSERT INTO band_counts (period, start, band, players) VALUES (?1, ?2, ?3, 1) "
            "ON CONFLICT (period, start, band) DO UPDATE SET players = players + 1");
        // A count that falls to 0 keeps its row, which adds nothing to the sum of the bands above.
        leaveBand = Make(
            "UPDATE band_counts SET players = players - 1 WHERE period = ?1 AND start = ?2 AND "
            "band = ?3");
        // Ties go to the player who came first.
        top = Make(
            "SELECT p.name, b.score, IFNULL(v.score >= b.score, 0) FROM bests b "
            "JOIN players p ON p.id = b.player LEFT JOIN verified_bests v ON v.period = b.period "
            "AND v.start = b.start AND v.player = b.player "
            "WHERE b.period = ?1 AND b.start = ?2 ORDER BY b.score DESC, b.player ASC LIMIT ?3");
        // ?5: the player's band; ?6: the first score of the band above.
        above = Make(
            "SELECT (SELECT IFNULL(SUM(players), 0) FROM band_counts WHERE period = ?1 AND "
            "start = ?2 AND band > ?5) + "
            "(SELECT COUNT(*) FROM bests WHERE period = ?1 AND start = ?2 AND score > ?3 AND "
            "score < ?6) + "
            "(SELECT COUNT(*) FROM bests WHERE period = ?1 AND start = ?2 AND score = ?3 AND "
            "player < ?4)");
        // The inner SELECT picks at most ?3 keys, which bounds how long one delete holds the write
        // lock.
        prune = Make(
            "DELETE FROM bests WHERE (period, start, player) IN (SELECT period, start, player "
            "FROM bests WHERE period = ?1 AND start < ?2 LIMIT ?3)");
        pruneVerified = Make(
            "DELETE FROM verified_bests WHERE (period, start, player) IN (SELECT period, start, "
            "player FROM verified_bests WHERE period = ?1 AND start < ?2 LIMIT ?3)");
        // Needs no batch limit: a board has a row here per band, not per player.
        pruneBands = Make("DELETE FROM band_counts WHERE period = ?1 AND start < ?2");
    }

    std::vector<std::unique_ptr<SqliteStatement>> statements_;
};

// The factory reads path_ whenever it makes a connection, so path_ is declared, and thus
// initialized, before pool_.
SqliteRankStore::SqliteRankStore(std::string path)
    : path_(std::move(path)), pool_([this] { return std::make_unique<Connection>(path_); }) {
    pool_.Use([](Connection&) { return 0; });  // opens the file and makes the tables now
}

SqliteRankStore::~SqliteRankStore() = default;

// Asking for the name of an unknown player adds that player.
std::string SqliteRankStore::Name(const std::string& playerId) {
    return pool_.Use([&](Connection& c) { return c.EnsurePlayer(playerId).name; });
}

// Sorts the slots into those whose best and those whose verified best the report improves, writes
// both groups together, then prunes. The collected pointers refer to report.slots and are used
// only within this call.
void SqliteRankStore::Record(const ScoreReport& report) {
    pool_.Use([&](Connection& c) {
        const int64_t player = c.EnsurePlayer(report.playerId).row;
        // Most reports repeat a best already kept: those need no write lock.
        std::vector<const PeriodSlot*> better;
        std::vector<const PeriodSlot*> betterVerified;
        for (const PeriodSlot& slot : report.slots) {
            const std::optional<int64_t> kept = c.Best(slot, player);
            if (!kept || *kept < report.score) better.push_back(&slot);
            // Checked apart from the best: if 900 is kept unverified and a verified 900 arrives,
            // only the verified score is written.
            if (report.verified && !c.Verified(slot, player, report.score)) {
                betterVerified.push_back(&slot);
            }
        }
        if (!better.empty() || !betterVerified.empty()) {
            // IMMEDIATE takes the write lock at the start, so the best that KeepBest reads again
            // cannot change before the commit.
            Transaction write(c.db, "BEGIN IMMEDIATE");
            for (const PeriodSlot* slot : better) c.KeepBest(*slot, player, report.score);
            for (const PeriodSlot* slot : betterVerified) {
                c.KeepVerified(*slot, player, report.score);
            }
            write.Commit();
        }
        // Runs after the commit, so each delete is a transaction of its own and the scores do not
        // wait for it.
        for (const PeriodSlot& slot : report.slots) Prune(c, slot);
        return 0;
    });
}

// Deletes boards of the same period that start before the current slot. The period's number
// indexes prunedBefore_, so it must be 0, 1 or 2.
void SqliteRankStore::Prune(Connection& c, const PeriodSlot& current) {
    std::atomic<int64_t>& done = prunedBefore_[static_cast<size_t>(current.period)];
    if (done.load() >= current.startDay) return;
    // A batch of each older board's rows; once a batch finds fewer, those boards are gone.
    auto batch = [&](SqliteStatement* prune) {
        prune->Bind(1, static_cast<int64_t>(current.period))
            .Bind(2, current.startDay)
            .Bind(3, int64_t{kPruneBatch})
            .Step();
        // Of 4500 old rows, three calls delete 2000, 2000 and 500, and the third reports the end.
        // With exactly 2000 rows a second call has to find none. The count is that of the
        // connection's latest delete, so it is read at once.
        return sqlite3_changes(c.db) < kPruneBatch;
    };
    const bool bestsGone = batch(c.prune);
    // Kept in a variable rather than joined with && above, so that both tables lose a batch on
    // each call.
    const bool verifiedGone = batch(c.pruneVerified);
    if (bestsGone && verifiedGone) {
        c.pruneBands->Bind(1, static_cast<int64_t>(current.period))
            .Bind(2, current.startDay)
            .Step();
        int64_t seen = done.load();
        // Another thread may have stored a day meanwhile. A failed exchange loads that day into
        // seen, and the loop ends once it is not older, so the mark never moves back.
        while (seen < current.startDay && !done.compare_exchange_weak(seen, current.startDay)) {
        }
    }
}

Board SqliteRankStore::Read(const std::string& playerId, const PeriodSlot& slot, int rows) {
    return pool_.Use([&](Connection& c) {
        Board board;
        Transaction snapshot(c.db, "BEGIN");  // the list and the player's place agree
        const int64_t period = static_cast<int64_t>(slot.period);
        c.top->Bind(1, period).Bind(2, slot.startDay).Bind(3, int64_t{rows});
        int64_t place = 0;
        while (c.top->Step()) {
            // Places count rows, so equal scores get successive places, in the order of the
            // statement's tie rule.
            board.ranks.push_back({++place, c.top->Text(0), c.top->Int(1), c.top->Int(2) != 0});
        }
        // Only looks up: reading a board does not add an unknown player, whose part of the board
        // keeps its defaults.
        if (const auto player = c.FindPlayer(playerId)) {
            board.player.name = player->name;
            if (const std::optional<int64_t> best = c.Best(slot, player->row)) {
                // A best of 1300 is in band 2, which ends before 1536. If the higher bands hold 3
                // players, 4 bests lie between 1300 and 1536 and 1 equal best belongs to a lower
                // row, 8 are ahead and the rank is 9.
                const int64_t band = *best / kBand;
                c.above->Bind(1, period)
                    .Bind(2, slot.startDay)
                    .Bind(3, *best)
                    .Bind(4, player->row)
                    .Bind(5, band)
                    .Bind(6, (band + 1) * kBand);
                c.above->Step();
                board.player.rank = c.above->Int(0) + 1;
                board.player.score = *best;
                board.player.verified = c.Verified(slot, player->row, *best);
                // The single row was read without stepping to the end, so the statement is still
                // reading until this reset.
                c.above->Reset();
            }
        }
        snapshot.Commit();
        return board;
    });
}

bool SqliteRankStore::Healthy() {
    try {
        return pool_.Use([](Connection& c) {
            // Reads no table, so it does not wait for a connection that is writing. A StoreError
            // from opening a connection counts as unhealthy too.
            SqliteExec(c.db, "SELECT 1");
            return true;
        });
    } catch (const StoreError&) {
        return false;
    }
}

}  // namespace rank_service
