#pragma once
// Plays a replay file back headless, as fast as it goes, in a fresh data folder holding the data
// the recording started from, and compares the state hashes as they come: it stops at the first
// one that differs.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

class Replayer {
  public:
    struct Result {
        int exitCode = 0;    // 0 every hash agreed, 1 one differed, 2 the file cannot be replayed
        int64_t frames = 0;  // frames run
        uint64_t finalHash = 0;  // the state after the last frame run
        std::string message;     // why it stopped, when it did not end well
    };

    static Result Run(std::istream& in);
    static Result RunFile(const std::filesystem::path& file);
};
