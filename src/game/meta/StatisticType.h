#pragma once
// The profile's tabs.
enum class StatisticType { Week = 0, Month = 1, Year = 2 };
