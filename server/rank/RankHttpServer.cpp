/*
 * Maps HTTP requests to RankService calls and their replies to JSON responses. The constructor
 * sets the limits and routes; after that the caller either uses Bind() and then Listen() on its
 * own thread, or Start(), which does both with a background thread. A request passes the
 * pre-routing check first, then its route's handler, and error replies without a body are filled
 * in last.
 */
#include "rank/RankHttpServer.h"

#include <httplib.h>

#include <algorithm>

namespace rank_service {
namespace {
void Send(httplib::Response& response, const Reply& reply) {
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
}

// Told by the headers, before any of it is read.
bool HasBody(const httplib::Request& request) {
    // A chunked body has no length up front, so the header alone counts as a body.
    if (request.has_header("Transfer-Encoding")) return true;
    const std::string length = request.get_header_value("Content-Length");
    // "0" and "000" mean no body; any other text, even one that is not a number, counts as one.
    return !length.empty() && length.find_first_not_of('0') != std::string::npos;
}
}  // namespace

RankHttpServer::RankHttpServer(RankService& service, HttpOptions options)
    : service_(service),
      options_(std::move(options)),
      server_(std::make_unique<httplib::Server>()) {
    const size_t threads = static_cast<size_t>(std::max(1, options_.threads));
    // The library takes ownership of the pool returned here. The count is captured by value
    // because the library calls this later, when listening starts.
    server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server_->set_keep_alive_max_count(static_cast<size_t>(std::max(1, options_.keepAliveRequests)));
    server_->set_keep_alive_timeout(options_.timeoutSeconds);
    server_->set_read_timeout(options_.timeoutSeconds, 0);
    server_->set_write_timeout(options_.timeoutSeconds, 0);
    server_->set_payload_max_length(HttpOptions::kMaxBodyBytes);
    server_->set_tcp_nodelay(true);
    Route();
}

RankHttpServer::~RankHttpServer() {
    // Destroying a std::thread that is still joinable ends the program, so the thread from Start()
    // must be joined first.
    Stop();
}

std::string RankHttpServer::ClientAddress(const httplib::Request& request) const {
    const std::string& peer = request.remote_addr;
    std::string realIp = request.get_header_value("X-Real-IP");
    const auto& proxies = options_.trustedProxies;
    // The header counts only when the direct peer is a listed proxy. Otherwise a client could name
    // a new address in each request and get around the limit per address.
    if (!realIp.empty() && realIp.size() <= 64 &&
        std::find(proxies.begin(), proxies.end(), peer) != proxies.end()) {
        return realIp;
    }
    return peer;
}

void RankHttpServer::Route() {
    // Runs before the library reads the body, so a refused request costs no more than its headers.
    server_->set_pre_routing_handler(
        [](const httplib::Request& request, httplib::Response& response) {
            if (request.target.size() > HttpOptions::kMaxTargetBytes ||
                (HasBody(request) && request.path != "/submit")) {
                Send(response, RankService::Error(400));
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
    server_->Get("/getRanks", [this](const httplib::Request& request, httplib::Response& response) {
        Send(response, service_.GetRanks(request.params, ClientAddress(request)));
    });
    server_->Get("/ping", [this](const httplib::Request&, httplib::Response& response) {
        Send(response, service_.Ping());
    });
    // Without a verifier the route does not exist, and a post to it gets the library's error
    // status with the JSON body set below.
    if (service_.Verifies()) {
        server_->Post("/submit", [this](const httplib::Request& request,
                                        httplib::Response& response) {
            Send(response, service_.Submit(request.params, request.body, ClientAddress(request)));
        });
    }
    // Unknown paths, methods and malformed requests: still a JSON reply. (The library calls this
    // for every error status, also after a handler's own reply.)
    server_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // A body already written is kept, so the reason sent with a refused game survives its
        // status 400.
        if (response.body.empty()) Send(response, RankService::Error(response.status));
    });
    // Catches what the service does not handle itself, which is anything but a StoreError.
    server_->set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
            Send(response, RankService::Error(500));
        });
}

int RankHttpServer::Bind() {
    if (options_.port == 0) {
        port_ = server_->bind_to_any_port(options_.host);
    } else {
        port_ = server_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
    }
    return port_;
}

bool RankHttpServer::Listen() {
    // The port stays -1 until Bind() succeeds, so listening without it returns false.
    return port_ >= 0 && server_->listen_after_bind();
}

std::string RankHttpServer::Start() {
    if (Bind() < 0) return {};
    // Start() waits below until the server runs, so its caller can connect as soon as it has the
    // URL.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
    return "http://" + options_.host + ":" + std::to_string(port_);
}

void RankHttpServer::Stop() {
    // Must come before the join, as the thread stays in the library's loop until told to stop. A
    // second call finds no joinable thread.
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace rank_service
