/*
 * Turns each message into one escaped line and hands it to standard error, then to the open log
 * file, then to the registered sinks. Write does this work; the functions named after a level only
 * choose the level, and the others change settings or outputs. All of them share one state object
 * behind a recursive mutex that is held for a whole write, so lines from several threads reach
 * each output in the same order. Rotation runs inside a write, just after the line that takes the
 * file past its limit.
 */
#include "platform/services/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

namespace platform::Log {
namespace {

struct State {
    // Recursive because sinks run while it is held and may call back into the log on the same
    // thread.
    std::recursive_mutex mutex;
    std::map<int, Sink> sinks;
    // Counts up without reusing a number, so an old token cannot remove a sink added later.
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
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

// The caller holds the mutex. Works from the oldest file down so that nothing is overwritten
// before it has moved: .2 becomes .3, .1 becomes .2, then the live file becomes .1. The previous
// .3 is lost.
void RotateLocked(State& s) {
    s.file.close();
    std::error_code ec;
    for (int i = 3; i >= 1; --i) {
        auto from = i == 1
                        ? s.filePath
                        : std::filesystem::path(s.filePath.string() + "." + std::to_string(i - 1));
        auto to = std::filesystem::path(s.filePath.string() + "." + std::to_string(i));
        // The error code keeps a missing older file, normal in the first rotations, from throwing;
        // the loop simply goes on.
        std::filesystem::rename(from, to, ec);
    }
    s.file.open(s.filePath, std::ios::out | std::ios::trunc);
    s.fileBytes = 0;
}

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += prefix;
    // Highest digit first: with 4 digits the shifts are 12, 8, 4 and 0, so 0x85 gives 0085.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

// The length of the well-formed UTF-8 sequence at the start of text, 0 when there is none.
size_t Utf8Length(std::string_view text, unsigned& codePoint) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads the first byte unchecked, so text must not be empty.
    const unsigned lead = byte(0);
    size_t length = 0;
    unsigned minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // The minimum rejects overlong forms: E0 80 80 has valid continuation bytes but decodes to 0,
    // below 0x800.
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) return 0;
    return length;
}

}  // namespace

std::string Escape(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    size_t i = 0;
    while (i < message.size()) {
        const auto c = static_cast<unsigned char>(message[i]);
        unsigned codePoint = 0;
        size_t length = 1;
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (c == '\n' || c == '\r' || c == '\t') {
            out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
        } else if (c >= 0x80 && (length = Utf8Length(message.substr(i), codePoint)) > 0) {
            if (codePoint <= 0x9F) {
                AppendHex(out, "\\u", codePoint, 4);
            } else {
                out.append(message.substr(i, length));
            }
        } else {
            // Also reached when Utf8Length returned 0. Only one byte is consumed, so a broken
            // sequence cannot swallow the readable text after it.
            AppendHex(out, "\\x", c, 2);
            length = 1;
        }
        i += length;
    }
    return out;
}

void Write(LogLevel level, std::string_view message) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    const std::string text = Escape(message);
    if (s.stderrEnabled && level >= s.stderrMinimum) {
        std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
    }
    if (s.file.is_open()) {
        s.file << Prefix(level) << text << '\n';
        s.file.flush();
        // The 12 covers the line break and the longest prefix, 10 characters, so the count runs
        // slightly high rather than low.
        s.fileBytes += text.size() + 12;
        if (s.fileBytes > s.maxBytes) RotateLocked(s);
    }
    // A sink may log again: copy first so that it can also add or remove sinks.
    auto sinks = s.sinks;
    // Sinks get each level, whatever the standard error minimum is, and the escaped text without
    // its prefix.
    for (auto& [token, sink] : sinks) sink(level, text);
}

void Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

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
    // Appends to the log of earlier runs, which is why the byte count starts from the file's
    // present size.
    s.file.open(s.filePath, std::ios::out | std::ios::app);
    s.fileBytes =
        s.file.is_open() ? static_cast<size_t>(std::filesystem::file_size(s.filePath, ec)) : 0;
}

void CloseFile() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.file.close();
}

}  // namespace platform::Log
