#pragma once
// Lets a routine wait for an HTTP request: `co_await *request;` resumes the routine in the first
// frame that finds the request finished (finished replies are handed over as each frame starts).
// The routine keeps the request alive while it waits.
#include "platform/engine/Routine.h"
#include "platform/services/HttpRequest.h"

namespace platform {

inline WaitUntil operator co_await(const HttpRequest& request) {
    const HttpRequest* pending = &request;
    return WaitUntil([pending] { return pending->IsDone(); });
}

}  // namespace platform
