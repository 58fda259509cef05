/*
 * Moves a request from waiting to done: Finish stores the shared reply and clears the client link,
 * so a finished request leaves no transfer on destruction.
 */
#include "platform/services/HttpRequest.h"

#include <utility>

#include "platform/services/HttpClient.h"

namespace platform {

HttpRequest::~HttpRequest() {
    if (client_ != nullptr) client_->Leave(*this);
}

void HttpRequest::Abort() {
    if (IsDone()) return;
    if (client_ != nullptr) client_->Leave(*this);
    Fail(HttpError::Connection, "Request aborted");
}

const HttpReply& HttpRequest::reply() const {
    // Lets the accessors read an unfinished request as status 0 without an error.
    static const HttpReply kWaiting;
    return reply_ ? *reply_ : kWaiting;
}

void HttpRequest::Finish(std::shared_ptr<const HttpReply> reply) {
    client_ = nullptr;
    transfer_ = 0;
    reply_ = std::move(reply);
}

void HttpRequest::Fail(HttpError error, std::string text) {
    Finish(std::make_shared<const HttpReply>(HttpReply::Failure(error, std::move(text))));
}

}  // namespace platform
