/*
 * Keeps the main thread's account of HTTP transfers and who waits for them. Start either fails a
 * request on the spot, joins it to a running transfer with the same key, or enters a new transfer
 * in both tables and submits a job. Poll, Leave and FailAll take transfers out again, and each
 * must keep transfers_ and transferByKey_ in step. A null thread_ marks a client that has been
 * shut down.
 */
#include "platform/services/HttpClient.h"

#include <algorithm>
#include <cctype>

#include "platform/services/Log.h"

namespace platform {
namespace {

constexpr const char* kRefusedScheme = "Only http and https URLs can be requested";
constexpr const char* kTooManyPending = "Too many HTTP requests are waiting";
constexpr const char* kShutDown = "HTTP client shut down";

bool HasPrefixIgnoringCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

// The key under which requests share a transfer; empty for one that has a transfer of its own.
std::string KeyOf(const std::string& url, HttpRequest::Kind kind,
                  const HttpRequest::Preparation& preparation) {
    // Picture and text keys begin differently, so one address requested as both gets two
    // transfers.
    if (kind == HttpRequest::Kind::Picture) return "picture " + url;
    // The preparation counts by its name alone: a request that joins gets the result of the first
    // one's preparation, so different preparations need different names.
    if (preparation.prepare) return "text " + preparation.name + " " + url;
    return "";
}

}  // namespace

HttpClient& HttpClient::Instance() {
    static HttpClient* instance = new HttpClient();  // never destroyed: requests may outlive main
    return *instance;
}

HttpClient::HttpClient() : thread_(std::make_unique<HttpTransferThread>()) {}

HttpClient::~HttpClient() {
    FailAll(kShutDown);
}

bool HttpClient::IsHttpUrl(const std::string& url) {
    return HasPrefixIgnoringCase(url, "http://") || HasPrefixIgnoringCase(url, "https://");
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url) {
    return Start(url, HttpRequest::Kind::Text, {});
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url,
                                             HttpRequest::Preparation preparation) {
    return Start(url, HttpRequest::Kind::Text, std::move(preparation));
}

std::shared_ptr<HttpRequest> HttpClient::GetPicture(const std::string& url) {
    return Start(url, HttpRequest::Kind::Picture, {});
}

std::shared_ptr<HttpRequest> HttpClient::Post(const std::string& url, std::string body,
                                              std::string contentType) {
    // The empty preparation gives an empty key, so two equal posts are both sent.
    return Start(url, HttpRequest::Kind::Text, {},
                 HttpUpload{std::move(body), std::move(contentType)});
}

std::shared_ptr<HttpRequest> HttpClient::Start(const std::string& url, HttpRequest::Kind kind,
                                               HttpRequest::Preparation preparation,
                                               std::optional<HttpUpload> upload) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(url, kind));
    if (!IsHttpUrl(url)) {
        Log::Warning(std::string(kRefusedScheme) + ", refused: " + url);
        request->Fail(HttpError::Connection, kRefusedScheme);
        return request;
    }
    if (!thread_) {
        request->Fail(HttpError::Connection, kShutDown);
        return request;
    }
    const std::string key = KeyOf(url, kind, preparation);
    // Joining comes before the limit, so a request for a transfer already under way is accepted
    // even when the table is full.
    if (!key.empty() && Join(*request, key)) return request;
    if (transfers_.size() >= kMaxTransfersPending) {
        Log::Warning(std::string(kTooManyPending) + ", refused: " + url);
        request->Fail(HttpError::Connection, kTooManyPending);
        return request;
    }
    const uint64_t id = nextTransfer_++;
    // The table holds plain pointers and does not keep requests alive; a request must go through
    // Leave before it is destroyed while waiting.
    transfers_.emplace(id, Transfer{key, {&*request}});
    if (!key.empty()) transferByKey_.emplace(key, id);
    request->client_ = this;
    request->transfer_ = id;
    HttpJob job;
    job.id = id;
    job.url = url;
    job.kind = kind;
    job.connectTimeout = connectTimeout_;
    job.requestTimeout = requestTimeout_;
    job.maxBodyBytes = maxBodyBytes_;
    job.maxPictureSide = kMaxPictureSide;
    // Moved only now because KeyOf needed it above.
    job.preparation = std::move(preparation);
    job.upload = std::move(upload);
    thread_->Submit(std::move(job));
    return request;
}

bool HttpClient::Join(HttpRequest& request, const std::string& key) {
    const auto found = transferByKey_.find(key);
    if (found == transferByKey_.end()) return false;
    transfers_.at(found->second).askers.push_back(&request);
    request.client_ = this;
    request.transfer_ = found->second;
    return true;
}

void HttpClient::Leave(HttpRequest& request) {
    const uint64_t id = request.transfer_;
    request.client_ = nullptr;
    // Ids start at 1, so 0 stands for no transfer.
    request.transfer_ = 0;
    const auto found = transfers_.find(id);
    if (found == transfers_.end()) return;
    std::erase(found->second.askers, &request);
    // Others still wait for the same transfer, so it goes on; with two askers, only the second
    // Leave cancels it.
    if (!found->second.askers.empty()) return;
    if (!found->second.key.empty()) transferByKey_.erase(found->second.key);
    transfers_.erase(found);
    if (thread_) thread_->Cancel(id);
}

void HttpClient::Poll() {
    if (!thread_) return;
    for (HttpFinished& finished : thread_->TakeFinished()) {
        const auto found = transfers_.find(finished.id);
        if (found == transfers_.end()) continue;  // nobody waits for it any more
        // Taken out of both tables before any request is finished, so that a request started
        // meanwhile for the same key begins a new transfer and does not join one that is over.
        const Transfer transfer = std::move(found->second);
        transfers_.erase(found);
        if (!transfer.key.empty()) transferByKey_.erase(transfer.key);
        for (HttpRequest* request : transfer.askers) request->Finish(finished.reply);
    }
}

void HttpClient::FailAll(const std::string& reason) {
    // The tables are emptied before the first Fail, so whatever a failing request sets off finds
    // no old transfers. The clear() calls also settle the unspecified state a move leaves behind.
    const auto transfers = std::move(transfers_);
    transfers_.clear();
    transferByKey_.clear();
    for (const auto& [id, transfer] : transfers) {
        for (HttpRequest* request : transfer.askers) request->Fail(HttpError::Connection, reason);
    }
}

bool HttpClient::Shutdown(std::chrono::milliseconds grace) {
    // Requests fail first, without waiting for the thread; the grace period only concerns how the
    // thread ends.
    FailAll(kShutDown);
    if (!thread_) return true;
    const bool ended = thread_->Stop(grace);
    // Dropped whether or not it ended in time. From here Start refuses, Poll does nothing and a
    // second Shutdown returns true.
    thread_.reset();
    return ended;
}

}  // namespace platform
