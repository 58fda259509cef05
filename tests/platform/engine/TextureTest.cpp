// Pictures painted on demand: their size is there at once, their pixels when first read, and a
// backend can let the pixels go after copying them without losing anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/engine/Texture.h"

using namespace platform;

namespace {

struct CountingPainter {
    int* calls;
    Image operator()() const {
        ++*calls;
        Image image(3, 2);
        for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>(i * 7);
        return image;
    }
};

TEST(PaintedOnDemand, HasItsSizeAtOnceAndIsPaintedOnceWhenFirstRead) {
    int calls = 0;
    const Texture texture("lazy", 3, 2, CountingPainter{&calls});
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_FALSE(texture.painted());
    const auto sprite =
        Sprite::Create(std::make_shared<Texture>("lazy", 3, 2, CountingPainter{&calls}));
    EXPECT_EQ(sprite->rect().width, 3);
    EXPECT_EQ(calls, 0) << "making a sprite over it paints nothing";
    EXPECT_EQ(texture.image().width, 3);
    texture.image();
    EXPECT_TRUE(texture.painted());
    EXPECT_EQ(calls, 1);
}

TEST(PaintedOnDemand, PixelsOnlyABackendReadGoAfterUploadAndComeBackTheSame) {
    int calls = 0;
    const Texture texture("lazy", 3, 2, CountingPainter{&calls});
    const std::vector<uint8_t> first = texture.imageToUpload().rgba;
    texture.ReleasePixels();
    EXPECT_FALSE(texture.painted());
    EXPECT_EQ(texture.imageToUpload().rgba, first);
    EXPECT_EQ(calls, 2);

    // Once something else has read them, the pixels stay.
    texture.image();
    texture.ReleasePixels();
    EXPECT_TRUE(texture.painted());
    EXPECT_EQ(calls, 2);

    // A picture given its pixels has nothing to paint them again with, so it keeps them.
    const Texture given("given", Image(2, 2));
    given.ReleasePixels();
    EXPECT_EQ(given.image().width, 2);
}

TEST(PaintedOnDemand, PaintingAheadPaintsOnlyAPictureNeverPainted) {
    int calls = 0;
    const Texture ahead("ahead", 3, 2, CountingPainter{&calls});
    ahead.PaintAhead();
    EXPECT_TRUE(ahead.painted());
    EXPECT_EQ(ahead.imageToUpload().rgba, CountingPainter{&calls}().rgba);
    calls = 0;

    // Uploaded and released before the helper came to it: the backend holds the pixels.
    const Texture uploaded("uploaded", 3, 2, CountingPainter{&calls});
    uploaded.imageToUpload();
    uploaded.ReleasePixels();
    uploaded.PaintAhead();
    EXPECT_FALSE(uploaded.painted());
    EXPECT_EQ(calls, 1);
}

TEST(PaintedOnDemand, ARepaintIsAnewVersionPaintedByTheNewPainterWhenRead) {
    int oldCalls = 0, newCalls = 0;
    Texture texture("look", 3, 2, CountingPainter{&oldCalls});
    texture.image();
    const uint64_t version = texture.version();
    texture.Repaint([&newCalls] {
        ++newCalls;
        return Image(3, 2);
    });
    EXPECT_GT(texture.version(), version) << "a backend uploads it again";
    EXPECT_FALSE(texture.painted());
    EXPECT_EQ(texture.image().rgba, std::vector<uint8_t>(3 * 2 * 4, 0));
    EXPECT_EQ(oldCalls, 1);
    EXPECT_EQ(newCalls, 1);
    EXPECT_FALSE(texture.opaque());
    texture.Repaint([] {
        Image image(3, 2);
        std::fill(image.rgba.begin(), image.rgba.end(), uint8_t{255});
        return image;
    });
    EXPECT_TRUE(texture.opaque()) << "the new picture's opacity, not the old one's";
}

}  // namespace
