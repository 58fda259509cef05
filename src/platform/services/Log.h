#pragma once
// Information, warning and error lines to standard error, to a rotating file in the data folder,
// and to any sink a test adds. Thread-safe. Messages often carry outside text (addresses, names,
// server replies), so every line is written with its control characters escaped: a line break
// cannot start a forged line and no terminal escape sequence reaches the terminal.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);

// The message as it is written: line breaks, tabs and other control characters (C0, DEL and the
// C1 controls U+0080 to U+009F) as \n, \r, \t, \xHH or \u00HH, bytes that are not UTF-8 as
// \xHH, and a backslash as it is. Printable text, in any script, stays as it is.
std::string Escape(std::string_view message);

using Sink = std::function<void(LogLevel, const std::string&)>;
int AddSink(Sink sink);
void RemoveSink(int token);

// Standard error is on by default; tests and benchmarks may silence it.
void SetStderrEnabled(bool enabled);
void SetStderrMinimumLevel(LogLevel level);
// Lines also go to dir/lattix.log, which rolls over to lattix.log.1 … .3 past maxBytes.
void OpenFile(const std::filesystem::path& dir, size_t maxBytes = 1 << 20);
void CloseFile();
}  // namespace Log

}  // namespace platform
