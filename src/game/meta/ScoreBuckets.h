#pragma once
// The calendar arithmetic of the score chart: the daily play records folded into the buckets of
// one tab. Timestamps are local midnights written as 86 400 x days since 1970-01-01, so all of it
// is plain day arithmetic with no time zone.
#include <cstdint>
#include <vector>

#include "game/flow/PlayRecord.h"
#include "game/meta/SampleInterval.h"

class ScoreBuckets {
  public:
    static constexpr int64_t kDaySeconds = 86400;
    static constexpr int64_t kWeekSeconds = 7 * kDaySeconds;

    // Oldest bucket first, each with timestamp = its start. `today` is today's local midnight;
    // `records` are in ascending timestamp order.
    static std::vector<PlayRecord> Aggregate(const std::vector<PlayRecord>& records, int64_t today,
                                             SampleInterval interval);

    // Sunday = 0 … Saturday = 6.
    static int DayOfWeek(int64_t timestamp);
    // Local midnight of the first day of the month `monthOffset` months from the one `timestamp`
    // falls in.
    static int64_t MonthStart(int64_t timestamp, int monthOffset);

  private:
    static int BestOnDay(const std::vector<PlayRecord>& records, int64_t day);
    // The largest best score in [start, end), scanning back from the newest record.
    static int BestInRange(const std::vector<PlayRecord>& records, int64_t start, int64_t end);
};
