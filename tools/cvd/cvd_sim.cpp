// Colour-vision simulation for checking the game's looks: applies the simulation matrices of
// Machado, Oliveira and Fernandes (2009, severity 1) for protanopia, deuteranopia and tritanopia in
// linear RGB.
//
//   cvd_sim IN.png OUT_PREFIX     writes OUT_PREFIX-protanopia.png, -deuteranopia.png,
//   -tritanopia.png cvd_sim --palette BACKGROUND HEX...
//                                 for each colour: its contrast ratio with BACKGROUND (WCAG 2), and
//                                 per vision the smallest CIE76 distance to another colour of the
//                                 list
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Mat = std::array<std::array<double, 3>, 3>;
using Rgb = std::array<double, 3>;

// Two modes share Simulate, which takes a colour from sRGB to linear light, through a vision's
// matrix and back. One mode parses a list of colours and prints a table of contrasts and smallest
// distances; the other reads a PNG and writes a recoloured copy for each simulated vision. The
// same triple type holds sRGB, linear and Lab values, so which of them a value is depends on the
// function that made it. Functions that take colours expect sRGB in 0..1 and do the linear step
// themselves.
struct Vision {
    const char* name;
    Mat m;
};

// The identity must stay first: the table prints it as the baseline column, while Pictures starts
// at index 1 to pass over it. The rows of each matrix add up to about 1, so greys stay grey. The
// names serve as column headings and as file name endings.
const std::array<Vision, 4> kVisions{{
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
}};

// The sRGB curve is a straight line near black and a power above it; 0.5 becomes about 0.214.
double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// The matrices have negative entries, so a result can leave 0..1: pure blue under protanopia gives
// a red of about -0.205. The clamp brings it back to 0 and so keeps the later conversion to bytes
// in range.
double ToSrgb(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// sRGB in 0..1 to the simulated sRGB.
Rgb Simulate(const Mat& m, const Rgb& srgb) {
    const Rgb lin{ToLinear(srgb[0]), ToLinear(srgb[1]), ToLinear(srgb[2])};
    Rgb out{};
    for (int i = 0; i < 3; ++i)
        out[i] = ToSrgb(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2]);
    return out;
}

// The weights add up to 1, so white has luminance 1 and black 0.
double Luminance(const Rgb& srgb) {
    return 0.2126 * ToLinear(srgb[0]) + 0.7152 * ToLinear(srgb[1]) + 0.0722 * ToLinear(srgb[2]);
}

// The lighter colour goes on top, so the order of the arguments doesn't matter. Black and white
// give 1.05 / 0.05 = 21, the largest ratio.
double Contrast(const Rgb& a, const Rgb& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Goes through XYZ, with x and z divided by those of the white point, so white comes out near
// (100, 0, 0). Below the threshold f is a straight line, as the cube root grows too steep near
// zero.
Rgb Lab(const Rgb& srgb) {
    const Rgb l{ToLinear(srgb[0]), ToLinear(srgb[1]), ToLinear(srgb[2])};
    const double x = (0.4124 * l[0] + 0.3576 * l[1] + 0.1805 * l[2]) / 0.95047;
    const double y = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    const double z = (0.0193 * l[0] + 0.1192 * l[1] + 0.9505 * l[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(const Rgb& a, const Rgb& b) {
    const Rgb la = Lab(a), lb = Lab(b);
    return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                     (la[2] - lb[2]) * (la[2] - lb[2]));
}

// The digits are checked before strtoul, which by itself would also take signs, spaces and a 0x
// prefix. "#3D8BFF" gives 61, 139 and 255, each divided by 255. On failure out keeps its old
// value.
bool ParseHex(std::string s, Rgb& out) {
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    const unsigned long v = std::strtoul(s.c_str(), nullptr, 16);
    out = {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
    return true;
}

int Palette(int argc, char** argv) {
    std::vector<std::string> names;
    std::vector<Rgb> colours;
    Rgb background{};
    if (argc < 4 || !ParseHex(argv[2], background)) {
        std::fprintf(stderr, "cvd_sim --palette BACKGROUND HEX...\n");
        return 2;
    }
    // All colours are parsed before anything is printed, so a bad one ends the run without half a
    // table.
    for (int i = 3; i < argc; ++i) {
        Rgb c{};
        if (!ParseHex(argv[i], c)) {
            std::fprintf(stderr, "cvd_sim: not a colour: %s\n", argv[i]);
            return 2;
        }
        names.emplace_back(argv[i]);
        colours.push_back(c);
    }
    std::printf("%-8s %9s", "colour", "contrast");
    for (const Vision& v : kVisions) std::printf(" %13s", v.name);
    std::printf("\n");
    for (size_t i = 0; i < colours.size(); ++i) {
        std::printf("%-8s %8.2f:1", names[i].c_str(), Contrast(colours[i], background));
        for (const Vision& v : kVisions) {
            double nearest = 1e9;
            for (size_t j = 0; j < colours.size(); ++j) {
                // Only the colour's own position is skipped, so a colour listed twice shows a
                // distance of 0.0.
                if (j != i)
                    nearest = std::min(
                        nearest, DeltaE(Simulate(v.m, colours[i]), Simulate(v.m, colours[j])));
            }
            std::printf(" %13.1f", nearest);
        }
        std::printf("\n");
    }
    return 0;
}

int Pictures(const char* in, const std::string& prefix) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, in)) {
        std::fprintf(stderr, "cvd_sim: cannot read %s: %s\n", in, image.message);
        return 1;
    }
    // The format is set between the two read calls: PNG_IMAGE_SIZE depends on it, and libpng
    // converts whatever the file holds to four bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "cvd_sim: cannot decode %s: %s\n", in, image.message);
        return 1;
    }
    for (size_t v = 1; v < kVisions.size(); ++v) {
        // Each vision starts from the untouched pixels, not from the previous result. The copy
        // also brings the alpha along, which the loop leaves alone.
        std::vector<png_byte> out = pixels;
        for (size_t p = 0; p + 3 < out.size(); p += 4) {
            const Rgb s =
                Simulate(kVisions[v].m, {out[p] / 255.0, out[p + 1] / 255.0, out[p + 2] / 255.0});
            for (int c = 0; c < 3; ++c)
                out[p + static_cast<size_t>(c)] =
                    static_cast<png_byte>(std::lround(s[static_cast<size_t>(c)] * 255));
        }
        const std::string file = prefix + "-" + kVisions[v].name + ".png";
        // The copy carries the size and format over to the write; opaque is libpng's own state and
        // must start as null.
        png_image write = image;
        write.opaque = nullptr;
        if (!png_image_write_to_file(&write, file.c_str(), 0, out.data(), 0, nullptr)) {
            std::fprintf(stderr, "cvd_sim: cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("%s\n", file.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Tested before the argument count, because "--palette BACKGROUND" has as many arguments as
    // the picture mode and would be taken for a file name.
    if (argc >= 2 && std::string(argv[1]) == "--palette") return Palette(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "cvd_sim IN.png OUT_PREFIX | cvd_sim --palette BACKGROUND HEX...\n");
        return 2;
    }
    return Pictures(argv[1], argv[2]);
}
