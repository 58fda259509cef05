/*
 * Keeps the daily results in a list sorted by date, beside at most one attempt under way, and
 * turns both into JSON text and back. BeginAttempt leaves the days untouched; Progress enters the
 * attempt in its day at the first placement and updates the result from then on. EndAttempt passes
 * the last figures through Progress, closes the counted result and drops the attempt. The streak
 * and the share text are worked out from the same list.
 */
#include "game/modes/DailyChallenge.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game/modes/JsonRead.h"
#include "game/rules/BoundedJson.h"
#include "game/rules/GameState.h"
#include "game/rules/StateJson.h"
#include "platform/services/Clock.h"

using json = nlohmann::ordered_json;

namespace {
constexpr size_t kMaxTextBytes = 1024 * 1024;

// 1240 as "1,240".
std::string Grouped(int value) {
    // Negative values print as 0. Commas go in from the right so that the positions still to come
    // do not shift: 1234567 gets one at 4, then one at 1.
    std::string digits = std::to_string(value < 0 ? 0 : value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

std::optional<rules::CivilDate> DateIn(const json& node, const char* key) {
    const auto it = node.find(key);
    if (it == node.end() || !it->is_string()) return std::nullopt;
    return rules::ParseDate(it->get<std::string>());
}

int Bounded(const json& node, const char* key) {
    return std::clamp(JsonRead::Int(node, key), 0, rules::kMaxScore);
}
}  // namespace

rules::CivilDate DailyChallenge::Today() {
    return rules::UtcDateOf(platform::Clock::NowUtc());
}

// Finds the day or inserts an empty one at its sorted place, which keeps days_ in date order. The
// reference holds only until days_ next grows or shrinks.
DailyDay& DailyChallenge::DayOf(rules::CivilDate date) {
    auto it =
        std::lower_bound(days_.begin(), days_.end(), date,
                         [](const DailyDay& d, rules::CivilDate when) { return d.date < when; });
    if (it != days_.end() && it->date == date) return *it;
    DailyDay day;
    day.date = date;
    return *days_.insert(it, day);
}

void DailyChallenge::BeginAttempt(rules::CivilDate date) {
    // Replaces an attempt under way without ending it, so that attempt's day is not marked
    // finished here.
    attempt_ = Attempt{date, false, false, DataMode{}, {}};
}

bool DailyChallenge::AttemptCounts() const {
    if (!attempt_) return false;
    // Once started, the answer is the one fixed at the first placement: by then the attempt itself
    // has raised its day's count, and asking the day again would give false.
    if (attempt_->started) return attempt_->counts;
    const DailyDay* day = Day(attempt_->date);
    return !day || day->attempts == 0;
}

void DailyChallenge::Progress(int score, int moves, bool assisted) {
    // A game without a placement is not an attempt yet, so setting one up and leaving it uses up
    // nothing.
    if (!attempt_ || (!attempt_->started && moves == 0)) return;
    if (!attempt_->started) {
        // Must come before the two lines below: AttemptCounts looks at the day's attempts only
        // while started is false, and they are 0 only until the increment.
        attempt_->counts = AttemptCounts();
        attempt_->started = true;
        ++DayOf(attempt_->date).attempts;
        if (days_.size() > kMaxDays)
            days_.erase(days_.begin(), days_.end() - static_cast<long>(kMaxDays));
    }
    // Looked up after the trimming, which moves the elements and would leave an earlier reference
    // pointing at the wrong day.
    DailyDay& day = DayOf(attempt_->date);
    if (!assisted) day.best = std::max(day.best, score);
    // A practice attempt changes only the day's attempts and best; the counted result is
    // overwritten on each call until it is finished.
    if (attempt_->counts && !day.finished) {
        day.score = score;
        day.moves = moves;
        day.assisted = assisted;
    }
}

void DailyChallenge::EndAttempt(int score, int moves, bool assisted) {
    if (!attempt_) return;
    Progress(score, moves, assisted);
    if (attempt_->started && attempt_->counts) DayOf(attempt_->date).finished = true;
    attempt_.reset();
}

const DailyDay* DailyChallenge::Day(rules::CivilDate date) const {
    const auto it =
        std::find_if(days_.begin(), days_.end(), [&](const DailyDay& d) { return d.date == date; });
    return it == days_.end() ? nullptr : &*it;
}

int DailyChallenge::BestOf(rules::CivilDate date) const {
    const DailyDay* day = Day(date);
    return day ? day->best : 0;
}

// Walks back from the newest day, with `expected` as the date the next link must have. With today
// the 10th and attempts on the 9th, 8th and 6th, the 9th passes as yesterday, the 8th matches, and
// the 6th is not the 7th, so the streak is 2.
int DailyChallenge::Streak(rules::CivilDate today) const {
    int64_t expected = rules::DaysFromCivil(today);
    int streak = 0;
    for (auto it = days_.rbegin(); it != days_.rend(); ++it) {
        const int64_t day = rules::DaysFromCivil(it->date);
        if (day > expected || it->attempts == 0) continue;  // a day after today (a clock set back)
        // Today not played yet leaves yesterday's streak standing.
        if (day != expected && !(streak == 0 && day == expected - 1)) break;
        ++streak;
        expected = day - 1;
    }
    return streak;
}

std::string DailyChallenge::ShareText(rules::CivilDate date) const {
    const DailyDay* day = Day(date);
    const int score = day ? day->score : 0;
    const int moves = day ? day->moves : 0;
    return "Lattix daily " + rules::DateText(date) + ": " + Grouped(score) + " \u2014 " +
           std::to_string(moves) + (moves == 1 ? " move" : " moves") +
           (day && day->assisted ? " (assisted)" : "");
}

std::string DailyChallenge::ToText() const {
    json o = json::object();
    json days = json::array();
    for (const DailyDay& d : days_) {
        json day = json::object();
        day["date"] = rules::DateText(d.date);
        day["attempts"] = d.attempts;
        day["score"] = d.score;
        day["moves"] = d.moves;
        day["finished"] = d.finished;
        if (d.assisted) day["assisted"] = true;
        day["best"] = d.best;
        days.push_back(day);
    }
    o["days"] = days;
    if (attempt_) {
        // Save fills in the record's text members, so it runs on a copy in this const method.
        DataMode record = attempt_->record;
        record.Save();
        json attempt = json::object();
        attempt["date"] = rules::DateText(attempt_->date);
        attempt["started"] = attempt_->started;
        attempt["counts"] = attempt_->counts;
        json stream = json::array();
        for (uint64_t word : attempt_->stream) stream.push_back(rules::HashText(word));
        attempt["stream"] = stream;
        attempt["record"] = record.ToJsonObject();
        o["attempt"] = attempt;
    }
    return o.dump();
}

DailyChallenge DailyChallenge::FromText(const std::string& text) {
    DailyChallenge daily;
    std::string why;
    // The bounds are checked before the full parse; a text refused here gives a challenge with no
    // days and no attempt.
    if (!rules::ParseBoundedJson(text, kMaxTextBytes, why)) return daily;
    // With exceptions off, a failed parse gives a discarded value, which the is_object check turns
    // away.
    const json o = json::parse(text, nullptr, false);
    if (!o.is_object()) return daily;
    if (const json* days = JsonRead::Array(o, "days")) {
        // ToText writes the oldest day first, so skipping from the front keeps the newest: 450
        // entries skip 50.
        const size_t skip = days->size() > kMaxDays ? days->size() - kMaxDays : 0;
        for (size_t i = skip; i < days->size(); ++i) {
            const json& node = (*days)[i];
            const auto date = node.is_object() ? DateIn(node, "date") : std::nullopt;
            // The first entry of a date wins; a later one would overwrite its figures.
            if (!date || daily.Day(*date)) continue;
            DailyDay& day = daily.DayOf(*date);
            day.attempts = std::clamp(JsonRead::Int(node, "attempts"), 0, 1'000'000);
            day.score = Bounded(node, "score");
            day.moves = Bounded(node, "moves");
            day.finished = JsonRead::Bool(node, "finished");
            day.assisted = JsonRead::Bool(node, "assisted");
            day.best = Bounded(node, "best");
        }
    }
    const auto attempt = o.find("attempt");
    if (attempt != o.end() && attempt->is_object()) {
        const auto date = DateIn(*attempt, "date");
        const auto record = attempt->find("record");
        if (date && record != attempt->end() && record->is_object()) {
            daily.attempt_ = Attempt{*date,
                                     JsonRead::Bool(*attempt, "started"),
                                     JsonRead::Bool(*attempt, "counts"),
                                     DataMode::FromJsonObject(*record),
                                     {}};
            // The attempt is kept as CLASSIC whatever mode the stored record names.
            daily.attempt_->record.gameMode = GameMode::CLASSIC;
            if (const json* stream = JsonRead::Array(*attempt, "stream");
                stream && stream->size() == 4) {
                for (size_t i = 0; i < 4; ++i) {
                    const auto word = (*stream)[i].is_string()
                                          ? rules::ParseHash((*stream)[i].get<std::string>())
                                          : std::nullopt;
                    // An unreadable word becomes 0 on its own; a stream without exactly four
                    // entries stays all zeroes.
                    daily.attempt_->stream[i] = word.value_or(0);
                }
            }
        }
    }
    return daily;
}
