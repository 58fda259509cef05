// Draws the application icon (a 2 x 2 of the game's blocks on its backdrop) into a PNG file, so
// that the install needs no binary art.
#include <cstdio>
#include <string>

#include "game/scene/art/ArtFactory.h"
#include "platform/engine/Painter.h"
#include "platform/services/AtomicFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

// Paints the backdrop at the icon's size, lays four blocks on it and writes the result as a PNG.
// The measures are whole percentages of the side, so the layout scales with it: at 256 a block is
// 92, the gap 10 and the origin (256 - 184 - 10) / 2 = 31, which centres the group.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_icon OUTPUT.png [SIZE]\n");
        return 2;
    }
    const int size = argc > 2 ? std::stoi(argv[2]) : 256;
    ArtFactory art;
    platform::Image icon = art.Background(size, size);
    const int block = size * 36 / 100;
    const int gap = size * 4 / 100;
    const int origin = (size - 2 * block - gap) / 2;
    const int ids[4] = {0, 1, 2, 3};
    platform::Painter painter(icon);
    for (int i = 0; i < 4; ++i) {
        const platform::Image b = art.TemplateBlock(ids[i], block);
        // The remainder gives the column and the quotient the row: at 256, block 1 lands at (133,
        // 31) and block 2 at (31, 133).
        const int x = origin + (i % 2) * (block + gap);
        const int y = origin + (i / 2) * (block + gap);
        painter.Blit(b, x, y);
    }
    int length = 0;
    unsigned char* png = stbi_write_png_to_mem(icon.rgba.data(), icon.width * 4, icon.width, icon.height, 4, &length);
    if (!png) return 1;
    std::string error;
    const bool ok = platform::AtomicFile::Write(argv[1], std::string_view(reinterpret_cast<char*>(png), length), &error);
    STBIW_FREE(png);
    if (!ok) std::fprintf(stderr, "make_icon: %s\n", error.c_str());
    return ok ? 0 : 1;
}
