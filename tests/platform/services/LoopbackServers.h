#pragma once
// Real servers on 127.0.0.1 for the HTTP tests: an httplib server (plain or TLS) on its own
// thread, a socket that accepts connections into its backlog but never answers, and a port nobody
// listens on.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

namespace lattix_test {

template <class HttpServer>
class BasicLoopbackServer {
  public:
    template <class... Args>
    explicit BasicLoopbackServer(Args&&... args) : server_(std::forward<Args>(args)...) {}
    ~BasicLoopbackServer() { Stop(); }
    BasicLoopbackServer(const BasicLoopbackServer&) = delete;
    BasicLoopbackServer& operator=(const BasicLoopbackServer&) = delete;

    HttpServer& routes() { return server_; }

    // Call after the routes are registered.
    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("loopback server could not bind");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is a no-op until the accept loop runs, so wait for it (bounded).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void Stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        constexpr bool kTls = std::is_same_v<HttpServer, httplib::SSLServer>;
        return std::string(kTls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) +
               path;
    }

  private:
    HttpServer server_;
    std::thread thread_;
    int port_ = 0;
};

using LoopbackServer = BasicLoopbackServer<httplib::Server>;

inline int BoundLoopbackSocket(sockaddr_in& address) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("loopback socket could not bind");
    }
    return fd;
}

// The kernel completes the handshake, so a client connects, sends and then waits forever.
class SilentServer {
  public:
    SilentServer() {
        sockaddr_in address;
        fd_ = BoundLoopbackSocket(address);
        if (listen(fd_, 8) != 0) throw std::runtime_error("silent server could not listen");
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { close(fd_); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Whether any client has connected so far.
    bool WasContacted() const {
        pollfd entry{fd_, POLLIN, 0};
        return poll(&entry, 1, 0) > 0;
    }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// A port that was free a moment ago: connecting to it is refused.
inline int ClosedPort() {
    sockaddr_in address;
    const int fd = BoundLoopbackSocket(address);
    close(fd);
    return ntohs(address.sin_port);
}

}  // namespace lattix_test
