#pragma once
// The bucket size of the score chart.
enum class SampleInterval { Day = 0, Week = 1, Month = 2 };
