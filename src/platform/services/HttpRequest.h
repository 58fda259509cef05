#pragma once
// One GET or POST in flight or finished. Made by HttpClient; the caller keeps the shared pointer
// and checks IsDone() once per frame (a routine waits on it with WaitUntil). Dropping the last
// reference cancels the transfer. Main thread only.
#include <curl/curl.h>

#include <cstddef>
#include <optional>
#include <string>

#include "platform/engine/Image.h"
#include "platform/services/HttpError.h"

namespace platform {

class HttpClient;

class HttpRequest {
  public:
    enum class Kind { Text, Picture };

    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    const std::string& url() const { return url_; }
    Kind kind() const { return kind_; }
    bool IsDone() const { return done_; }
    // HTTP status of the last response; 0 when none arrived.
    int status() const { return status_; }
    HttpError error() const { return error_; }
    const std::string& errorText() const { return errorText_; }
    // The body as received, also for error statuses.
    const std::string& text() const { return body_; }
    // The decoded picture of a successful picture request; empty otherwise.
    const Image& image() const { return image_; }

    // Stops the transfer; the request then reads as a finished connection error.
    void Abort();

  private:
    friend class HttpClient;

    // A POST's body, sent from here, and its Content-Type header line.
    struct Upload {
        std::string body;
        std::string contentType;
    };

    HttpRequest(std::string url, Kind kind, size_t maxBodyBytes);

    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);

    void Finish(CURLcode result);
    void Fail(HttpError error, std::string text);
    void ReleaseHandle();
    void DecodePicture();

    std::string url_;
    Kind kind_;
    size_t maxBodyBytes_;
    HttpClient* client_ = nullptr;  // set while the transfer is in the client's multi handle
    CURL* easy_ = nullptr;
    std::optional<Upload> upload_;
    curl_slist* headers_ = nullptr;
    char curlError_[CURL_ERROR_SIZE] = {};
    bool bodyOverflow_ = false;
    std::string statusLine_;

    bool done_ = false;
    int status_ = 0;
    HttpError error_ = HttpError::None;
    std::string errorText_;
    std::string body_;
    Image image_;
};

}  // namespace platform
