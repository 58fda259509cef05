/*
 * Starts a configurable program with a URL as its one argument and remembers the child until it
 * has been reaped. Open reaps finished children, checks the address against the allowed prefixes,
 * spawns the program and records its process id; Poll later drops the ids that have ended. The
 * program name and the child list live in one static object without a lock.
 */
#include "platform/services/UrlOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/services/Log.h"

// POSIX leaves this declaration to the program. It is handed to the spawn call so that the child
// inherits the environment.
extern char** environ;

namespace platform {
namespace {

struct State {
    std::string program = "xdg-open";
    std::vector<pid_t> children;
};

// Built on first use, so it does not depend on the initialisation order of other static objects.
State& state() {
    static State s;
    return s;
}

// Only the text is lowered, so the prefix must be given in lower case. The size test has to come
// first, since std::equal reads as many characters of the text as the prefix has.
bool HasPrefixIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // tolower is undefined for negative values, which a plain char can hold for
               // non-ASCII bytes.
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

// The child gets no terminal input, default signal handling and its own process group, so a
// Ctrl-C meant for the game does not reach the browser it starts.
class SpawnSettings {
  public:
    SpawnSettings() {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
        posix_spawnattr_init(&attributes_);
        sigset_t none;
        sigemptyset(&none);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        sigaddset(&defaults, SIGINT);
        // A child inherits the caller's blocked signals and keeps ignored ones ignored across
        // exec; the empty mask and the default set undo both.
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setsigdefault(&attributes_, &defaults);
        // Group 0 means a new group whose id is the child's own process id.
        posix_spawnattr_setpgroup(&attributes_, 0);
        // The mask, default set and group above take effect only when their flags are set here.
        posix_spawnattr_setflags(
            &attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    }
    ~SpawnSettings() {
        posix_spawnattr_destroy(&attributes_);
        posix_spawn_file_actions_destroy(&actions_);
    }
    // A copy would make two destructors destroy the same spawn objects.
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

  private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

}  // namespace

bool UrlOpener::IsAllowedUrl(std::string_view url) {
    return HasPrefixIgnoringCase(url, "http://") || HasPrefixIgnoringCase(url, "https://") ||
           HasPrefixIgnoringCase(url, "mailto:");
}

bool UrlOpener::Open(std::string_view url) {
    Poll();
    if (!IsAllowedUrl(url)) {
        const std::string_view scheme = url.substr(0, url.find(':'));
        Log::Warning("URL not opened, only http, https and mailto are allowed: " +
                     std::string(scheme));
        return false;
    }
    // argv needs writable char pointers, so both strings are copied into locals that outlive the
    // spawn call.
    std::string program = state().program;
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    SpawnSettings settings;
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), settings.actions(),
                                   settings.attributes(), argv, environ);
    // posix_spawnp returns the error number instead of setting errno. Success tells only that a
    // process was started; its exit status is not examined later.
    if (error != 0) {
        Log::Error("URL opener " + program + " could not be started: " + std::strerror(error));
        return false;
    }
    state().children.push_back(child);
    return true;
}

void UrlOpener::Poll() {
    auto& children = state().children;
    // Only our own children are waited for, so other users of child processes are unaffected.
    std::erase_if(children, [](pid_t child) {
        int status = 0;
        const pid_t result = waitpid(child, &status, WNOHANG);
        // waitpid gives 0 while the child still runs, which keeps it listed. ECHILD means there is
        // no such child left to wait for, so the id is dropped too.
        return result == child || (result < 0 && errno == ECHILD);
    });
}

size_t UrlOpener::pendingChildren() {
    return state().children.size();
}

void UrlOpener::SetProgram(std::string program) {
    state().program = std::move(program);
}

const std::string& UrlOpener::program() {
    return state().program;
}

}  // namespace platform
