#pragma once
// Text and pictures by relative path under the assets folder, without extension as the game
// names them ("Localizations/English"). Main thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Image.h"

namespace platform {

class Resources {
  public:
    // Tries path as given, then with ".json" and ".txt".
    static std::optional<std::string> LoadText(std::string_view path);
    // Tries path as given, then with ".png".
    static std::optional<Image> LoadPicture(std::string_view path);

    // The folder in use: the one set with SetRoot, else $LATTIX_ASSETS, else assets/ next to the
    // executable, else <exe>/../share/lattix/assets, else the fallback; empty when none exists.
    static std::filesystem::path Root();
    // Overrides the search (tests, a command-line option); an empty path restores it and
    // makes the search run again.
    static void SetRoot(std::filesystem::path root);
    // Last resort, normally the assets folder of the source tree the program was built from.
    static void SetFallbackRoot(std::filesystem::path root);

    // Relative, without "..": nothing outside the assets folder can be named.
    static bool IsAllowedPath(std::string_view path);
};

}  // namespace platform
