#pragma once
// Writes an Image as a PNG file, replacing the file atomically.
#include <filesystem>
#include <string>

#include "platform/engine/Image.h"

namespace platform {

class PngWriter {
  public:
    // False (and `error` says why) when the image is empty or the file cannot be written.
    static bool Write(const Image& image, const std::filesystem::path& path,
                      std::string* error = nullptr);
};

}  // namespace platform
