/*
 * Works out each folder from the environment on every call and caches nothing, so a changed
 * variable shows at the next call.
 */
#include "platform/services/XdgFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

std::filesystem::path XdgFolders::Home() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    // getpwuid returns storage that a later call may overwrite; returning a path copies the text
    // out.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return ".";
}

std::filesystem::path XdgFolders::DataHome() {
    return FromEnvironment("XDG_DATA_HOME", Home() / ".local" / "share");
}

std::filesystem::path XdgFolders::ConfigHome() {
    return FromEnvironment("XDG_CONFIG_HOME", Home() / ".config");
}

std::filesystem::path XdgFolders::FromEnvironment(const char* variable,
                                                  const std::filesystem::path& fallback) {
    // The convention says a relative value is invalid and must be ignored.
    const char* value = std::getenv(variable);
    // An empty variable counts as unset. With XDG_DATA_HOME set to "data", the relative path is
    // dropped and the fallback is returned.
    if (value == nullptr || *value == '\0') return fallback;
    std::filesystem::path path(value);
    return path.is_absolute() ? path : fallback;
}

}  // namespace platform
