#pragma once
// Whole-file replacement that a crash cannot leave half done: a reader finds either the old
// content or the new one.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AtomicFile {
  public:
    // Writes a temporary file beside `path`, syncs it, renames it over `path` and syncs the
    // folder. On failure the old file is untouched, no temporary file is left and `error` (when
    // given) says why.
    static bool Write(const std::filesystem::path& path, std::string_view content,
                      std::string* error = nullptr);
    // The whole content, or nothing when the file cannot be read. Of a file longer than
    // `maxBytes` only maxBytes + 1 bytes are read: enough for the caller to see it is too long.
    static std::optional<std::string> Read(const std::filesystem::path& path,
                                           size_t maxBytes = SIZE_MAX);

    // A temporary file this old was left by a write that never finished (the process was
    // killed); one that is younger may belong to a write still going on in another process.
    static constexpr std::chrono::seconds kStaleAfter{60};
    // Removes the temporary files of unfinished writes from `folder` that were last changed
    // more than kStaleAfter before `now`; returns how many went.
    static int RemoveStaleTemporaries(
        const std::filesystem::path& folder,
        std::filesystem::file_time_type now = std::filesystem::file_time_type::clock::now());
};

}  // namespace platform
