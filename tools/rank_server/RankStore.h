#pragma once
// The development rank server's data: players and their best score per day, in one SQLite file
// (or in memory). Every value from a request is bound as a parameter, never spliced into SQL.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rank_server {

struct RankLine {
    int rank = -1;  // -1: no score in the period
    std::string name;
    int score = -1;
};

struct RankBoardData {
    std::vector<RankLine> ranks;
    RankLine player;
};

// The periods a board covers, by the number the client sends.
enum class Period { Today = 0, Week = 1, Month = 2 };

class RankStore {
  public:
    static constexpr int kBoardSize = 100;

    // ":memory:" keeps everything in memory. Throws std::runtime_error when the file cannot be
    // used.
    explicit RankStore(const std::string& path);
    ~RankStore();
    RankStore(const RankStore&) = delete;
    RankStore& operator=(const RankStore&) = delete;

    // Creates the player on first sight (named "Player<n>") and keeps the day's best score.
    void Submit(const std::string& playerId, int score, int64_t day);
    void SetName(const std::string& playerId, const std::string& name);
    // The best scores of the period containing `today` (days since 1970-01-01, local calendar).
    RankBoardData Board(const std::string& playerId, Period period, int64_t today) const;

    // First day of the period containing `today`: the day itself, the Sunday before, the 1st.
    static int64_t PeriodStart(Period period, int64_t today);

  private:
    void Exec(const char* sql) const;
    int64_t EnsurePlayer(const std::string& playerId);

    sqlite3* db_ = nullptr;
};

}  // namespace rank_server
