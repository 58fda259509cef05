#pragma once
// What one finished transfer produced; shared read-only by every request that asked for it.
#include <any>
#include <string>

#include "platform/engine/Image.h"
#include "platform/services/HttpError.h"

namespace platform {

struct HttpReply {
    int status = 0;  // of the last response; 0 when none arrived
    HttpError error = HttpError::None;
    std::string errorText;
    std::string body;   // as received, also for error statuses; empty for a decoded picture
    Image image;        // the decoded picture of a successful picture request
    std::any prepared;  // what the request's preparation made of a successful body

    static HttpReply Failure(HttpError error, std::string text) {
        HttpReply reply;
        reply.error = error;
        reply.errorText = std::move(text);
        return reply;
    }
};

}  // namespace platform
