#pragma once
// The EEA-status endpoint's reply: a JSON object whose member "is_request_in_eea_or_unknown" is a
// boolean, true when the request comes from the EEA or from an unknown place.
#include <cstddef>
#include <optional>
#include <string_view>

#include "sdk/consent/UserLocation.h"

namespace Quillon::Sdk {

class EeaReply {
  public:
    // The reply is one small object; anything longer is not an answer.
    static constexpr size_t kMaxBytes = 16 * 1024;

    // InEEA or NotInEEA; nothing when the body is not of that form (or beyond the JSON
    // reader's bounds).
    static std::optional<UserLocation> Parse(std::string_view body);
};

}  // namespace Quillon::Sdk
