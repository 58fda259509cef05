/*
 * Finds text and picture files by relative path under one assets folder and reads them whole into
 * memory. LoadText and LoadPicture both go through Find, which checks the path, asks Root for the
 * folder and tries the extensions in order. A refused path, a missing folder or file, or a failed
 * read or decode gives no value and a logged warning. The folder found is remembered until a
 * setter changes what the search depends on.
 */
#include "platform/services/Resources.h"

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <utility>

#include "platform/services/Log.h"
#include "platform/services/PictureDecoder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct Roots {
    fs::path explicitRoot;
    fs::path fallbackRoot;
    std::optional<fs::path> resolved;  // the search runs once until a setter changes its inputs
};

// Built on first use, so a setter also works when called while other statics are still being
// initialised.
Roots& roots() {
    static Roots state;
    return state;
}

// With the error_code overload, a path that cannot be examined counts as no folder instead of
// throwing.
bool IsDirectory(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

// Empty when the link cannot be read, which makes SearchRoot skip the folders beside the
// executable.
fs::path ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// The first candidate with the given extensions that is a regular file under the root.
std::optional<fs::path> Find(std::string_view path, std::initializer_list<const char*> extensions) {
    if (!Resources::IsAllowedPath(path)) {
        Log::Warning("Resource path refused, it must be relative and without \"..\": " +
                     std::string(path));
        return std::nullopt;
    }
    const fs::path root = Resources::Root();
    if (root.empty()) {
        Log::Warning("Resource not loaded, no assets folder found: " + std::string(path));
        return std::nullopt;
    }
    // The order decides: with "" first, a file of exactly the given name wins over the same name
    // with an extension. A folder of that name is passed over.
    for (const char* extension : extensions) {
        const fs::path candidate = root / (std::string(path) + extension);
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    Log::Warning("Resource not found: " + std::string(path));
    return std::nullopt;
}

std::optional<std::string> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Resource could not be read: " + file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path SearchRoot(const fs::path& fallback) {
    if (const char* env = std::getenv("LATTIX_ASSETS"); env != nullptr && *env != '\0') {
        if (IsDirectory(env)) return env;
        Log::Warning("LATTIX_ASSETS is not a folder, ignored: " + std::string(env));
    }
    const fs::path exeDir = ExecutableDir();
    if (!exeDir.empty()) {
        for (const fs::path& candidate :
             {exeDir / "assets", exeDir / ".." / "share" / "lattix" / "assets"}) {
            // Tidies the text of the path only: "/opt/bin/../share/lattix/assets" becomes
            // "/opt/share/lattix/assets".
            if (IsDirectory(candidate)) return candidate.lexically_normal();
        }
    }
    return IsDirectory(fallback) ? fallback : fs::path();
}

}  // namespace

bool Resources::IsAllowedPath(std::string_view path) {
    if (path.empty()) return false;
    const fs::path relative{std::string(path)};
    if (relative.is_absolute() || relative.has_root_path()) return false;
    // Compares whole components, so "a..b" is allowed while "a/../b" is refused, although it would
    // stay inside the folder.
    for (const fs::path& part : relative) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto file = Find(path, {"", ".json", ".txt"});
    if (!file) return std::nullopt;
    return ReadAll(*file);
}

std::optional<Image> Resources::LoadPicture(std::string_view path) {
    const auto file = Find(path, {"", ".png"});
    if (!file) return std::nullopt;
    const auto bytes = ReadAll(*file);
    if (!bytes) return std::nullopt;
    Image image;
    std::string reason;
    if (!PictureDecoder::Decode(*bytes, image, reason)) {
        Log::Warning("Resource picture " + std::string(path) + " not loaded: " + reason);
        return std::nullopt;
    }
    return image;
}

fs::path Resources::Root() {
    Roots& state = roots();
    // Returned without checking that it exists; a wrong folder shows up as "not found" warnings
    // from Find.
    if (!state.explicitRoot.empty()) return state.explicitRoot;
    // An empty result is remembered too, so a failed search is not repeated on each load.
    if (!state.resolved) state.resolved = SearchRoot(state.fallbackRoot);
    return *state.resolved;
}

void Resources::SetRoot(fs::path root) {
    roots().explicitRoot = std::move(root);
    roots().resolved.reset();
}

void Resources::SetFallbackRoot(fs::path root) {
    roots().fallbackRoot = std::move(root);
    roots().resolved.reset();
}

}  // namespace platform
