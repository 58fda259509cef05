#include "platform/services/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

namespace platform::Log {
namespace {

struct State {
    std::recursive_mutex mutex;
    std::map<int, Sink> sinks;
    int nextToken = 1;
    bool stderrEnabled = true;
    LogLevel stderrMinimum = LogLevel::Info;
    std::filesystem::path filePath;
    std::ofstream file;
    size_t fileBytes = 0;
    size_t maxBytes = 1 << 20;
};

State& state() {
    static State* s = new State();  // never destroyed: logging stays valid during shutdown
    return *s;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}

void RotateLocked(State& s) {
    s.file.close();
    std::error_code ec;
    for (int i = 3; i >= 1; --i) {
        auto from = i == 1 ? s.filePath : std::filesystem::path(s.filePath.string() + "." + std::to_string(i - 1));
        auto to = std::filesystem::path(s.filePath.string() + "." + std::to_string(i));
        std::filesystem::rename(from, to, ec);
    }
    s.file.open(s.filePath, std::ios::out | std::ios::trunc);
    s.fileBytes = 0;
}

}  // namespace

void Write(LogLevel level, std::string_view message) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    const std::string text(message);
    if (s.stderrEnabled && level >= s.stderrMinimum) {
        std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
    }
    if (s.file.is_open()) {
        s.file << Prefix(level) << text << '\n';
        s.file.flush();
        s.fileBytes += text.size() + 12;
        if (s.fileBytes > s.maxBytes) RotateLocked(s);
    }
    // A sink may log again: copy first so that it can also add or remove sinks.
    auto sinks = s.sinks;
    for (auto& [token, sink] : sinks) sink(level, text);
}

void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }

int AddSink(Sink sink) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    int token = s.nextToken++;
    s.sinks.emplace(token, std::move(sink));
    return token;
}

void RemoveSink(int token) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(token);
}

void SetStderrEnabled(bool enabled) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = enabled;
}

void SetStderrMinimumLevel(LogLevel level) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.stderrMinimum = level;
}

void OpenFile(const std::filesystem::path& dir, size_t maxBytes) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    s.file.close();
    s.filePath = dir / "lattix.log";
    s.maxBytes = maxBytes;
    s.file.open(s.filePath, std::ios::out | std::ios::app);
    s.fileBytes = s.file.is_open() ? static_cast<size_t>(std::filesystem::file_size(s.filePath, ec)) : 0;
}

void CloseFile() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.file.close();
}

}  // namespace platform::Log
