#pragma once
// Runs the game executable as a separate process, as a player or a script would.
#include <poll.h>
#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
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

// Where the game's standard input and output go: pipe ends, or a file for its output.
struct SpawnIo {
    int input = -1;
    int output = -1;
    std::filesystem::path outputFile;
};

// Starts the game with these arguments; returns its pid, or -1.
inline pid_t SpawnLattix(const std::vector<std::string>& args, const std::filesystem::path& workDir,
                         const SpawnIo& io = {}) {
    std::vector<std::string> all{LattixExecutable().string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    if (io.input >= 0) posix_spawn_file_actions_adddup2(&actions, io.input, STDIN_FILENO);
    if (io.output >= 0) posix_spawn_file_actions_adddup2(&actions, io.output, STDOUT_FILENO);
    if (!io.outputFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, io.outputFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The game reading its script from standard input (--script -) line by line, and its dumps read
// from standard output as they come: a test can act between two lines of the script.
class PipedLattix {
  public:
    PipedLattix(std::vector<std::string> args, const std::filesystem::path& workDir) {
        ::signal(SIGPIPE, SIG_IGN);  // a write to a game that was killed fails instead
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        args.insert(args.end(), {"--script", "-"});
        pid_ = SpawnLattix(args, workDir, SpawnIo{in[0], out[1], {}});
        ::close(in[0]);
        ::close(out[1]);
        input_ = in[1];
        output_ = out[0];
    }
    ~PipedLattix() {
        if (pid_ > 0) Kill(SIGKILL);
        if (input_ >= 0) ::close(input_);
        if (output_ >= 0) ::close(output_);
    }
    PipedLattix(const PipedLattix&) = delete;
    PipedLattix& operator=(const PipedLattix&) = delete;

    bool Started() const { return pid_ > 0; }
    bool Send(const std::string& lines) {
        return input_ >= 0 && ::write(input_, lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
    }
    // The next line of standard output, waiting at most this long.
    std::optional<std::string> ReadLine(double seconds = 30) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            if (const size_t end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd ready{output_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
            char chunk[4096];
            const ssize_t n = ::read(output_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }
    // Sends the signal and waits for the end; the exit code, or -1 when a signal ended it. A game
    // still running after `seconds` is killed (-1).
    int Kill(int signal, double seconds = 30) {
        if (pid_ <= 0) return -1;
        ::kill(pid_, signal);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            ::usleep(1000);
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string buffer_;
};

// Runs to the end; returns the exit code (-1 when it did not exit normally).
inline int RunLattix(const std::vector<std::string>& args, const std::filesystem::path& workDir,
                     const std::filesystem::path& output = {}) {
    const pid_t pid = SpawnLattix(args, workDir, SpawnIo{-1, -1, output});
    if (pid < 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace lattix::testing
