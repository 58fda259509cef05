// The bounded JSON reader every other reader goes through, and the compact writer: whatever it
// accepts, the writer writes back as text that reads as the same document.
#include <cmath>
#include <cstdlib>

#include "FuzzInput.h"
#include "platform/services/Json.h"

namespace {

bool AllFinite(const nlohmann::json& value) {
    if (value.is_number_float()) return std::isfinite(value.get<double>());
    if (value.is_structured()) {
        for (const auto& item : value) {
            if (!AllFinite(item)) return false;
        }
    }
    return true;
}

void Numbers(const nlohmann::json& value) {
    if (value.is_structured()) {
        for (const auto& item : value) Numbers(item);
        return;
    }
    const auto small = platform::Json::ToInteger<int>(value);
    const auto large = platform::Json::ToInteger<int64_t>(value);
    // A value that fits int must read the same as int64_t. The reverse is not required: 5000000000
    // fits only the wider type.
    if (small && (!large || *large != *small)) std::abort();
    // A double such as 1e300 is beyond float, so ToFloat may give nothing for it but never an
    // infinity.
    if (const auto number = platform::Json::ToFloat(value); number && !std::isfinite(*number)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = lattix_fuzz::Text(data, size);
    const auto value = platform::Json::Parse(text);
    const auto ordered = platform::Json::ParseOrdered(text);
    // Both readers must accept or refuse the same texts; they may differ only in how they keep
    // member order.
    if (value.has_value() != ordered.has_value()) std::abort();
    if (!value) return 0;
    Numbers(*value);
    const std::string written = platform::Json::Dump(*ordered);
    const auto again = platform::Json::ParseOrdered(written, written.size());
    if (!again) std::abort();
    // JSON has no notation for infinity, so a document holding one need only be readable again,
    // not equal.
    if (AllFinite(*value) && *again != *ordered) std::abort();
    return 0;
}
