// The daily challenge's days: one counted attempt, its own best, the streak by UTC dates, the
// text to share, and what is stored.
#include <gtest/gtest.h>

#include "game/modes/DailyChallenge.h"
#include "platform/services/Clock.h"

namespace {

using rules::CivilDate;

// Seconds since the epoch for a UTC date and time. No local offset goes in, so a test sets the
// instant here and the time zone separately through SetFixedOffset.
int64_t Utc(CivilDate date, int hour, int minute = 0) {
    return rules::DaysFromCivil(date) * 86400 + hour * 3600 + minute * 60;
}

// Works on a bare DailyChallenge without launching a game. An attempt goes through BeginAttempt,
// optionally Progress, then EndAttempt. Most tests pass the date themselves; only those that go
// through Today() depend on the clock.
class DailyChallengeTest : public ::testing::Test {
  protected:
    // The fixed time and offset belong to the whole process, so they are lifted after every test;
    // otherwise a later test would run on this one's date.
    void TearDown() override {
        platform::Clock::SetFixedNow(std::nullopt);
        platform::Clock::SetFixedOffset(std::nullopt);
    }
    // An attempt today, by the clock, ended at once.
    void PlayToday(int score = 100) {
        daily.BeginAttempt(DailyChallenge::Today());
        daily.EndAttempt(score, 10);
    }
    DailyChallenge daily;
};

TEST_F(DailyChallengeTest, TheFirstAttemptOfADayCountsAndLaterOnesArePractice) {
    const CivilDate day{2026, 12, 24};
    daily.BeginAttempt(day);
    EXPECT_TRUE(daily.AttemptCounts());
    // An interim result of the attempt under way. EndAttempt replaces it, so the day keeps 1240
    // points and 42 moves, not 600 and 20.
    daily.Progress(600, 20);
    daily.EndAttempt(1240, 42);
    daily.BeginAttempt(day);
    EXPECT_FALSE(daily.AttemptCounts());
    daily.EndAttempt(2010, 51);
    daily.BeginAttempt(day);
    daily.EndAttempt(90, 9);

    const DailyDay* d = daily.Day(day);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->attempts, 3);
    EXPECT_EQ(d->score, 1240);
    EXPECT_EQ(d->moves, 42);
    EXPECT_EQ(daily.BestOf(day), 2010) << "the day's best is over every attempt";
    EXPECT_EQ(daily.BestOf({2026, 12, 25}), 0);
    // The shared text gives the counted first attempt, 1,240 in 42 moves, even though practice
    // later raised the day's best to 2010.
    EXPECT_EQ(daily.ShareText(day), "Lattix daily 2026-12-24: 1,240 \u2014 42 moves");
}

TEST_F(DailyChallengeTest, AnAssistedGameRaisesNoBestAndItsSharedResultSaysSo) {
    const CivilDate day{2026, 12, 24};
    daily.BeginAttempt(day);
    // The last argument marks the game as assisted. It still uses up the day's counted attempt and
    // is what gets shared, but its 900 leaves the best at 0, so the later unassisted 400 becomes
    // the best.
    daily.EndAttempt(900, 30, true);
    EXPECT_EQ(daily.BestOf(day), 0);
    EXPECT_EQ(daily.ShareText(day), "Lattix daily 2026-12-24: 900 \u2014 30 moves (assisted)");
    daily.BeginAttempt(day);
    daily.EndAttempt(400, 20);
    EXPECT_EQ(daily.BestOf(day), 400) << "a practice game of one's own counts for the best";
    EXPECT_EQ(DailyChallenge::FromText(daily.ToText()).ShareText(day), daily.ShareText(day));
}

TEST_F(DailyChallengeTest, TheStreakRunsOverConsecutiveDaysAndASkippedDayEndsIt) {
    for (CivilDate d :
         {CivilDate{2026, 12, 22}, CivilDate{2026, 12, 23}, CivilDate{2026, 12, 24}}) {
        daily.BeginAttempt(d);
        daily.EndAttempt(10, 1);
    }
    // The streak counts back from the given day. If that day has no game yet, counting starts from
    // the day before, so the 25th still sees the 22nd to the 24th; on the 26th both places are
    // empty and it is 0.
    EXPECT_EQ(daily.Streak({2026, 12, 24}), 3);
    EXPECT_EQ(daily.Streak({2026, 12, 25}), 3) << "today is not over yet";
    EXPECT_EQ(daily.Streak({2026, 12, 26}), 0) << "the 25th was skipped";
    daily.BeginAttempt({2026, 12, 26});
    EXPECT_EQ(daily.Streak({2026, 12, 26}), 0) << "a game set up and not played is no attempt";
    daily.Progress(4, 1);
    EXPECT_EQ(daily.Streak({2026, 12, 26}), 1) << "the first piece placed counts the day";
    daily.EndAttempt(4, 1);
    daily.BeginAttempt({2026, 12, 27});
    daily.EndAttempt(9, 2);
    // The count stops at the missing 25th, so only the 26th and 27th make the streak, and the
    // three earlier days do not come back.
    EXPECT_EQ(daily.Streak({2026, 12, 27}), 2);
}

// In Tokyo (UTC+9) 08:00 and 10:00 of one morning fall on two UTC days: two challenges and a
// streak of two. In New York (UTC-5) 20:00, 23:30 and, past local midnight, 00:30 are all the
// same UTC day: one challenge.
TEST_F(DailyChallengeTest, TheDayIsTheUtcDateWhateverTheLocalClockSays) {
    platform::Clock::SetFixedOffset(9 * 3600);
    platform::Clock::SetFixedNow(Utc({2026, 12, 24}, 23));  // 08:00 on the 25th in Tokyo
    EXPECT_EQ(DailyChallenge::Today(), (CivilDate{2026, 12, 24}));
    PlayToday();
    platform::Clock::SetFixedNow(Utc({2026, 12, 25}, 1));  // 10:00, the same local morning
    EXPECT_EQ(DailyChallenge::Today(), (CivilDate{2026, 12, 25}));
    PlayToday();
    EXPECT_EQ(daily.Streak(DailyChallenge::Today()), 2);

    // A second, empty challenge keeps the two days played in Tokyo out of the counts for New York.
    DailyChallenge evening;
    platform::Clock::SetFixedOffset(-5 * 3600);
    platform::Clock::SetFixedNow(Utc({2026, 12, 25}, 1));  // 20:00 on the 24th in New York
    auto play = [&evening] {
        evening.BeginAttempt(DailyChallenge::Today());
        evening.EndAttempt(5, 1);
    };
    play();
    platform::Clock::SetFixedNow(Utc({2026, 12, 25}, 4, 30));  // 23:30, before local midnight
    play();
    platform::Clock::SetFixedNow(Utc({2026, 12, 25}, 5, 30));  // 00:30 local, the same UTC day
    EXPECT_EQ(DailyChallenge::Today(), (CivilDate{2026, 12, 25}));
    play();
    ASSERT_EQ(evening.Days().size(), 1u);
    EXPECT_EQ(evening.Days()[0].attempts, 3) << "local midnight starts no new challenge";
    EXPECT_EQ(evening.Streak(DailyChallenge::Today()), 1);
}

TEST_F(DailyChallengeTest, WhatIsStoredComesBackAndABadDayIsSkipped) {
    daily.BeginAttempt({2026, 12, 23});
    daily.EndAttempt(300, 12);
    daily.BeginAttempt({2026, 12, 24});
    daily.Record().currentScore = 77;
    daily.Record().blocksModeIndex = {3, 4, 5};
    // The last word is too large for a signed 64-bit number and needs more digits than a double
    // holds, so a stream stored with any loss would not compare equal.
    daily.SetAttemptStream({1, 2, 3, 0xfedcba9876543210ull});
    daily.Progress(77, 3);

    const DailyChallenge back = DailyChallenge::FromText(daily.ToText());
    EXPECT_EQ(back.ShareText({2026, 12, 23}), "Lattix daily 2026-12-23: 300 \u2014 12 moves");
    EXPECT_TRUE(back.HasAttempt());
    EXPECT_TRUE(back.AttemptCounts());
    EXPECT_EQ(back.AttemptDate(), (CivilDate{2026, 12, 24}));
    DailyChallenge copy = back;
    EXPECT_EQ(copy.Record().blocksModeIndex, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(back.AttemptStream(), (rules::Rng::State{1, 2, 3, 0xfedcba9876543210ull}));
    // The attempt of the 24th was never ended, but its progress already counts the day, and that
    // survives storing: with the 23rd it makes 2.
    EXPECT_EQ(back.Streak({2026, 12, 24}), 2);

    // One damaged part does not cost the rest: 30 February is no date, so that day is dropped, the
    // 24th is kept with its score of -5 read as 0 and its best of 9, and the attempt with an
    // unreadable date is discarded.
    const DailyChallenge damaged = DailyChallenge::FromText(
        R"({"days":[{"date":"2026-02-30","attempts":1},{"date":"2026-12-24","attempts":2,"score":-5,"best":9}],)"
        R"("attempt":{"date":"someday","record":{}}})");
    ASSERT_EQ(damaged.Days().size(), 1u);
    EXPECT_EQ(damaged.Days()[0].best, 9);
    EXPECT_EQ(damaged.Days()[0].score, 0) << "a score below zero is none";
    EXPECT_FALSE(damaged.HasAttempt());
    EXPECT_TRUE(DailyChallenge::FromText("not json").Days().empty());
}

}  // namespace
