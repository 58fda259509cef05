// The check a downloaded picture passes before any pixel is decoded: its format and the size its
// header gives. ReadHeader is the one call into the picture code.
#include <stb/stb_image.h>

#include <climits>
#include <cstdlib>
#include <optional>

#include "FuzzInput.h"

namespace {

struct Header {
    int width = 0;
    int height = 0;
};

std::optional<Header> ReadHeader(std::string_view bytes) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    Header header;
    int channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                               static_cast<int>(bytes.size()), &header.width, &header.height,
                               &channels)) {
        return std::nullopt;
    }
    return header;
}

// The largest icon the game takes from a download.
constexpr int kMaxSide = 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<Header> header = ReadHeader(lattix_fuzz::Text(data, size));
    const bool accepted = header && header->width > 0 && header->height > 0 &&
                          header->width <= kMaxSide && header->height <= kMaxSide;
    // The pixels an accepted header may ask for, which the decoder then allocates.
    if (accepted && static_cast<int64_t>(header->width) * header->height > kMaxSide * kMaxSide) {
        std::abort();
    }
    return 0;
}
