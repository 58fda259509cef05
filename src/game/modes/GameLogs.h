#pragma once
// The action log of each mode's game, kept beside the resume records under "game_logs": a JSON
// object whose member "0", "1" or "2" (the mode) holds that game's log as action-log lines. A
// resumed game whose log replays to the stored record goes on with its log (and its random stream),
// so that it can still be replayed, analysed and verified whole.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/rules/ActionLog.h"
#include "game/rules/PieceCatalog.h"

namespace GameLogs {

inline constexpr const char* kKey = "game_logs";
// A longer game keeps playing but is no longer stored with its log.
inline constexpr size_t kMaxStoredActions = 20'000;

using Logs = std::array<std::optional<rules::LoggedGame>, 3>;

// The stored text from each mode's log text (nullptr: no log).
std::string ToText(const std::array<const std::string*, 3>& texts);

// One game's log text (rules::ActionLog::Text), grown by the lines of the actions logged since it
// was last asked for instead of written anew: the logs are stored after every action, and a long
// game's log is thousands of lines. The owner of the log calls Reset when it puts another game
// in its place; a log that plainly does not go on from the text (another start, fewer actions,
// another last action) is written afresh anyway.
class LogText {
  public:
    const std::string& Of(const rules::LoggedGame& game, const rules::PieceCatalog& catalog,
                          float tickSeconds);
    void Reset() { text_.clear(); }

  private:
    bool Continues(const rules::LoggedGame& game, uint64_t start, float tickSeconds) const;

    std::string text_;
    uint64_t start_ = 0;   // the hash of the game's start
    size_t lines_ = 0;     // actions written
    uint64_t last_ = 0;    // the hash the last written action reached
    float tickSeconds_ = -1;
    const rules::PieceCatalog* catalog_ = nullptr;
};
std::optional<rules::LoggedGame> LogFromText(const std::string& text, const rules::PieceCatalog& catalog);
// Logs that cannot be read are dropped one by one (the game then starts a new log).
Logs FromText(const std::string& text, const rules::PieceCatalog& catalog);

// The state a stored log reaches, when it replays legally to the game the record holds.
// `why`, when given, says what kept it from resuming.
std::optional<rules::GameState> Resume(const rules::LoggedGame& log, const rules::GameState& stored,
                                       const rules::PieceCatalog& catalog, float tickSeconds,
                                       std::string* why = nullptr);

}  // namespace GameLogs
