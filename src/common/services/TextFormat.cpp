/*
 * Expands numbered placeholders in one pass from left to right, copying other text through.
 * Inserted parameters are not scanned again, so braces inside one come out unchanged.
 */
#include "common/services/TextFormat.h"

#include <cstddef>
#include <optional>

namespace Quillon::Common::TextFormat {
namespace {

constexpr size_t kMaxIndexDigits = 6;

// The index of the placeholder "{digits}" starting at `open`, and where it ends.
std::optional<size_t> PlaceholderIndex(std::string_view format, size_t open, size_t& close) {
    size_t i = open + 1;
    size_t index = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        // Six digits at most: a seventh makes i - open equal 7 and ends the parse, which keeps the
        // index far from overflow.
        if (i - open > kMaxIndexDigits) return std::nullopt;
        index = index * 10 + static_cast<size_t>(format[i] - '0');
        ++i;
    }
    if (i == open + 1 || i >= format.size() || format[i] != '}') return std::nullopt;
    close = i;
    return index;
}

}  // namespace

std::string Composite(std::string_view format, const std::vector<std::string>& parameters) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Tested before placeholders, so "{{0}}" becomes the text "{0}" and takes no parameter.
        const bool doubled = i + 1 < format.size() && format[i + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            ++i;
            continue;
        }
        size_t close = 0;
        if (c == '{') {
            const std::optional<size_t> index = PlaceholderIndex(format, i, close);
            if (index && *index < parameters.size()) {
                out += parameters[*index];
                // The loop's own ++i then steps past the closing brace.
                i = close;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace Quillon::Common::TextFormat
