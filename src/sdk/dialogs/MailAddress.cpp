/*
 * Checks a mail address against a narrow ASCII form and percent-encodes it. IsValid splits at the
 * single "@" and runs both halves through the same dot-separated test with different character
 * sets; the domain gets an extra hyphen check. Encode does not validate, so IsValid has to be
 * called first.
 */
#include "sdk/dialogs/MailAddress.h"

namespace Quillon::Sdk {
namespace {

// Plain ASCII ranges do not depend on the locale and turn away every byte of a non-ASCII
// character.
bool IsLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool IsLocalCharacter(char c) {
    return IsLetterOrDigit(c) ||
           std::string_view("!#$'*+-/=^_`{|}~").find(c) != std::string_view::npos;
}

// Dot-separated runs, none empty, each character accepted by `accepts`; the longest run allowed
// is `maxRun`.
template <class Accepts>
bool IsDotSeparated(std::string_view text, size_t maxRun, Accepts accepts) {
    // Counts the characters since the last dot. ".a" and "a..b" fail at a dot with a count of 0;
    // "a." and empty text fail at the final test.
    size_t run = 0;
    for (const char c : text) {
        if (c == '.') {
            if (run == 0) return false;
            run = 0;
        } else if (!accepts(c) || ++run > maxRun) {
            return false;
        }
    }
    return run > 0;
}

bool IsDomain(std::string_view domain) {
    if (!IsDotSeparated(domain, MailAddress::kMaxLabelLength,
                        [](char c) { return IsLetterOrDigit(c) || c == '-'; })) {
        return false;
    }
    // No label starts or ends with a hyphen.
    for (size_t i = 0; i < domain.size(); ++i) {
        if (domain[i] != '-') continue;
        const bool atStart = i == 0 || domain[i - 1] == '.';
        const bool atEnd = i + 1 == domain.size() || domain[i + 1] == '.';
        if (atStart || atEnd) return false;
    }
    return true;
}

}  // namespace

bool MailAddress::IsValid(std::string_view address) {
    if (address.size() > kMaxLength) return false;
    const size_t at = address.find('@');
    if (at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos) {
        return false;
    }
    const std::string_view local = address.substr(0, at);
    // The limit inside IsDotSeparated applies to each run, so the whole local part needs its own
    // length test.
    return local.size() <= kMaxLocalLength &&
           IsDotSeparated(local, kMaxLocalLength, IsLocalCharacter) &&
           IsDomain(address.substr(at + 1));
}

std::string MailAddress::Encode(std::string_view address) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The worst case is three characters for each byte.
    out.reserve(address.size() * 3);
    for (const char c : address) {
        if (IsLetterOrDigit(c) || c == '@' || c == '.' || c == '-' || c == '_' || c == '~') {
            out += c;
        } else {
            // The unsigned value keeps the shifted index within 0 to 15. "+" is 0x2B and comes out
            // as "%2B".
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace Quillon::Sdk
