#pragma once
// GET of text and pictures, and POST of a text, over libcurl's multi interface. Nothing runs in the
// background of its own: the frame loop calls Poll() once per frame, which moves every transfer
// along and finishes those that completed. Main thread only.
#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "platform/services/HttpRequest.h"

namespace platform {

class HttpClient {
  public:
    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{10'000};
    static constexpr std::chrono::milliseconds kDefaultRequestTimeout{30'000};
    static constexpr size_t kDefaultMaxBodyBytes = 8u << 20;

    // The client of the running game; it lives until the process ends.
    static HttpClient& Instance();

    HttpClient();
    // Transfers still running end as connection errors; their requests stay readable.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpRequest> Get(const std::string& url);
    std::shared_ptr<HttpRequest> GetPicture(const std::string& url);
    // Sends `body` as `contentType`; the reply is read as a GET's text is.
    std::shared_ptr<HttpRequest> Post(const std::string& url, std::string body,
                                      std::string contentType);

    // Non-blocking; call once per frame.
    void Poll();

    // Settings apply to requests started afterwards.
    void SetConnectTimeout(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }
    void SetRequestTimeout(std::chrono::milliseconds timeout) { requestTimeout_ = timeout; }
    void SetMaxBodyBytes(size_t bytes) { maxBodyBytes_ = bytes; }
    std::chrono::milliseconds connectTimeout() const { return connectTimeout_; }
    std::chrono::milliseconds requestTimeout() const { return requestTimeout_; }
    size_t maxBodyBytes() const { return maxBodyBytes_; }

    // Requests whose transfer is still running.
    size_t inFlight() const { return active_.size(); }

    static bool IsHttpUrl(const std::string& url);

  private:
    friend class HttpRequest;

    std::shared_ptr<HttpRequest> Start(const std::string& url, HttpRequest::Kind kind,
                                       std::optional<HttpRequest::Upload> upload = {});
    bool Configure(HttpRequest& request) const;
    void Remove(HttpRequest& request);

    CURLM* multi_ = nullptr;
    std::unordered_set<HttpRequest*> active_;
    std::chrono::milliseconds connectTimeout_ = kDefaultConnectTimeout;
    std::chrono::milliseconds requestTimeout_ = kDefaultRequestTimeout;
    size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
};

}  // namespace platform
