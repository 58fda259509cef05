/*
 * Reads the location verdict out of a JSON reply, giving no result for any unexpected shape.
 */
#include "sdk/consent/EeaReply.h"

#include "platform/services/Json.h"

namespace Quillon::Sdk {

std::optional<UserLocation> EeaReply::Parse(std::string_view body) {
    const std::optional<nlohmann::json> root = platform::Json::Parse(body, kMaxBytes);
    if (!root || !root->is_object()) return std::nullopt;
    const auto member = root->find("is_request_in_eea_or_unknown");
    // get<bool> throws on other types, so a value like "true" in quotes is turned away first.
    if (member == root->end() || !member->is_boolean()) return std::nullopt;
    return member->get<bool>() ? UserLocation::InEEA : UserLocation::NotInEEA;
}

}  // namespace Quillon::Sdk
