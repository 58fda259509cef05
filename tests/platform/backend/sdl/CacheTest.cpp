// Uploads and rendered text are reused while drawn, redone when their source changes and freed
// once the source is gone or idle. Times are passed in, so no test waits.
#include "SdlRenderFixture.h"
#include "platform/backend/sdl/SdlText.h"
#include "platform/backend/sdl/SdlTextureCache.h"
#include "platform/backend/sdl/Utf8.h"

namespace sdltest {
namespace {

class CacheTest : public RenderTest {
  protected:
    SdlTextureCache& textures() { return backend.renderer().textures(); }
};

TEST_F(CacheTest, TextureUploadsOncePerVersionAndFollowsItsImage) {
    auto texture = SolidTexture(8, 8, {1, 0, 0, 1});
    auto* image = UiRect("pic", {50, 50, 100, 100})->AddComponent<UI::Image>();
    image->SetSprite(Sprite::Create(texture));
    const uint64_t before = textures().uploads();
    ExpectNear(At(Render(), 100, 100), {255, 0, 0}, 2, "first picture");
    Render();
    EXPECT_EQ(textures().uploads(), before + 1);
    texture->SetImage(SolidTexture(8, 8, {0, 0, 1, 1})->image());
    ExpectNear(At(Render(), 100, 100), {0, 0, 255}, 2, "new version drawn");
    EXPECT_EQ(textures().uploads(), before + 2);
}

TEST_F(CacheTest, UploadsGoWhenTheirTextureDiesOrIdles) {
    auto kept = SolidTexture(4, 4, Color::white());
    auto dropped = SolidTexture(4, 4, Color::white());
    textures().Clear();
    ASSERT_NE(textures().Get(kept, 100), nullptr);
    ASSERT_NE(textures().Get(dropped, 100), nullptr);
    dropped.reset();
    textures().Sweep(101);
    EXPECT_EQ(textures().size(), 1u);
    textures().Sweep(100 + SdlTextureCache::kIdleSeconds - 0.5);
    EXPECT_EQ(textures().size(), 1u);
    textures().Sweep(100 + SdlTextureCache::kIdleSeconds + 0.5);
    EXPECT_EQ(textures().size(), 0u);
    EXPECT_EQ(textures().Get(std::make_shared<Texture>("empty", Image()), 100), nullptr);
}

TEST_F(CacheTest, RenderedTextIsReusedAndDroppedWhenIdle) {
    SdlText& text = backend.renderer().text();
    SdlTextTextures& runs = text.textures();
    runs.Clear();
    const FontFace& face = text.fonts().Primary(false, false);
    const TextTexture a = runs.Get(face, 20, "score", 10);
    ASSERT_NE(a.texture, nullptr);
    EXPECT_GT(a.width, 0);
    EXPECT_EQ(runs.Get(face, 20, "score", 11).texture, a.texture);
    runs.Get(face, 24, "score", 11);
    EXPECT_EQ(runs.size(), 2u);
    runs.Sweep(11 + SdlTextTextures::kIdleSeconds + 0.5);
    EXPECT_EQ(runs.size(), 0u);
    EXPECT_EQ(runs.bytes(), 0u);
}

struct Utf8Case {
    const char* name;
    const char* text;
    std::vector<char32_t> points;
    std::vector<size_t> offsets;

    friend void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, DecodesWithOffsetsAndReplacesBadBytes) {
    const auto decoded = DecodeUtf8(GetParam().text);
    ASSERT_EQ(decoded.size(), GetParam().points.size());
    for (size_t i = 0; i < decoded.size(); ++i) {
        EXPECT_EQ(decoded[i].value, GetParam().points[i]) << i;
        EXPECT_EQ(decoded[i].offset, GetParam().offsets[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Test,
    ::testing::Values(Utf8Case{"Ascii", "ab", {'a', 'b'}, {0, 1}},
                      Utf8Case{"TwoAndThreeBytes", "\xC3\xA9\xE6\xBC\xA2", {0xE9, 0x6F22}, {0, 2}},
                      Utf8Case{"FourBytes", "\xF0\x9F\x8E\xB2!", {0x1F3B2, '!'}, {0, 4}},
                      Utf8Case{"StrayByte", "a\xFFz", {'a', 0xFFFD, 'z'}, {0, 1, 2}},
                      Utf8Case{"CutShort", "\xE6\xBC", {0xFFFD, 0xFFFD}, {0, 1}},
                      Utf8Case{"Overlong", "\xC0\xAF", {0xFFFD, 0xFFFD}, {0, 1}},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}, {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sdltest
