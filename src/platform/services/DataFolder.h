#pragma once
// The folder that holds the player's data: preferences, the save file, logs.
// `--data-dir` (through Set) wins; else $XDG_DATA_HOME/lattix; else ~/.local/share/lattix.
#include <filesystem>

namespace platform {

class DataFolder {
  public:
    // An empty path restores the default.
    static void Set(const std::filesystem::path& path);
    // Creates the folder when it is missing; a folder that cannot be created is logged.
    static std::filesystem::path Path();
};

}  // namespace platform
