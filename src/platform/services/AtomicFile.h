#pragma once
// Whole-file replacement that a crash cannot leave half done: a reader finds either the old
// content or the new one.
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
    // The whole content, or nothing when the file cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& path);
};

}  // namespace platform
