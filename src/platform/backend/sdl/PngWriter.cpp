/*
 * Encodes the picture into memory with stb_image_write and only then hands the bytes to
 * AtomicFile, so a picture that cannot be encoded never touches the target file.
 */
#include "platform/backend/sdl/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/services/AtomicFile.h"

namespace platform {
namespace {

// Adds to the string instead of replacing it, since the encoder may deliver its output in pieces.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
}

}  // namespace

bool PngWriter::Write(const Image& image, const std::filesystem::path& path, std::string* error) {
    // The encoder relies on the sizes it is given: a 2 x 3 picture needs 24 bytes, and with fewer
    // it would read past the end.
    if (image.Empty() || image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        if (error) *error = "the picture is empty";
        return false;
    }
    std::string png;
    if (!stbi_write_png_to_func(&Append, &png, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        if (error) *error = "the picture cannot be encoded";
        return false;
    }
    return AtomicFile::Write(path, png, error);
}

}  // namespace platform
