#pragma once
// The HTTP side of lattix-rank: GET "/getRanks" and "/ping", and POST "/submit" when the service
// verifies games, on a pool of threads, with bounds on what a client may send (the request
// target's length, a body anywhere but "/submit" and its size there, slow or idle connections).
// Behind a trusted proxy the player's address is taken from its X-Real-IP header.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "rank/RankService.h"

namespace httplib {
class Server;
struct Request;
}  // namespace httplib

namespace rank_service {

struct HttpOptions {
    static constexpr size_t kMaxTargetBytes = 512;  // the client's requests are under 120
    static constexpr size_t kMaxBodyBytes = GameVerifier::kMaxLogBytes;  // "/submit" only
    std::string host = "127.0.0.1";
    int port = 8080;  // 0: any free port
    int threads = 8;
    int keepAliveRequests = 100;
    int timeoutSeconds = 5;  // reading a request, writing a reply, an idle keep-alive
    std::vector<std::string> trustedProxies;
};

class RankHttpServer {
  public:
    RankHttpServer(RankService& service, HttpOptions options);
    ~RankHttpServer();
    RankHttpServer(const RankHttpServer&) = delete;
    RankHttpServer& operator=(const RankHttpServer&) = delete;

    // The port listened on, or -1 when the address cannot be bound.
    int Bind();
    // Serves until Stop(); false when it could not.
    bool Listen();
    // Binds and serves on a thread of its own (tests); the base URL, or empty on failure.
    std::string Start();
    void Stop();

  private:
    void Route();
    std::string ClientAddress(const httplib::Request& request) const;

    RankService& service_;
    HttpOptions options_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;
};

}  // namespace rank_service
