#include "platform/services/PictureDecoder.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstring>

namespace platform {
namespace {

bool StartsWith(std::string_view bytes, std::string_view magic) {
    return bytes.size() >= magic.size() &&
           std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// Only the two formats we ship and download; the decoder's other formats stay unreachable.
bool IsPngOrJpeg(std::string_view bytes) {
    static constexpr char kPng[] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    static constexpr char kJpeg[] = {'\xff', '\xd8', '\xff'};
    return StartsWith(bytes, {kPng, sizeof kPng}) || StartsWith(bytes, {kJpeg, sizeof kJpeg});
}

}  // namespace

bool PictureDecoder::Decode(std::string_view bytes, Image& out, std::string& error) {
    if (!IsPngOrJpeg(bytes)) {
        error = "unsupported picture format (PNG or JPEG expected)";
        return false;
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "picture too large";
        return false;
    }
    // Another module may have switched the global flag; this thread wants rows from the top.
    stbi_set_flip_vertically_on_load_thread(0);
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                              static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        const char* reason = stbi_failure_reason();
        error = std::string("picture could not be decoded: ") + (reason ? reason : "unknown");
        return false;
    }
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    out = std::move(image);
    return true;
}

}  // namespace platform
