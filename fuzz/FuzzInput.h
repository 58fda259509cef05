#pragma once
// The bytes libFuzzer hands a target, as text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lattix_fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The logs of a reader that warns about every bad entry would drown the fuzzer's own output.
void QuietLogs();

}  // namespace lattix_fuzz
