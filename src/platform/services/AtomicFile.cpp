/*
 * Replaces files as a whole and cleans up after writes that were cut short. Write fills a uniquely
 * named hidden file in the target's folder and renames it into place only once every step before
 * has succeeded; the first failure is kept as a message. RemoveStaleTemporaries recognises
 * leftovers purely by the name pattern that Write uses, so the two must change together.
 */
#include "platform/services/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace platform {
namespace {

// Reads errno, so it has to run before another system call can overwrite the cause.
std::string Describe(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

bool Fail(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
    return false;
}

// write() may take only part of the content: if 4 of 10 bytes go, the next round offers the other
// 6. A call interrupted by a signal is simply repeated.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// mkstemp makes the file private; a replaced file keeps its own mode, a new one gets the usual.
void ApplyMode(int fd, const std::filesystem::path& target) {
    struct stat existing {};
    // The mask drops the file-type bits of st_mode and keeps the permission bits; fchmod ignores
    // the umask, so a new file gets exactly 0644.
    mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
    ::fchmod(fd, mode);
}

bool SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// ".save.json.tmp-" and mkostemp's six characters.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr size_t kUniqueLength = 6;

std::string TemporaryPattern(const std::filesystem::path& path) {
    return "." + path.filename().string() + std::string(kTemporaryMark) +
           std::string(kUniqueLength, 'X');
}

bool IsTemporaryName(const std::string& name) {
    const size_t mark = name.rfind(kTemporaryMark);
    // For ".save.json.tmp-Ab12Cd" the mark is at 10 and 21 - 10 - 5 leaves the 6 unique
    // characters. A mark at 0 or 1 is refused, as no file name would stand before it.
    return name.size() > 1 && name[0] == '.' && mark != std::string::npos && mark > 1 &&
           name.size() - mark - kTemporaryMark.size() == kUniqueLength;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view content,
                       std::string* error) {
    std::filesystem::path folder = path.parent_path();
    // A bare name such as "save.json" has no parent path; the current folder is meant.
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / TemporaryPattern(path)).string();
    // mkostemp writes the chosen characters into its argument, so it needs a mutable,
    // zero-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return Fail(error, Describe("Cannot create a temporary file in", folder));
    const std::filesystem::path temp(name.data());
    ApplyMode(fd, path);

    std::string message;
    // The message is composed at once, because the close and unlink below may change errno.
    if (!WriteAll(fd, content)) {
        message = Describe("Cannot write", temp);
    } else if (::fsync(fd) != 0) {
        message = Describe("Cannot sync", temp);
    }
    if (::close(fd) != 0 && message.empty()) message = Describe("Cannot close", temp);
    if (message.empty() && ::rename(temp.c_str(), path.c_str()) != 0) {
        message = Describe("Cannot rename " + temp.string() + " to", path);
    }
    if (!message.empty()) {
        ::unlink(temp.c_str());
        return Fail(error, message);
    }
    // The rename is done; only its durability across a power cut depends on this.
    if (!SyncFolder(folder)) return Fail(error, Describe("Cannot sync the folder", folder));
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, size_t maxBytes) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    // With maxBytes 70000 the limit is 70001, read as 65536 and then 4465 bytes. SIZE_MAX stays as
    // it is, since adding one would wrap to 0.
    const size_t limit = maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1;
    std::array<char, 65536> buffer{};
    while (text.size() < limit && in) {
        const size_t want = std::min(buffer.size(), limit - text.size());
        in.read(buffer.data(), static_cast<std::streamsize>(want));
        text.append(buffer.data(), static_cast<size_t>(in.gcount()));
    }
    // Reaching the end also stops the loop but does not set bad(); only a real read error discards
    // the text.
    if (in.bad()) return std::nullopt;
    return text;
}

int AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& folder,
                                       std::filesystem::file_time_type now) {
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!IsTemporaryName(entry.path().filename().string())) continue;
        if (!entry.is_regular_file(ec)) continue;
        const auto changed = entry.last_write_time(ec);
        // A file whose time cannot be read is kept; one changed 59 seconds ago stays, one of 60
        // seconds goes.
        if (ec || now - changed < kStaleAfter) continue;
        if (std::filesystem::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

}  // namespace platform
