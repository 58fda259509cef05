#pragma once
// GET of text and pictures, and POST of a text. The transfers run on a thread of their own
// (HttpTransferThread); this side, on the main thread, only queues requests and, once a frame in
// Poll(), hands the finished replies to their requests. Downloads of things (pictures, and texts
// read by a preparation, such as configurations) for an address whose transfer is still running
// join that transfer and share its reply; a plain Get() or a Post() always has a transfer of its
// own, for a caller that wants the server's answer as of now. Nothing here blocks.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/services/HttpRequest.h"
#include "platform/services/HttpTransferThread.h"

namespace platform {

class HttpClient {
  public:
    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{10'000};
    static constexpr std::chrono::milliseconds kDefaultRequestTimeout{30'000};
    static constexpr size_t kDefaultMaxBodyBytes = 8u << 20;
    // Transfers that run at once; the others wait their turn, oldest first.
    static constexpr size_t kMaxTransfersRunning = HttpTransferThread::kMaxRunning;
    // Transfers running or waiting; a request for another address is refused at once.
    static constexpr size_t kMaxTransfersPending = 1024;
    static constexpr long kMaxRedirects = HttpTransferThread::kMaxRedirects;
    // A downloaded picture wider or taller than this is refused before it is decoded.
    static constexpr int kMaxPictureSide = 1024;

    // The client of the running game; it lives until the process ends.
    static HttpClient& Instance();

    HttpClient();
    // Requests still waiting end as connection errors and stay readable; the transfer thread is
    // left to stop by itself.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpRequest> Get(const std::string& url);
    std::shared_ptr<HttpRequest> Get(const std::string& url, HttpRequest::Preparation preparation);
    std::shared_ptr<HttpRequest> GetPicture(const std::string& url);
    // Sends `body` as `contentType` on a transfer of its own; the reply is read as a GET's text.
    std::shared_ptr<HttpRequest> Post(const std::string& url, std::string body,
                                      std::string contentType);

    // Hands finished replies to their requests; call once per frame.
    void Poll();

    // Settings apply to transfers started afterwards.
    void SetConnectTimeout(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }
    void SetRequestTimeout(std::chrono::milliseconds timeout) { requestTimeout_ = timeout; }
    void SetMaxBodyBytes(size_t bytes) { maxBodyBytes_ = bytes; }
    std::chrono::milliseconds connectTimeout() const { return connectTimeout_; }
    std::chrono::milliseconds requestTimeout() const { return requestTimeout_; }
    size_t maxBodyBytes() const { return maxBodyBytes_; }

    // Transfers running or waiting for their turn.
    size_t inFlight() const { return transfers_.size(); }

    // Ends every transfer and waits at most `grace` for the transfer thread to end, so that the
    // process does not exit in the middle of a transfer's TLS work; true when it has. A lookup
    // that hangs is not waited for. Requests made afterwards fail.
    bool Shutdown(std::chrono::milliseconds grace);
    static constexpr std::chrono::milliseconds kExitGrace{200};

    static bool IsHttpUrl(const std::string& url);

  private:
    friend class HttpRequest;

    struct Transfer {
        std::string key;
        std::vector<HttpRequest*> askers;
    };

    std::shared_ptr<HttpRequest> Start(const std::string& url, HttpRequest::Kind kind,
                                       HttpRequest::Preparation preparation,
                                       std::optional<HttpUpload> upload = {});
    bool Join(HttpRequest& request, const std::string& key);
    // A request that no longer waits; a transfer nobody waits for is cancelled.
    void Leave(HttpRequest& request);
    void FailAll(const std::string& reason);

    std::unordered_map<uint64_t, Transfer> transfers_;
    std::unordered_map<std::string, uint64_t> transferByKey_;
    uint64_t nextTransfer_ = 1;
    std::unique_ptr<HttpTransferThread> thread_;
    std::chrono::milliseconds connectTimeout_ = kDefaultConnectTimeout;
    std::chrono::milliseconds requestTimeout_ = kDefaultRequestTimeout;
    size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
};

}  // namespace platform
