#include "platform/services/HttpRequest.h"

#include <utility>

#include "platform/services/HttpClient.h"
#include "platform/services/PictureDecoder.h"

namespace platform {

HttpRequest::HttpRequest(std::string url, Kind kind, size_t maxBodyBytes)
    : url_(std::move(url)), kind_(kind), maxBodyBytes_(maxBodyBytes) {}

HttpRequest::~HttpRequest() {
    if (client_ != nullptr) client_->Remove(*this);
    ReleaseHandle();
}

void HttpRequest::Abort() {
    if (done_) return;
    if (client_ != nullptr) client_->Remove(*this);
    Fail(HttpError::Connection, "Request aborted");
}

size_t HttpRequest::OnBody(char* data, size_t size, size_t count, void* self) {
    auto& request = *static_cast<HttpRequest*>(self);
    const size_t bytes = size * count;
    if (request.body_.size() + bytes > request.maxBodyBytes_) {
        request.bodyOverflow_ = true;
        return 0;  // anything short of bytes makes curl stop the transfer
    }
    request.body_.append(data, bytes);
    return bytes;
}

size_t HttpRequest::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto& request = *static_cast<HttpRequest*>(self);
    const size_t bytes = size * count;
    std::string line(data, bytes);
    // Each response of a redirect chain starts with its own status line; the last one counts.
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() &&
               (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
            line.pop_back();
        }
        request.statusLine_ = std::move(line);
    }
    return bytes;
}

void HttpRequest::Finish(CURLcode result) {
    long code = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &code);
    status_ = static_cast<int>(code);
    if (bodyOverflow_ || result == CURLE_FILESIZE_EXCEEDED) {
        body_.clear();
        Fail(HttpError::DataProcessing,
             "Response body exceeds the limit of " + std::to_string(maxBodyBytes_) + " bytes");
    } else if (result != CURLE_OK) {
        Fail(HttpError::Connection, curlError_[0] != '\0'
                                        ? std::string(curlError_)
                                        : std::string(curl_easy_strerror(result)));
    } else if (status_ >= 400) {
        Fail(HttpError::Protocol,
             statusLine_.empty() ? "HTTP status " + std::to_string(status_) : statusLine_);
    } else {
        if (kind_ == Kind::Picture) DecodePicture();
        done_ = true;
        ReleaseHandle();
    }
}

void HttpRequest::DecodePicture() {
    std::string reason;
    if (!PictureDecoder::Decode(body_, image_, reason)) Fail(HttpError::DataProcessing, reason);
}

void HttpRequest::Fail(HttpError error, std::string text) {
    error_ = error;
    errorText_ = std::move(text);
    done_ = true;
    ReleaseHandle();
}

void HttpRequest::ReleaseHandle() {
    if (easy_ != nullptr) curl_easy_cleanup(easy_);
    easy_ = nullptr;
    curl_slist_free_all(headers_);
    headers_ = nullptr;
}

}  // namespace platform
