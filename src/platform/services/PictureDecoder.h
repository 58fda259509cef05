#pragma once
// Turns PNG or JPEG bytes into straight RGBA8 pixels, rows from the top, with the system's libpng
// and libjpeg-turbo. The picture's size is read from its header and checked against a limit
// before any pixel is decoded, so no input can make it ask for more than the limit's pixels.
#include <string>
#include <string_view>

#include "platform/engine/Image.h"

namespace platform {

class PictureDecoder {
  public:
    // The largest side of a picture of our own; downloads pass their own, smaller limit.
    static constexpr int kDefaultMaxSide = 4096;
    // A progressive JPEG with more scans than this is refused (each scan re-reads the picture).
    static constexpr int kMaxJpegScans = 100;

    // On failure returns false, leaves out untouched and explains why in error.
    static bool Decode(std::string_view bytes, Image& out, std::string& error,
                       int maxSide = kDefaultMaxSide);
};

}  // namespace platform
