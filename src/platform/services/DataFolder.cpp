/*
 * Resolves the data folder anew on each call: the path that was set, else a default under the XDG
 * data home.
 */
#include "platform/services/DataFolder.h"

#include <mutex>
#include <system_error>

#include "platform/services/Log.h"
#include "platform/services/XdgFolders.h"

namespace platform {
namespace {

struct Chosen {
    std::mutex mutex;
    std::filesystem::path path;
};

Chosen& chosen() {
    static Chosen c;
    return c;
}

}  // namespace

void DataFolder::Set(const std::filesystem::path& path) {
    std::lock_guard lock(chosen().mutex);
    chosen().path = path;
}

std::filesystem::path DataFolder::Path() {
    std::filesystem::path path;
    {
        std::lock_guard lock(chosen().mutex);
        // Copied out so that the lock is not held during the file system work below.
        path = chosen().path;
    }
    if (path.empty()) path = XdgFolders::DataHome() / "lattix";
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The path is returned even so; callers meet the failure when they use it.
    if (ec) Log::Error("Cannot create the data folder " + path.string() + ": " + ec.message());
    return path;
}

}  // namespace platform
