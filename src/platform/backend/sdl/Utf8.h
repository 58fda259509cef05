#pragma once
// UTF-8 text as code points with the byte offset each one starts at.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct CodePoint {
    char32_t value = 0;
    size_t offset = 0;  // byte offset in the source text
};

// Malformed bytes read as U+FFFD, one per byte, so every byte belongs to some code point.
std::vector<CodePoint> DecodeUtf8(std::string_view text);

}  // namespace platform
