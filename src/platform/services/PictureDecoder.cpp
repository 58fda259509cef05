/*
 * Recognises a picture by its first bytes, not by a name or declared type, and passes it to the
 * PNG or the JPEG path. Both paths read the header, let Fits check the size, and only then
 * allocate the pixel buffer and decode into it. The PNG path checks return values, while the JPEG
 * path leaves libjpeg through a long jump and cleans up in one place. Decode works on a local
 * image and moves it to the caller only on success.
 */
#include "platform/services/PictureDecoder.h"

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <png.h>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

bool StartsWith(std::string_view bytes, std::string_view magic) {
    // The size test comes first so that the comparison cannot read past the end of a short input.
    return bytes.size() >= magic.size() &&
           std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

bool IsPng(std::string_view bytes) {
    // An array without a terminating zero, so sizeof is exactly the eight signature bytes.
    static constexpr char kPng[] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    return StartsWith(bytes, {kPng, sizeof kPng});
}

bool IsJpeg(std::string_view bytes) {
    static constexpr char kJpeg[] = {'\xff', '\xd8', '\xff'};
    return StartsWith(bytes, {kJpeg, sizeof kJpeg});
}

// Bounds each side on its own; with a limit of 4096 the RGBA buffer is at most 4096 x 4096 x 4
// bytes, 64 MiB.
bool Fits(unsigned width, unsigned height, int maxSide, std::string& error) {
    if (width == 0 || height == 0) {
        error = "picture has no pixels";
        return false;
    }
    const auto limit = static_cast<unsigned>(maxSide);
    if (width > limit || height > limit) {
        error = "picture of " + std::to_string(width) + " x " + std::to_string(height) +
                " is larger than the limit of " + std::to_string(maxSide) + " x " +
                std::to_string(maxSide);
        return false;
    }
    return true;
}

bool DecodePng(std::string_view bytes, int maxSide, Image& out, std::string& error) {
    png_image png{};
    // libpng checks the version before it does anything else, so it must be set before the first
    // call.
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
        error = std::string("picture could not be decoded: ") + png.message;
        return false;
    }
    if (!Fits(png.width, png.height, maxSide, error)) {
        png_image_free(&png);
        return false;
    }
    // Must come before PNG_IMAGE_SIZE, which works out the buffer size from the format, and before
    // the final read, which converts to it.
    png.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(png.width);
    out.height = static_cast<int>(png.height);
    out.rgba.assign(PNG_IMAGE_SIZE(png), 0);
    // A row stride of 0 means tightly packed rows from the top. On success this call also releases
    // libpng's own state, so only the failure path frees it.
    if (png_image_finish_read(&png, nullptr, out.rgba.data(), 0, nullptr) == 0) {
        error = std::string("picture could not be decoded: ") + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// the decoding function, which then cleans up. Nothing with a destructor lives in the frames
// the jump leaves.
struct JpegErrors {
    // Must stay the first member: the callbacks get a pointer to the manager and cast it back to
    // the whole JpegErrors.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void OnJpegMessage(j_common_ptr) {}  // warnings are not printed

void OnJpegProgress(j_common_ptr info) {
    if (!info->is_decompressor) return;
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    // Stops in the middle of decoding: scan 101 jumps out just as a fatal error does, with its own
    // message.
    if (decompress->input_scan_number > PictureDecoder::kMaxJpegScans) {
        auto* errors = reinterpret_cast<JpegErrors*>(info->err);
        std::snprintf(errors->message, sizeof errors->message, "more than %d scans",
                      PictureDecoder::kMaxJpegScans);
        std::longjmp(errors->jump, 1);
    }
}

// Fills out, or returns false with the reason in errors.message (or, for a picture that is too
// large, in error).
bool DecodeJpegInto(std::string_view bytes, int maxSide, Image& out, std::string& error,
                    JpegErrors& errors, jpeg_decompress_struct& info, jpeg_progress_mgr& progress) {
    // Set before the first libjpeg call, since any of them may jump here. The image and the
    // libjpeg structures belong to the callers, so they are still valid after the jump.
    if (setjmp(errors.jump) != 0) return false;
    jpeg_create_decompress(&info);  // clears every field but the error manager
    info.progress = &progress;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!Fits(info.image_width, info.image_height, maxSide, error)) {
        // An empty message tells DecodeJpeg to keep the reason that Fits has put in error.
        errors.message[0] = '\0';
        return false;
    }
    // Set between reading the header, which fills in the defaults, and starting, which fixes the
    // output format. The fourth byte of each pixel is filled as opaque.
    info.out_color_space = JCS_EXT_RGBA;
    // Coefficient buffers of a progressive picture: no more than the largest allowed one needs.
    info.mem->max_memory_to_use = static_cast<long>(maxSide) * maxSide * 16 + (4L << 20);
    jpeg_start_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    while (info.output_scanline < info.output_height) {
        // The library advances output_scanline with each row read. At width 100, row 2 starts at
        // byte 2 x 100 x 4 = 800.
        JSAMPROW row = &out.rgba[static_cast<size_t>(info.output_scanline) * out.width * 4];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

bool DecodeJpeg(std::string_view bytes, int maxSide, Image& out, std::string& error) {
    JpegErrors errors{};
    jpeg_decompress_struct info{};
    // The error manager is connected before the structure is created, because creation can already
    // report an error.
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    errors.manager.output_message = OnJpegMessage;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = OnJpegProgress;
    const bool ok = DecodeJpegInto(bytes, maxSide, out, error, errors, info, progress);
    // Runs after success, a refused size and a jump alike; it is the one place that frees
    // libjpeg's memory.
    jpeg_destroy_decompress(&info);
    if (!ok && errors.message[0] != '\0') {
        error = std::string("picture could not be decoded: ") + errors.message;
    }
    return ok;
}

}  // namespace

bool PictureDecoder::Decode(std::string_view bytes, Image& out, std::string& error, int maxSide) {
    Image image;
    bool ok = false;
    if (IsPng(bytes)) {
        ok = DecodePng(bytes, maxSide, image, error);
    } else if (IsJpeg(bytes)) {
        ok = DecodeJpeg(bytes, maxSide, image, error);
    } else {
        error = "unsupported picture format (PNG or JPEG expected)";
    }
    if (ok) out = std::move(image);
    return ok;
}

}  // namespace platform
