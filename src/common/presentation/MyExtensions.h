#pragma once
// The game's own small extension operations.
#include <cstdint>
#include <utility>

#include "common/presentation/CivilTime.h"
#include "platform/engine/Random.h"

class MyExtensions {
  public:
    // Fisher-Yates from the end. Draws from the game's one generator, so a seeded game shuffles
    // the same way on every replay.
    // Any list with size() and operator[] (std::vector, std::array, std::deque).
    template <class List>
    static void Shuffle(List& list);

    // Whole seconds from 1970-01-01 00:00 to `dateTime`, both read as they stand (no zone).
    static int64_t ToUnixTimestamp(const Quillon::Common::CivilTime& dateTime);
    // 1970-01-01 00:00 UTC plus `timestamp` seconds, in the process's local time zone.
    static Quillon::Common::CivilTime FromUnixTimestamp(int64_t timestamp);
};

template <class List>
void MyExtensions::Shuffle(List& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
        const int k = platform::Random::Range(0, n);
        --n;
        using std::swap;
        swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
    }
}
