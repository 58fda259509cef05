#pragma once
// The Redis server the tests use: the one named by LATTIX_TEST_REDIS (HOST:PORT; tools/test.sh
// starts one on a loopback port), or else one this process starts from the redis-server binary on
// a free loopback port, without persistence, and stops at exit. Each test keeps to keys of its own
// prefix, so tests running at once share one server.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "rank/RankStore.h"
#include "rank/RedisConnection.h"
#include "rank/ServerOptions.h"

namespace lattix_test {

class TestRedis {
  public:
    static TestRedis& Instance() {
        static TestRedis redis;
        return redis;
    }

    bool available() const { return port_ > 0; }
    // No redis-server exists on this machine (and this is not CI, which must have one): the
    // only reason to skip rather than fail.
    bool missing() const { return missing_; }
    const std::string& why() const { return why_; }
    const std::string& host() const { return host_; }
    int port() const { return port_; }
    std::string address() const { return host_ + ":" + std::to_string(port_); }

    // A key prefix no other test (in this or another process) uses.
    static std::string UniquePrefix() {
        static std::atomic<int> next{0};
        return "test" + std::to_string(getpid()) + "-" + std::to_string(next++);
    }

  private:
    TestRedis() {
        if (const char* given = std::getenv("LATTIX_TEST_REDIS"); given && *given) {
            if (!rank_service::ServerOptions::SplitAddress(given, host_, port_)) {
                why_ = std::string("LATTIX_TEST_REDIS is not HOST:PORT: ") + given;
                port_ = 0;
            }
            return;
        }
        const std::string binary = FindBinary();
        if (binary.empty()) {
            why_ = "no redis-server on this machine (tools/deps.sh installs it)";
            missing_ = std::getenv("CI") == nullptr;
            return;
        }
        host_ = "127.0.0.1";
        const int port = FreePort();
        // Everything the child needs is made before the fork: it only redirects and execs.
        const std::string portText = std::to_string(port);
        const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        child_ = fork();
        if (child_ == 0) {
            if (devNull >= 0) dup2(devNull, STDOUT_FILENO);
            execl(binary.c_str(), binary.c_str(), "--port", portText.c_str(), "--bind", "127.0.0.1",
                  "--save", "", "--appendonly", "no", static_cast<char*>(nullptr));
            _exit(127);
        }
        if (devNull >= 0) close(devNull);
        // Waits for the process to answer, not for time to pass: it starts in milliseconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            try {
                rank_service::RedisConnection(host_, port, std::chrono::milliseconds(200))
                    .Command({"PING"});
                port_ = port;
                return;
            } catch (const rank_service::StoreError&) {
                std::this_thread::yield();
            }
        }
        why_ = "redis-server did not start";
    }
    ~TestRedis() {
        if (child_ > 0) {
            kill(child_, SIGTERM);
            waitpid(child_, nullptr, 0);
        }
    }

    static std::string FindBinary() {
        const char* path = std::getenv("PATH");
        std::string dirs = std::string(path ? path : "") + ":/usr/bin:/usr/sbin";
        size_t start = 0;
        while (start <= dirs.size()) {
            const size_t end = dirs.find(':', start);
            const std::string dir = dirs.substr(start, end - start);
            const std::filesystem::path candidate = std::filesystem::path(dir) / "redis-server";
            if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return {};
    }
    static int FreePort() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(fd);
            return 0;  // no port: the server then fails to start and the tests say so
        }
        socklen_t size = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        close(fd);
        return ntohs(address.sin_port);
    }

    std::string host_;
    int port_ = 0;
    std::string why_;
    bool missing_ = false;
    pid_t child_ = -1;
};

}  // namespace lattix_test
