#pragma once
// How an HTTP request failed, in the classes the game reacts to.

namespace platform {

enum class HttpError {
    None,
    Connection,      // host not reached, time-out, refused scheme, aborted
    Protocol,        // the server answered with a status of 400 or more
    DataProcessing,  // the body exceeded the cap or the picture could not be decoded
};

}  // namespace platform
