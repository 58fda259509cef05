#pragma once
// Turns PNG or JPEG bytes into straight RGBA8 pixels, rows from the top.
#include <string>
#include <string_view>

#include "platform/engine/Image.h"

namespace platform {

class PictureDecoder {
  public:
    // On failure returns false, leaves out untouched and explains why in error.
    static bool Decode(std::string_view bytes, Image& out, std::string& error);
};

}  // namespace platform
