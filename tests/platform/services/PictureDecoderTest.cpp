/*
 * Feeds PictureDecoder::Decode with generated PNG and JPEG bytes on both sides of its limits.
 * Refused pictures must leave the output image alone and give a reason, while those at or under
 * the limit must come out with the right size and pixels. JpegWithScans builds the one input that
 * needs real work, a small JPEG with a chosen number of scans, used both over and under the scan
 * limit.
 */
#include "platform/services/PictureDecoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <cstddef>
#include <cstdio>

#include <string>
#include <vector>

#include "fixtures/HostilePayloads.h"
#include "platform/services/HttpClient.h"

namespace {

using platform::HttpClient;
using platform::Image;
using platform::PictureDecoder;
using ::testing::HasSubstr;

// An 8 x 8 progressive JPEG made by libjpeg, with its first scan repeated until the picture has
// `scans` scans. libjpeg decodes repeated scans (with a warning), so only a scan limit stops it.
std::string JpegWithScans(int scans) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The standard handler ends the process on a fatal libjpeg error, so the calls below return no
    // failure to check.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer and updates `buffer` and `size`; they are final only after
    // jpeg_finish_compress, and the caller frees the memory.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 8;
    info.image_height = 8;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Builds on the component setup made by jpeg_set_defaults, so it has to follow it.
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // One row of 8 grey pixels, each channel 90, is written for every line.
    std::vector<unsigned char> row(8 * 3, 90);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // Copied with its explicit size, as the data contains zero bytes, and before the buffer is
    // freed.
    std::string jpeg(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);

    // The first scan: its SOS marker up to the next marker that is neither stuffing nor a restart.
    const size_t start = jpeg.find("\xFF\xDA");
    // Starts behind the two bytes of the SOS marker, which would otherwise end the search at once.
    size_t end = start + 2;
    while (end + 1 < jpeg.size()) {
        const auto next = static_cast<unsigned char>(jpeg[end + 1]);
        // Inside a scan FF 00 stands for a data byte FF, and FF D0 to FF D7 are restart markers;
        // neither ends the scan.
        if (static_cast<unsigned char>(jpeg[end]) == 0xFF && next != 0 &&
            (next < 0xD0 || next > 0xD7)) {
            break;
        }
        ++end;
    }
    const std::string scan = jpeg.substr(start, end - start);
    const int present = 10;  // jpeg_simple_progression writes ten scans for colour
    std::string extra;
    // For 120 scans this appends 110 copies; for 10 or fewer it adds none and the picture keeps
    // its ten.
    for (int i = present; i < scans; ++i) extra += scan;
    jpeg.insert(jpeg.size() - 2, extra);  // before the end-of-image marker
    return jpeg;
}

struct RefusedCase {
    const char* name;
    // A plain function pointer, so the cases can only use lambdas without captures; the bytes are
    // built when the test runs, not when it is registered.
    std::string (*bytes)();
    const char* reason;
};

class RefusedPictureTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedPictureTest, IsRefusedBeforeItsPixelsAreDecoded) {
    // Starts at 2 x 2, a size none of the cases has, so a decoder that resized the image before
    // refusing would be noticed.
    Image out(2, 2);
    std::string error;
    EXPECT_FALSE(
        PictureDecoder::Decode(GetParam().bytes(), out, error, HttpClient::kMaxPictureSide));
    EXPECT_THAT(error, HasSubstr(GetParam().reason));
    EXPECT_EQ(out.width, 2);  // untouched
}

// The 1025-pixel cases exceed the limit on one side only, so width and height must each be
// checked. The scan case is a mere 8 x 8 and passes any size check, leaving its 120 scans as the
// reason.
INSTANTIATE_TEST_SUITE_P(
    DownloadedIcons, RefusedPictureTest,
    ::testing::Values(
        RefusedCase{"PngOnePixelWiderThanTheLimit", [] { return lattix_test::GreyPng(1025, 1); },
                    "picture of 1025 x 1 is larger than the limit of 1024 x 1024"},
        RefusedCase{"PngOnePixelTallerThanTheLimit", [] { return lattix_test::GreyPng(1, 1025); },
                    "picture of 1 x 1025 is larger than the limit of 1024 x 1024"},
        RefusedCase{"PngOf16384Squared", [] { return lattix_test::GreyPng(16384, 16384); },
                    "picture of 16384 x 16384 is larger"},
        RefusedCase{"JpegClaiming65000Squared",
                    [] { return lattix_test::JpegClaiming(65000, 65000); },
                    "picture of 65000 x 65000 is larger"},
        RefusedCase{"ProgressiveJpegClaiming16000Squared",
                    [] { return lattix_test::JpegClaiming(16000, 16000, true); },
                    "picture of 16000 x 16000 is larger"},
        RefusedCase{"JpegWithMoreScansThanTheLimit",
                    [] { return JpegWithScans(PictureDecoder::kMaxJpegScans + 20); },
                    "more than 100 scans"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureDecoderTest, PicturesUpToTheLimitAreDecoded) {
    Image out;
    std::string error;
    // The limit is inclusive: 1024 x 1024 must pass.
    ASSERT_TRUE(PictureDecoder::Decode(
        lattix_test::GreyPng(HttpClient::kMaxPictureSide, HttpClient::kMaxPictureSide), out, error,
        HttpClient::kMaxPictureSide))
        << error;
    EXPECT_EQ(out.width, HttpClient::kMaxPictureSide);
    EXPECT_EQ(out.height, HttpClient::kMaxPictureSide);
    EXPECT_EQ(out.GetPixel(1023, 1023), platform::Color(0, 0, 0, 1));  // grey black, opaque

    // 90 scans stay under the limit of 100. `out` still holds the large picture and has to be
    // replaced by the 8 x 8 one.
    ASSERT_TRUE(PictureDecoder::Decode(JpegWithScans(PictureDecoder::kMaxJpegScans - 10), out,
                                       error, HttpClient::kMaxPictureSide))
        << error;
    EXPECT_EQ(out.width, 8);
    // The source grey was 90; the margin of 4 allows for JPEG loss.
    EXPECT_NEAR(out.Pixel(3, 3)[0], 90, 4);
    EXPECT_EQ(out.Pixel(3, 3)[3], 255);
}

TEST(PictureDecoderTest, OurOwnPicturesMayBeLargerThanADownloadedOne) {
    Image out;
    std::string error;
    // Without the fourth argument the default limit of 4096 applies, so 2048 passes and 4097 is
    // refused.
    EXPECT_TRUE(PictureDecoder::Decode(lattix_test::GreyPng(2048, 16), out, error)) << error;
    EXPECT_FALSE(PictureDecoder::Decode(
        lattix_test::GreyPng(PictureDecoder::kDefaultMaxSide + 1, 1), out, error));
    EXPECT_THAT(error, HasSubstr("larger than the limit of 4096 x 4096"));
}

}  // namespace
