#pragma once
// An HTTP server on 127.0.0.1 at a port the system picks, answering on its own threads for as long
// as the object lives.
#include <httplib.h>

#include <string>
#include <thread>

namespace lattix::testing {

class LoopbackServer {
  public:
    LoopbackServer() = default;
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return server_; }

    // Binds and starts answering; the base URL, for example "http://127.0.0.1:40123".
    std::string Start() {
        // One request per connection: no worker lingers on an idle connection when the server
        // stops.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();  // so that Stop() always stops it
        return "http://127.0.0.1:" + std::to_string(port_);
    }
    void Stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace lattix::testing
