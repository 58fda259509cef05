#pragma once
// The daily challenge's records, kept under the preference "daily_challenge" beside the three
// modes' resume data (which it leaves as they are): every day played, newest last, and the
// attempt under way with its resume record.
//
// A day is named by its UTC date, so that everyone plays the same deals that day wherever they
// are. An attempt is made when its first piece is placed; the first of a day is the one that
// counts (its score and moves are the day's result), later ones are practice. Each day keeps its
// own best over all its attempts, and the streak is the run of consecutive days with an attempt,
// up to today or yesterday.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/modes/DataMode.h"
#include "game/rules/CivilDate.h"
#include "game/rules/Rng.h"

struct DailyDay {
    rules::CivilDate date;
    int attempts = 0;       // started that day
    int score = 0;          // the counted attempt's
    int moves = 0;          // its placements
    bool finished = false;  // the counted attempt has ended
    bool assisted = false;  // the counted attempt was shown a best move
    int best = 0;           // of every unassisted attempt that day
};

class DailyChallenge {
  public:
    static constexpr const char* kKey = "daily_challenge";
    static constexpr const char* kLogKey = "daily_log";  // the action log of the attempt under way
    static constexpr size_t kMaxDays = 400;              // older days are let go

    // The day being played now: the UTC date of the platform clock.
    static rules::CivilDate Today();
    // Where the day's counted game is kept as an action log: daily/YYYY-MM-DD.actions in the data
    // folder.
    static std::filesystem::path ReplayFile(const std::filesystem::path& dataFolder,
                                            rules::CivilDate date) {
        return dataFolder / "daily" / (rules::DateText(date) + ".actions");
    }

    // A game of that day is set up; its resume record starts empty.
    void BeginAttempt(rules::CivilDate date);
    // The game under way reached this score after this many placements; the first placement
    // makes it an attempt of its day. An assisted game's score raises no best.
    void Progress(int score, int moves, bool assisted = false);
    // The game under way ended there.
    void EndAttempt(int score, int moves, bool assisted = false);

    bool HasAttempt() const { return attempt_.has_value(); }
    rules::CivilDate AttemptDate() const { return attempt_ ? attempt_->date : rules::CivilDate{}; }
    // The game under way is (or, before its first placement, would be) the day's counted attempt.
    bool AttemptCounts() const;
    // The resume record of the game under way (an empty one when there is none), and where its
    // random stream had got to, which the record does not hold.
    DataMode& Record() { return attempt_ ? attempt_->record : empty_; }
    const DataMode& Record() const { return attempt_ ? attempt_->record : empty_; }
    void SetAttemptStream(const rules::Rng::State& stream) {
        if (attempt_) attempt_->stream = stream;
    }
    rules::Rng::State AttemptStream() const {
        return attempt_ ? attempt_->stream : rules::Rng::State{};
    }

    const std::vector<DailyDay>& Days() const { return days_; }
    const DailyDay* Day(rules::CivilDate date) const;
    int BestOf(rules::CivilDate date) const;
    int Streak(rules::CivilDate today) const;
    // "Lattix daily 2026-12-24: 1,240 — 42 moves": the counted result, to share; " (assisted)"
    // follows the result of a game that was shown a best move.
    std::string ShareText(rules::CivilDate date) const;

    std::string ToText() const;
    // Unreadable days are skipped one by one; an unreadable attempt is dropped.
    static DailyChallenge FromText(const std::string& text);

  private:
    struct Attempt {
        rules::CivilDate date;
        bool started = false;  // a piece has been placed
        bool counts = false;
        DataMode record;
        rules::Rng::State stream{};
    };
    DailyDay& DayOf(rules::CivilDate date);

    std::vector<DailyDay> days_;
    std::optional<Attempt> attempt_;
    DataMode empty_;
};
