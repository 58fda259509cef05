#pragma once

// The best running score of one local calendar day.
struct PlayRecord {
    int timestamp = 0;  // 86 400 x days from 1970-01-01 to the local date
    int bestScore = 0;
};
