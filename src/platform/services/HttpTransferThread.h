#pragma once
// The thread that moves HTTP transfers: libcurl's multi interface (loaded by the first transfer,
// CurlLibrary), name lookups, TLS (set up once: one CA store and one session cache for every
// connection), decompression, the body cap and picture decoding all happen here, never on the
// main thread. It runs at most kMaxRunning transfers at a time and queues the rest in order. The
// main thread submits jobs, cancels them and takes finished replies; none of these calls waits
// for the transfer thread.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/HttpReply.h"
#include "platform/services/HttpRequest.h"

namespace platform {

// A POST's body and its Content-Type.
struct HttpUpload {
    std::string body;
    std::string contentType;
};

struct HttpJob {
    uint64_t id = 0;
    std::string url;
    HttpRequest::Kind kind = HttpRequest::Kind::Text;
    std::chrono::milliseconds connectTimeout{0};
    std::chrono::milliseconds requestTimeout{0};
    size_t maxBodyBytes = 0;
    int maxPictureSide = 0;
    HttpRequest::Preparation preparation;
    std::optional<HttpUpload> upload;  // none: a GET
};

struct HttpFinished {
    uint64_t id = 0;
    std::shared_ptr<const HttpReply> reply;
};

class HttpTransferThread {
  public:
    static constexpr size_t kMaxRunning = 4;
    // Redirects followed per transfer, to http and https addresses only.
    static constexpr long kMaxRedirects = 10;

    // How long the destructor waits for the thread to end; it takes microseconds, as it drops
    // its transfers and abandons any lookup that hangs instead of waiting for it.
    static constexpr std::chrono::milliseconds kStopGrace{200};

    HttpTransferThread();
    // Stops the thread; one that has not ended within kStopGrace is left to end by itself.
    ~HttpTransferThread();
    HttpTransferThread(const HttpTransferThread&) = delete;
    HttpTransferThread& operator=(const HttpTransferThread&) = delete;

    void Submit(HttpJob job);
    // A job not finished yet is dropped without a reply.
    void Cancel(uint64_t id);
    std::vector<HttpFinished> TakeFinished();

    // Stops the thread and waits at most `grace` for it to end; true when it has. Its end is
    // awaited, not the thread itself, so no wait outlasts `grace`.
    bool Stop(std::chrono::milliseconds grace);

    // What the two threads share; defined in the source.
    struct Channel;

  private:
    std::shared_ptr<Channel> channel_;
    std::thread thread_;
    bool stopped_ = false;
};

}  // namespace platform
