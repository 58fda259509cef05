/*
 * Folds daily records into a fixed run of buckets ending with the current day, week or month.
 * Aggregate works out each bucket's start and asks BestOnDay or BestInRange for its score; a
 * bucket without records gets 0, so the number of buckets does not depend on the data.
 */
#include "game/meta/ScoreBuckets.h"

#include <algorithm>

#include "common/presentation/CivilTime.h"

using Quillon::Common::CivilTime;

namespace {
int64_t FloorDiv(int64_t a, int64_t b) {
    // Rounds down where C++ division rounds toward zero: -1 / 86400 is 0, but the second before
    // 1970 belongs to day -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

PlayRecord Bucket(int64_t start, int best) {
    return PlayRecord{static_cast<int>(start), best};
}
}  // namespace

int ScoreBuckets::DayOfWeek(int64_t timestamp) {
    // 1970-01-01 was a Thursday.
    const int64_t days = FloorDiv(timestamp, kDaySeconds);
    // The second +7 and % 7 lift negative remainders: day 0 gives 4, and day -5 gives -1, then 6,
    // a Saturday.
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

int64_t ScoreBuckets::MonthStart(int64_t timestamp, int monthOffset) {
    const CivilTime date = CivilTime::FromDays(FloorDiv(timestamp, kDaySeconds));
    // Months are counted from zero so that an offset can cross a year. January 2024 with -1 gives
    // 24287, which splits into year 2023 and month 12.
    const int64_t months = int64_t{date.year} * 12 + (date.month - 1) + monthOffset;
    const int year = static_cast<int>(FloorDiv(months, 12));
    const int month = static_cast<int>(months - int64_t{year} * 12) + 1;
    return CivilTime::DaysFromCivil(year, month, 1) * kDaySeconds;
}

int ScoreBuckets::BestOnDay(const std::vector<PlayRecord>& records, int64_t day) {
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        // Matches the exact midnight; of two records for one day, the later in the list wins.
        if (it->timestamp == day) return it->bestScore;
    }
    return 0;
}

int ScoreBuckets::BestInRange(const std::vector<PlayRecord>& records, int64_t start, int64_t end) {
    int best = 0;
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (it->timestamp >= end) continue;
        // Stopping here relies on ascending order: each record further back is older still.
        if (it->timestamp < start) break;
        best = std::max(best, it->bestScore);
    }
    return best;
}

std::vector<PlayRecord> ScoreBuckets::Aggregate(const std::vector<PlayRecord>& records,
                                                int64_t today, SampleInterval interval) {
    std::vector<PlayRecord> buckets;
    switch (interval) {
        case SampleInterval::Day:
            // Eight buckets: today and the seven days before it.
            for (int k = -7; k <= 0; ++k) {
                const int64_t start = today + k * kDaySeconds;
                buckets.push_back(Bucket(start, BestOnDay(records, start)));
            }
            break;
        case SampleInterval::Week: {
            // Weeks start on Sunday: on a Wednesday, 3 days are taken off.
            const int64_t weekStart = today - DayOfWeek(today) * kDaySeconds;
            for (int k = -4; k <= 0; ++k) {
                const int64_t start = weekStart + k * kWeekSeconds;
                buckets.push_back(Bucket(start, BestInRange(records, start, start + kWeekSeconds)));
            }
            break;
        }
        case SampleInterval::Month:
            for (int k = -11; k <= 0; ++k) {
                const int64_t start = MonthStart(today, k);
                buckets.push_back(
                    Bucket(start, BestInRange(records, start, MonthStart(today, k + 1))));
            }
            break;
    }
    return buckets;
}
