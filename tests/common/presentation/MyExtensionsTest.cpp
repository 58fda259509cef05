/*
 * Checks the shuffle, the Unix timestamp conversions and the calendar arithmetic against known
 * values and the C library. Shuffling draws from the shared platform random generator, so tests
 * that depend on its results seed it first. Time zone tests change the TZ variable of the whole
 * process through a scoped guard that puts the old value back.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/presentation/CivilTime.h"
#include "common/presentation/MyExtensions.h"
#include "platform/engine/Random.h"

using Quillon::Common::CivilTime;

namespace {

// Sets the process time zone for the test's duration.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* tz) {
        // The value is copied into a string because the pointer from getenv may stop being valid
        // once setenv changes the variable.
        if (const char* old = getenv("TZ")) previous_ = old;
        setenv("TZ", tz, 1);
        // The C library rereads TZ here; setting the variable alone need not affect later local
        // time conversions.
        tzset();
    }
    ~ScopedTimeZone() {
        // An optional keeps "was not set" apart from "was set to an empty string", so an unset
        // variable is removed again.
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A copy would restore the old zone a second time, at the wrong moment.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  private:
    std::optional<std::string> previous_;
};

TEST(ShuffleTest, ShortListsStayAsTheyAre) {
    std::vector<int> empty;
    std::vector<int> one{7};
    MyExtensions::Shuffle(empty);
    MyExtensions::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(ShuffleTest, EveryPermutationOfThreeIsAboutEquallyLikely) {
    platform::Random::InitState(2024);
    std::map<std::vector<int>, int> counts;
    constexpr int kRounds = 60000;
    for (int i = 0; i < kRounds; ++i) {
        std::vector<int> list{1, 2, 3};
        MyExtensions::Shuffle(list);
        ++counts[list];
    }
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [permutation, count] : counts) {
        // 60000 rounds over 6 orders give 10000 expected for each, with a tolerance of 1000 either
        // way. The fixed seed makes the counts repeatable.
        EXPECT_NEAR(count, kRounds / 6.0, kRounds / 60.0)
            << permutation[0] << permutation[1] << permutation[2];
    }
}

TEST(ShuffleTest, SameSeedShufflesTheSameWay) {
    auto shuffled = [](uint64_t seed) {
        platform::Random::InitState(seed);
        std::array<int, 10> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        MyExtensions::Shuffle(list);
        return list;
    };
    EXPECT_EQ(shuffled(99), shuffled(99));
    EXPECT_NE(shuffled(99), shuffled(100));
}

struct TimestampCase {
    CivilTime time;
    int64_t seconds;
};

TEST(TimestampTest, ToUnixTimestampCountsSecondsWithoutAnyZone) {
    // POSIX TZ strings count west as positive, so "XYZ-5" is five hours ahead of UTC. A conversion
    // that used the zone would be off by 18000 seconds.
    const ScopedTimeZone zone("XYZ-5");  // must not matter
    // Covers both sides of the epoch, a leap day, 1900 (divisible by 4 but not a leap year) and
    // 2147483648, one more than a signed 32-bit integer holds.
    const TimestampCase cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0},
        {{1970, 1, 2, 0, 0, 0}, 86400},
        {{1969, 12, 31, 23, 59, 59}, -1},
        {{2000, 3, 1, 0, 0, 0}, 951868800},
        {{2024, 2, 29, 12, 34, 56}, 1709210096},
        {{1900, 3, 1, 0, 0, 0}, -2203891200},
        {{2038, 1, 19, 3, 14, 8}, 2147483648},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MyExtensions::ToUnixTimestamp(c.time), c.seconds) << c.seconds;
    }
}

struct ZoneCase {
    const char* tz;
    int64_t timestamp;
    CivilTime local;
};

TEST(TimestampTest, FromUnixTimestampGivesTheLocalTimeOfTheProcessZone) {
    // In the last case 86399 is 23:59:59 UTC on 1 January 1970; adding 5:30 gives 05:29:59 on 2
    // January, so the date has to roll over too.
    const ZoneCase cases[] = {
        {"XYZ-2", 0, {1970, 1, 1, 2, 0, 0}},     // UTC+2
        {"XYZ+5", 0, {1969, 12, 31, 19, 0, 0}},  // UTC-5
        {"UTC0", 1709210096, {2024, 2, 29, 12, 34, 56}},
        {"XYZ-5:30", 86399, {1970, 1, 2, 5, 29, 59}},
    };
    for (const auto& c : cases) {
        const ScopedTimeZone zone(c.tz);
        EXPECT_EQ(MyExtensions::FromUnixTimestamp(c.timestamp), c.local) << c.tz;
    }
}

TEST(CivilTimeTest, DayNumbersAgreeWithTheSystemCalendarBothWays) {
    // The range reaches about 2190 years either side of 1970. Stepping by 997 days lands on
    // varying months and days while keeping the loop to 1605 dates.
    for (int64_t days = -800000; days <= 800000; days += 997) {
        const time_t t = static_cast<time_t>(days * 86400);
        tm utc{};
        gmtime_r(&t, &utc);
        const CivilTime date = CivilTime::FromDays(days);
        // tm counts years from 1900 and months from 0, while CivilTime uses the full year and
        // months from 1.
        ASSERT_EQ(date, (CivilTime{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, 0, 0, 0}))
            << days;
        ASSERT_EQ(CivilTime::DaysFromCivil(date.year, date.month, date.day), days);
    }
}

}  // namespace
