/*
 * Decodes UTF-8 in one pass: the lead byte gives the length and first bits, continuation bytes add
 * six bits each, and the result is checked before it is accepted. E2 82 AC starts as 2, becomes
 * 0x82, then 0x20AC.
 */
#include "platform/backend/sdl/Utf8.h"

namespace platform {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool Continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
}  // namespace

std::vector<CodePoint> DecodeUtf8(std::string_view text) {
    std::vector<CodePoint> out;
    // No sequence yields more code points than bytes, so the vector never reallocates.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 1;
        char32_t value = lead;
        if (lead >= 0xF0 && lead < 0xF5) {
            length = 4;
            value = lead & 0x07;
        } else if (lead >= 0xE0) {
            length = lead < 0xF0 ? 3 : 1;
            value = lead & 0x0F;
        } else if (lead >= 0xC2) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0x80) {
            length = 1;
        }
        // A length of 1 with a lead of 0x80 or more marks a byte that cannot start a sequence.
        bool ok = lead < 0x80 || (length > 1 && i + size_t(length) <= text.size());
        for (int k = 1; ok && k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + size_t(k)]);
            if (!Continuation(c)) ok = false;
            value = (value << 6) | (c & 0x3F);
        }
        const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
        const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
        if (!ok || overlong || surrogate || value > 0x10FFFF) {
            out.push_back({kReplacement, i});
            // Only one byte is skipped, so a cut-off E2 82 gives two replacements, at offsets 0
            // and 1.
            ++i;
            continue;
        }
        out.push_back({value, i});
        i += size_t(length);
    }
    return out;
}

}  // namespace platform
