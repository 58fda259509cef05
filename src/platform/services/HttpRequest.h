#pragma once
// One GET or POST as its caller sees it: waiting, then finished with the reply of its transfer. Made by
// HttpClient; the caller keeps the shared pointer and a routine awaits it (`co_await *request`,
// platform/engine/HttpAwait.h). Requests for the same address share one transfer and its reply.
// Dropping the last reference leaves the transfer, which stops once nobody waits for it. Main
// thread only; nothing here blocks.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Image.h"
#include "platform/services/HttpError.h"
#include "platform/services/HttpReply.h"

namespace platform {

class HttpClient;

class HttpRequest {
  public:
    enum class Kind { Text, Picture };

    // Work on a successful text body (status below 400) done on the transfer thread, so that a
    // large reply is parsed there and not on the main thread. It may use the body and nothing
    // else; an exception it throws makes the request a data error.
    struct Preparation {
        std::string name;  // requests for one address share a transfer only with the same name
        std::function<std::any(std::string_view body)> prepare;
    };

    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    const std::string& url() const { return url_; }
    Kind kind() const { return kind_; }
    bool IsDone() const { return reply_ != nullptr; }
    // HTTP status of the last response; 0 when none arrived.
    int status() const { return reply().status; }
    HttpError error() const { return reply().error; }
    const std::string& errorText() const { return reply().errorText; }
    // The body as received, also for error statuses; a picture request keeps only the picture.
    const std::string& text() const { return reply().body; }
    // The decoded picture of a successful picture request; empty otherwise.
    const Image& image() const { return reply().image; }
    // What the preparation made of the body; null without one, or when T is not its type.
    template <class T>
    const T* prepared() const {
        return std::any_cast<T>(&reply().prepared);
    }

    // Stops waiting; the request then reads as a finished connection error.
    void Abort();

  private:
    friend class HttpClient;

    HttpRequest(std::string url, Kind kind) : url_(std::move(url)), kind_(kind) {}

    const HttpReply& reply() const;
    void Finish(std::shared_ptr<const HttpReply> reply);
    void Fail(HttpError error, std::string text);

    std::string url_;
    Kind kind_;
    HttpClient* client_ = nullptr;  // set while waiting for a transfer of that client
    uint64_t transfer_ = 0;
    std::shared_ptr<const HttpReply> reply_;
};

}  // namespace platform
