#include "platform/services/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <vector>

#include "platform/services/Log.h"

#ifndef LATTIX_VERSION
#define LATTIX_VERSION "0.0.0"
#endif

namespace platform {
namespace {

constexpr long kMaxRedirects = 10;
constexpr const char* kRefusedScheme = "Only http and https URLs can be requested";

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HasPrefixIgnoringCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

bool RestrictProtocols(CURL* easy) {
#if LIBCURL_VERSION_NUM >= 0x075500
    return curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
#else
    const long mask = CURLPROTO_HTTP | CURLPROTO_HTTPS;
    return curl_easy_setopt(easy, CURLOPT_PROTOCOLS, mask) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, mask) == CURLE_OK;
#endif
}

}  // namespace

HttpClient& HttpClient::Instance() {
    static HttpClient* instance = new HttpClient();  // never destroyed: requests may outlive main
    return *instance;
}

HttpClient::HttpClient() {
    InitCurlOnce();
    multi_ = curl_multi_init();
    if (multi_ == nullptr) Log::Error("HTTP client could not be created");
}

HttpClient::~HttpClient() {
    const std::vector<HttpRequest*> running(active_.begin(), active_.end());
    for (HttpRequest* request : running) {
        Remove(*request);
        request->Fail(HttpError::Connection, "HTTP client shut down");
    }
    if (multi_ != nullptr) curl_multi_cleanup(multi_);
}

bool HttpClient::IsHttpUrl(const std::string& url) {
    return HasPrefixIgnoringCase(url, "http://") || HasPrefixIgnoringCase(url, "https://");
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url) {
    return Start(url, HttpRequest::Kind::Text);
}

std::shared_ptr<HttpRequest> HttpClient::GetPicture(const std::string& url) {
    return Start(url, HttpRequest::Kind::Picture);
}

std::shared_ptr<HttpRequest> HttpClient::Post(const std::string& url, std::string body,
                                              std::string contentType) {
    return Start(url, HttpRequest::Kind::Text,
                 HttpRequest::Upload{std::move(body), "Content-Type: " + contentType});
}

std::shared_ptr<HttpRequest> HttpClient::Start(const std::string& url, HttpRequest::Kind kind,
                                               std::optional<HttpRequest::Upload> upload) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(url, kind, maxBodyBytes_));
    request->upload_ = std::move(upload);
    if (!IsHttpUrl(url)) {
        Log::Warning(std::string(kRefusedScheme) + ", refused: " + url);
        request->Fail(HttpError::Connection, kRefusedScheme);
        return request;
    }
    if (multi_ == nullptr || !Configure(*request)) {
        request->Fail(HttpError::Connection, "HTTP request could not be set up");
        return request;
    }
    const CURLMcode added = curl_multi_add_handle(multi_, request->easy_);
    if (added != CURLM_OK) {
        request->Fail(HttpError::Connection, curl_multi_strerror(added));
        return request;
    }
    request->client_ = this;
    active_.insert(request.get());
    return request;
}

bool HttpClient::Configure(HttpRequest& request) const {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) return false;
    request.easy_ = easy;
    bool ok = true;
    auto set = [&](CURLoption option, auto value) {
        ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, request.url_.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(&request));
    set(CURLOPT_ERRORBUFFER, request.curlError_);
    set(CURLOPT_WRITEFUNCTION, &HttpRequest::OnBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&request));
    set(CURLOPT_HEADERFUNCTION, &HttpRequest::OnHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&request));
    if (request.upload_) {
        request.headers_ = curl_slist_append(nullptr, request.upload_->contentType.c_str());
        ok = ok && request.headers_ != nullptr;
        set(CURLOPT_HTTPHEADER, request.headers_);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.upload_->body.size()));
        set(CURLOPT_POSTFIELDS, request.upload_->body.data());
    } else {
        set(CURLOPT_HTTPGET, 1L);
    }
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout_.count()));
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(requestTimeout_.count()));
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes_));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_USERAGENT, "Lattix/" LATTIX_VERSION);
    return ok && RestrictProtocols(easy);
}

void HttpClient::Remove(HttpRequest& request) {
    if (request.easy_ != nullptr) curl_multi_remove_handle(multi_, request.easy_);
    active_.erase(&request);
    request.client_ = nullptr;
}

void HttpClient::Poll() {
    if (active_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message dies with the handle's removal: copy what is needed first.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        HttpRequest* request = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &request);
        if (request == nullptr || !active_.contains(request)) continue;
        Remove(*request);
        request->Finish(result);
    }
}

}  // namespace platform
