#pragma once
// Runs the game executable as a separate process, as a player or a script would.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace lattix::testing {

inline std::filesystem::path LattixExecutable() {
    return std::filesystem::path(LATTIX_BINARY_DIR) / "lattix";
}
inline std::filesystem::path E2eScript(const std::string& name) {
    return std::filesystem::path(LATTIX_TESTS_DIR) / "app" / "scripts" / name;
}

// Starts the game with these arguments; returns its pid, or -1. Its standard output goes to
// `output` when one is given.
inline pid_t SpawnLattix(const std::vector<std::string>& args, const std::filesystem::path& workDir,
                         const std::filesystem::path& output = {}) {
    std::vector<std::string> all{LattixExecutable().string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    if (!output.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Runs to the end; returns the exit code (-1 when it did not exit normally).
inline int RunLattix(const std::vector<std::string>& args, const std::filesystem::path& workDir,
                     const std::filesystem::path& output = {}) {
    const pid_t pid = SpawnLattix(args, workDir, output);
    if (pid < 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace lattix::testing
