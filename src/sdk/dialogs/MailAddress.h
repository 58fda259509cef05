#pragma once
// The support address as the support mail accepts it, and its form inside a mailto: address.
// The address comes with the downloaded configuration, so it is checked before it goes into the
// mailto: (where "?", "&" or "%" would add recipients, headers or an attachment to the mail).
#include <cstddef>
#include <string>
#include <string_view>

namespace Quillon::Sdk {

class MailAddress {
  public:
    static constexpr size_t kMaxLength = 254;
    static constexpr size_t kMaxLocalLength = 64;
    static constexpr size_t kMaxLabelLength = 63;

    // local@domain in ASCII: the local part letters, digits and !#$'*+-/=^_`{|}~ in dot-separated
    // runs, the domain letters, digits and hyphens in dot-separated labels. No "?", "&", "%",
    // spaces, line breaks, quotes or brackets anywhere.
    static bool IsValid(std::string_view address);
    // A valid address percent-encoded for the path of a mailto: address ("@" stays).
    static std::string Encode(std::string_view address);
};

}  // namespace Quillon::Sdk
