/*
 * Describes the machine from two sources. Model, operating system and memory are read from system
 * files on first use and then kept in local statics, so later changes to those files go unnoticed.
 * Graphics and screen data live in one shared Backend that the setters overwrite, with defaults
 * until then.
 */
#include "platform/services/DeviceInfo.h"

#include <sys/utsname.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <utility>

namespace platform {
namespace {

struct Backend {
    std::string graphicsName = "unknown";
    int graphicsMemory = 0;
    ScreenInfo screen;
};

Backend& backend() {
    static Backend state;
    return state;
}

// A file that cannot be opened gives an empty string, which the callers turn into their fallback
// or 0.
std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The value of an os-release assignment: shell-like quoting with backslash escapes.
std::string Unquote(std::string_view value) {
    value = Trim(value);
    // Without a matching pair of quotes around it the value is taken literally, backslashes
    // included.
    if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') ||
        value.back() != value.front()) {
        return std::string(value);
    }
    const char quote = value.front();
    value = value.substr(1, value.size() - 2);
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        // Only double quotes know escapes: "a\"b" becomes a"b, while in single quotes the
        // backslash stays. The bound keeps a lone backslash at the end as a character.
        if (quote == '"' && value[i] == '\\' && i + 1 < value.size()) ++i;
        out += value[i];
    }
    return out;
}

std::string ReadModel() {
    const std::string name(Trim(ReadFile("/sys/devices/virtual/dmi/id/product_name")));
    return name.empty() ? "PC" : name;
}

std::string ReadOperatingSystem() {
    std::string pretty = DeviceInfo::ParsePrettyName(ReadFile("/etc/os-release"));
    // The second path is tried when the first file is missing or has no PRETTY_NAME.
    if (pretty.empty()) pretty = DeviceInfo::ParsePrettyName(ReadFile("/usr/lib/os-release"));
    utsname names{};
    if (uname(&names) != 0) return pretty.empty() ? "Linux" : pretty;
    const std::string kernel =
        std::string(names.sysname) + " " + names.release + " " + names.machine;
    return pretty.empty() ? kernel : pretty + " (" + kernel + ")";
}

}  // namespace

std::string DeviceInfo::ParsePrettyName(std::string_view osRelease) {
    std::string found;
    size_t start = 0;
    while (start < osRelease.size()) {
        size_t end = osRelease.find('\n', start);
        if (end == std::string_view::npos) end = osRelease.size();
        const std::string_view line = Trim(osRelease.substr(start, end - start));
        constexpr std::string_view kKey = "PRETTY_NAME=";
        // A later assignment replaces an earlier one, as it would in a shell.
        if (line.substr(0, kKey.size()) == kKey) found = Unquote(line.substr(kKey.size()));
        // Steps over the newline; after a last line without one, start passes the size and the
        // loop ends.
        start = end + 1;
    }
    return found;
}

int DeviceInfo::ParseMemTotalMegabytes(std::string_view meminfo) {
    constexpr std::string_view kKey = "MemTotal:";
    const size_t at = meminfo.find(kKey);
    if (at == std::string_view::npos) return 0;
    std::string_view rest = meminfo.substr(at + kKey.size());
    // from_chars does not skip blanks itself. When nothing but blanks follows, find_first_not_of
    // gives npos and min turns that into removing everything.
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    long long kilobytes = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), kilobytes);
    if (error != std::errc() || kilobytes <= 0) return 0;
    // The file counts in kB and the division rounds down: 16314180 becomes 15931 megabytes.
    return static_cast<int>(kilobytes / 1024);
}

const std::string& DeviceInfo::deviceModel() {
    static const std::string model = ReadModel();
    return model;
}

const std::string& DeviceInfo::operatingSystem() {
    static const std::string description = ReadOperatingSystem();
    return description;
}

int DeviceInfo::systemMemorySize() {
    static const int megabytes = ParseMemTotalMegabytes(ReadFile("/proc/meminfo"));
    return megabytes;
}

const std::string& DeviceInfo::graphicsDeviceName() {
    return backend().graphicsName;
}

int DeviceInfo::graphicsMemorySize() {
    return backend().graphicsMemory;
}

void DeviceInfo::SetGraphicsDevice(std::string name, int memoryMegabytes) {
    // An empty name becomes "unknown", so graphicsDeviceName() is never empty.
    backend().graphicsName = name.empty() ? "unknown" : std::move(name);
    backend().graphicsMemory = memoryMegabytes;
}

const ScreenInfo& DeviceInfo::screen() {
    return backend().screen;
}

void DeviceInfo::SetScreen(const ScreenInfo& screen) {
    backend().screen = screen;
}

}  // namespace platform
