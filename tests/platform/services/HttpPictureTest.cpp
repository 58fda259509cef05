/*
 * Serves pictures from a loopback HTTP server and checks what HttpClient::GetPicture makes of
 * them: decoded RGBA pixels, or an error with an empty image. The fixture encodes the sample
 * bodies, registers a route for each and then starts the server, so a test only names a path and
 * inspects the finished request. Successful downloads are compared by pixel, while broken, missing
 * and oversized ones are told apart by status and error kind.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "fixtures/HostilePayloads.h"
#include "platform/services/LoopbackServers.h"
#include "platform/services/TestSupport.h"
#include "platform/services/HttpClient.h"

namespace {

using namespace std::chrono_literals;
using platform::HttpClient;
using platform::HttpError;
using platform::HttpRequest;
using platform::Image;

class HttpPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        png_ = lattix_test::EncodePng(lattix_test::SamplePicture());
        Image orange(8, 8);
        for (int i = 0; i < 64; ++i) {
            // Pixels are four bytes each, so pixel i starts at byte i * 4; the last one, 63,
            // starts at 252.
            uint8_t* p = &orange.rgba[i * 4];
            p[0] = 240, p[1] = 128, p[2] = 16, p[3] = 255;
        }
        jpeg_ = lattix_test::EncodeJpeg(orange);
        Serve("/sample.png", png_, "image/png");
        Serve("/orange.jpg", jpeg_, "image/jpeg");
        Serve("/text.png", "hello, not a picture", "image/png");
        // A PNG signature (8 bytes) and IHDR chunk (25 bytes) fill 33 bytes, so 40 bytes keep a
        // whole header and break off inside the next chunk.
        Serve("/truncated.png", png_.substr(0, 40), "image/png");
        // Decoded to RGBA this would take 16384 * 16384 * 4 bytes, which is 1 GiB.
        Serve("/huge.png", lattix_test::GreyPng(16384, 16384), "image/png");
        server_.routes().Get(
            "/gone.png", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // The port is only known after this, so Url() must not be called earlier.
        server_.Start();
    }

    void Serve(const std::string& path, const std::string& body, const char* type) {
        server_.routes().Get(path, [body, type](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, type);
        });
    }

    std::shared_ptr<HttpRequest> GetPictureAndWait(const std::string& path) {
        // The caller shares ownership of the request, which keeps references to its image valid.
        auto request = client_.GetPicture(server_.Url(path));
        // A timeout is recorded as a failure but does not stop the test, so the request may come
        // back unfinished.
        EXPECT_TRUE(lattix_test::PollUntilDone(client_, {request.get()})) << path;
        return request;
    }

    std::string png_;
    std::string jpeg_;
    lattix_test::LoopbackServer server_;
    HttpClient client_;
};

TEST_F(HttpPictureTest, PngIsDecodedWithRowsFromTheTop) {
    auto request = GetPictureAndWait("/sample.png");
    ASSERT_EQ(request->error(), HttpError::None) << request->errorText();
    const Image& image = request->image();
    const Image expected = lattix_test::SamplePicture();
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.rgba, expected.rgba);
    EXPECT_EQ(image.Pixel(2, 0)[2], 255);  // top right is blue
    EXPECT_EQ(image.Pixel(0, 1)[3], 40);   // bottom left keeps its alpha
}

TEST_F(HttpPictureTest, JpegIsDecodedToOpaqueRgba) {
    auto request = GetPictureAndWait("/orange.jpg");
    ASSERT_EQ(request->error(), HttpError::None) << request->errorText();
    const Image& image = request->image();
    // Asserted, because Pixel(4, 4) below needs a picture of this size.
    ASSERT_EQ(image.width, 8);
    ASSERT_EQ(image.height, 8);
    const uint8_t* p = image.Pixel(4, 4);
    // JPEG is lossy, so colours may be off by 8; alpha is not stored in a JPEG and must be exactly
    // 255.
    EXPECT_NEAR(p[0], 240, 8);
    EXPECT_NEAR(p[1], 128, 8);
    EXPECT_NEAR(p[2], 16, 8);
    EXPECT_EQ(p[3], 255);
}

TEST_F(HttpPictureTest, UndecodableBodiesAreDataProcessingErrors) {
    for (const char* path : {"/text.png", "/truncated.png"}) {
        SCOPED_TRACE(path);
        auto request = GetPictureAndWait(path);
        // The transfer itself succeeded, so the status stays 200 and only the error tells of the
        // failed decoding.
        EXPECT_EQ(request->status(), 200);
        EXPECT_EQ(request->error(), HttpError::DataProcessing);
        EXPECT_FALSE(request->errorText().empty());
        EXPECT_TRUE(request->image().Empty());
    }
}

TEST_F(HttpPictureTest, MissingPictureIsAProtocolErrorWithoutImage) {
    auto request = GetPictureAndWait("/gone.png");
    EXPECT_EQ(request->status(), 404);
    EXPECT_EQ(request->error(), HttpError::Protocol);
    EXPECT_TRUE(request->image().Empty());
}

TEST_F(HttpPictureTest, ADownloadedPictureLargerThanTheLimitIsRefused) {
    auto request = GetPictureAndWait("/huge.png");
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->error(), HttpError::DataProcessing);
    EXPECT_EQ(request->errorText(),
              "picture of 16384 x 16384 is larger than the limit of 1024 x 1024");
    EXPECT_TRUE(request->image().Empty());
    // The refused body is not handed out as text either.
    EXPECT_EQ(request->text(), "");
}

}  // namespace
