// The boards' slots: a UTC day, a week from Monday, a month from its first day.
#include <gtest/gtest.h>

#include "rank/Period.h"

using namespace rank_service;

namespace {

// Seconds since 1970 in UTC, negative before it. At(2024, 3, 20) is day 19802, so 19802 * 86400 =
// 1710892800.
int64_t At(int64_t year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

// The end is the first day after the slot, so a day's slot has end = start + 1. The name becomes
// part of the test's name, so it must be unique and hold only letters and digits.
struct SlotCase {
    const char* name;
    int64_t moment;
    Period period;
    int64_t start;  // as days of DaysFromCivil
    int64_t end;
};

class PeriodSlots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(PeriodSlots, StartAndEndWhereTheCalendarTurns) {
    const SlotCase& c = GetParam();
    const PeriodSlot slot = SlotAt(c.period, c.moment);
    EXPECT_EQ(slot.startDay, c.start);
    EXPECT_EQ(slot.endDay, c.end);
    EXPECT_EQ(slot.period, c.period);
}

const int64_t kMar18 = DaysFromCivil(2024, 3, 18);  // a Monday

// The moments lie on or near the edges of their slots. 2025-01-01 is a Wednesday, so its week
// began on 2024-12-30. 1969-12-31 is day -1: its week runs from day -3 to day 4, which fails if a
// negative remainder is not brought back to a Monday.
INSTANTIATE_TEST_SUITE_P(
    Calendar, PeriodSlots,
    ::testing::Values(
        SlotCase{"DayAtMidnight", At(2024, 3, 20), Period::Today, kMar18 + 2, kMar18 + 3},
        SlotCase{"DayASecondBeforeMidnight", At(2024, 3, 20, 23, 59, 59), Period::Today, kMar18 + 2,
                 kMar18 + 3},
        SlotCase{"WeekOnItsMonday", At(2024, 3, 18), Period::Week, kMar18, kMar18 + 7},
        SlotCase{"WeekOnItsSundayNight", At(2024, 3, 24, 23, 59, 59), Period::Week, kMar18,
                 kMar18 + 7},
        SlotCase{"WeekAcrossAMonth", At(2024, 4, 2), Period::Week, DaysFromCivil(2024, 4, 1),
                 DaysFromCivil(2024, 4, 8)},
        SlotCase{"WeekAcrossAYear", At(2025, 1, 1), Period::Week, DaysFromCivil(2024, 12, 30),
                 DaysFromCivil(2025, 1, 6)},
        SlotCase{"WeekBefore1970", At(1969, 12, 31), Period::Week, DaysFromCivil(1969, 12, 29),
                 DaysFromCivil(1970, 1, 5)},
        SlotCase{"MonthOnItsFirst", At(2024, 3, 1), Period::Month, DaysFromCivil(2024, 3, 1),
                 DaysFromCivil(2024, 4, 1)},
        SlotCase{"LeapFebruaryLastSecond", At(2024, 2, 29, 23, 59, 59), Period::Month,
                 DaysFromCivil(2024, 2, 1), DaysFromCivil(2024, 3, 1)},
        SlotCase{"December", At(2024, 12, 31, 12), Period::Month, DaysFromCivil(2024, 12, 1),
                 DaysFromCivil(2025, 1, 1)}),
    [](const ::testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

TEST(PeriodSlot, NamesDifferByPeriodAndTheTimeLeftCountsToTheEnd) {
    const std::array<PeriodSlot, 3> slots = SlotsAt(At(2024, 3, 1, 18));
    // 2024-03-01 is a Friday, so the week's slot starts on 26 February. The day and the month both
    // start on day 19783, and only the letter keeps "d19783" and "m19783" apart.
    EXPECT_EQ(slots[0].Name(), "d" + std::to_string(DaysFromCivil(2024, 3, 1)));
    EXPECT_EQ(slots[1].Name(), "w" + std::to_string(DaysFromCivil(2024, 2, 26)));
    EXPECT_EQ(slots[2].Name(), "m" + std::to_string(DaysFromCivil(2024, 3, 1)));
    EXPECT_EQ(slots[0].SecondsLeft(At(2024, 3, 1, 18)), 6 * 3600);
    EXPECT_EQ(slots[0].SecondsLeft(At(2024, 3, 5)), 1);  // over: never a zero or negative life
}

TEST(PeriodSlot, CivilDatesRoundTrip) {
    // Steps of 17 days touch every month of the range, which takes in 1900 and 2100, no leap
    // years, and 2000, which is one.
    for (int64_t day = DaysFromCivil(1899, 12, 25); day < DaysFromCivil(2101, 1, 10); day += 17) {
        int64_t year = 0;
        int month = 0, dayOfMonth = 0;
        CivilFromDays(day, year, month, dayOfMonth);
        ASSERT_EQ(DaysFromCivil(year, month, dayOfMonth), day);
    }
    // Fixed points are needed as well: two functions shifted by the same number of days would
    // still round trip.
    EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(DaysFromCivil(2024, 3, 18), 19800);
}

}  // namespace
