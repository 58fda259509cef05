/*
 * Registers a sink with Log on construction, stores each line with its level under a mutex, and
 * lets a test count the matches. Stderr output is off until the destructor.
 */
#pragma once
// Collects the log lines written while it lives, from any thread.
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/Log.h"

namespace platform::testing {

class LogCapture {
  public:
    LogCapture() {
        Log::SetStderrEnabled(false);
        // The sink holds `this`, which is why the class cannot be copied.
        token_ = Log::AddSink([this](LogLevel level, const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, line});
        });
    }
    ~LogCapture() {
        // Must come before the members are destroyed, since the sink uses them.
        Log::RemoveSink(token_);
        // Stderr is switched on whatever its state was before.
        Log::SetStderrEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines of `level` that contain every one of `parts`.
    int Count(LogLevel level, std::initializer_list<std::string> parts) const {
        std::lock_guard lock(mutex_);
        int count = 0;
        for (const auto& [lineLevel, line] : lines_) {
            bool all = lineLevel == level;
            for (const auto& part : parts) all = all && line.find(part) != std::string::npos;
            count += all ? 1 : 0;
        }
        return count;
    }
    size_t Size() const {
        std::lock_guard lock(mutex_);
        return lines_.size();
    }

  private:
    struct Line {
        LogLevel level;
        std::string line;
    };
    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int token_ = 0;
};

}  // namespace platform::testing
