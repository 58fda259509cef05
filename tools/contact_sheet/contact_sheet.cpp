// Lays screenshots out as one contact sheet: each shrunk to a column's width (averaging the
// pixels it covers), left to right and top to bottom on a dark ground, in the order given.
//   contact_sheet OUTPUT.png COLUMNS WIDTH INPUT.png...
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/Image.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/PictureDecoder.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

// Each input is decoded and shrunk to the column width at once, so only the small tiles are held
// until all of them are read. The tallest tile then sets the height of every row, the tile count
// sets the size of the sheet, and the tiles are copied in and written as a PNG. An input that
// can't be decoded is reported and left out, and the later ones move up into its place.
constexpr int kGap = 12;

// Each output pixel averages the block of source pixels it covers. Going from 250 to 100 wide,
// pixel 0 takes columns 0 and 1, and pixel 1 takes columns 2 to 4. When the picture is enlarged a
// block could come out empty, so it is kept at least one pixel wide and high, which also keeps the
// divisor n above zero.
platform::Image Shrunk(const platform::Image& in, int width) {
    const int height = std::max(1, in.height * width / std::max(1, in.width));
    platform::Image out(width, height);
    for (int y = 0; y < height; ++y) {
        const int y0 = y * in.height / height, y1 = std::max(y0 + 1, (y + 1) * in.height / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * in.width / width, x1 = std::max(x0 + 1, (x + 1) * in.width / width);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const size_t i = (static_cast<size_t>(sy) * in.width + sx) * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += in.rgba[i + c];
                }
            }
            const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            const size_t o = (static_cast<size_t>(y) * width + x) * 4;
            for (int c = 0; c < 4; ++c) out.rgba[o + c] = static_cast<uint8_t>(sum[c] / n);
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: contact_sheet OUTPUT.png COLUMNS WIDTH INPUT.png...\n");
        return 2;
    }
    // Text that is no number reads as 0, which gives one column here and a width of 16 below.
    const int columns = std::max(1, std::atoi(argv[2]));
    const int width = std::clamp(std::atoi(argv[3]), 16, 2048);
    std::vector<platform::Image> tiles;
    for (int i = 4; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), {});
        platform::Image picture;
        std::string error;
        if (!platform::PictureDecoder::Decode(bytes, picture, error)) {
            std::fprintf(stderr, "contact_sheet: %s: %s\n", argv[i], error.c_str());
            continue;
        }
        tiles.push_back(Shrunk(picture, width));
    }
    if (tiles.empty()) return 1;
    int tallest = 0;
    for (const auto& tile : tiles) tallest = std::max(tallest, tile.height);
    // Rounded up, so a part-filled last row counts: 7 tiles in 3 columns need (7 + 2) / 3 = 3
    // rows.
    const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
    // With fewer tiles than columns the sheet is only as wide as the tiles.
    const int used = std::min(columns, static_cast<int>(tiles.size()));
    // One gap comes first and one follows each tile: two tiles of 100 need 12 + 2 * 112 = 236.
    platform::Image sheet(kGap + used * (width + kGap), kGap + rows * (tallest + kGap));
    for (size_t i = 0; i < sheet.rgba.size(); i += 4) {
        sheet.rgba[i] = 24, sheet.rgba[i + 1] = 24, sheet.rgba[i + 2] = 32, sheet.rgba[i + 3] = 255;
    }
    for (size_t t = 0; t < tiles.size(); ++t) {
        const int left = kGap + static_cast<int>(t % columns) * (width + kGap);
        const int top = kGap + static_cast<int>(t / columns) * (tallest + kGap);
        for (int y = 0; y < tiles[t].height; ++y) {
            // Pixels are copied with their alpha, not blended. A tile lower than the tallest
            // leaves the ground showing beneath it.
            std::copy_n(&tiles[t].rgba[static_cast<size_t>(y) * width * 4], width * 4,
                        &sheet.rgba[(static_cast<size_t>(top + y) * sheet.width + left) * 4]);
        }
    }
    int length = 0;
    unsigned char* png = stbi_write_png_to_mem(sheet.rgba.data(), sheet.width * 4, sheet.width,
                                               sheet.height, 4, &length);
    if (!png) return 1;
    std::string error;
    const bool ok = platform::AtomicFile::Write(
        argv[1], std::string_view(reinterpret_cast<char*>(png), length), &error);
    // The encoder allocated this buffer, so it is released only after the write has used it,
    // whether or not that succeeded.
    STBIW_FREE(png);
    if (!ok) std::fprintf(stderr, "contact_sheet: %s\n", error.c_str());
    return ok ? 0 : 1;
}
