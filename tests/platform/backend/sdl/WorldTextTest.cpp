// World text on screen: placed through the camera at its anchor, sized in world units, drawn in
// sorting order among the sprites, with its outline.
#include <algorithm>

#include "SdlRenderFixture.h"
#include "platform/engine/TextMesh.h"

namespace sdltest {
namespace {

// Inclusive corners that start inside out, so a box with no pixels keeps x1 at -1. The height
// counts both end rows: rows 100 to 119 make 20.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < 0; }
    float cx() const { return (x0 + x1) / 2.f; }
    float cy() const { return (y0 + y1) / 2.f; }
    int height() const { return y1 - y0 + 1; }
};

// Bounding box (y up) of the pixels that pass `keep`.
template <class Keep>
Box BoxOf(const Image& image, Keep keep) {
    Box box;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.Pixel(x, image.height - 1 - y);
            if (!keep(p)) continue;
            box.x0 = std::min(box.x0, x);
            box.x1 = std::max(box.x1, x);
            box.y0 = std::min(box.y0, y);
            box.y1 = std::max(box.y1, y);
        }
    }
    return box;
}

// All three channels must be high, which leaves out the background, a blue sprite and a red
// outline.
Box White(const Image& image) {
    return BoxOf(image, [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; });
}

// Low green and blue reject white text as well as the pale pixels where red blends into it.
Box Red(const Image& image) {
    return BoxOf(image, [](const uint8_t* p) { return p[0] > 180 && p[1] < 80 && p[2] < 80; });
}

class WorldTextTest : public RenderTest {
  protected:
    // 100 screen pixels per world unit; world (0, 0) is the centre of the 200 x 200 window.
    TextMesh* Mesh(const char* text, Vector2 at, float size, TextAnchor anchor) {
        GameObject* go = world->CreateGameObject("text");
        go->transform().SetPosition({at.x, at.y, 0});
        auto* mesh = go->AddComponent<TextMesh>();
        mesh->SetText(text);
        mesh->SetFontSize(size);
        mesh->SetAlignment(anchor);
        mesh->SetColor(Color::white());
        return mesh;
    }
};

TEST_F(WorldTextTest, CentredTextSitsOnItsWorldPositionAtItsWorldSize) {
    // Half a unit right of the centre is 100 + 50 = 150 pixels, and 0.3 up is 100 + 30 = 130. The
    // size of 0.4 units makes a 40-pixel font.
    Mesh("HH", {0.5f, 0.3f}, 0.4f, TextAnchor::MiddleCenter);
    const Box box = White(Render());
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR(box.cx(), 150, 3);
    EXPECT_NEAR(box.cy(), 130, 5);
    // Capitals of a 40-pixel font: most of the size, never more.
    EXPECT_GT(box.height(), 20);
    EXPECT_LE(box.height(), 40);
}

TEST_F(WorldTextTest, AlignmentPutsThatCornerOfTheTextOnThePosition) {
    // The point lies at pixel (50, 150). With the upper left corner there the text runs right and
    // down from it; with the lower right corner there it runs left and up.
    TextMesh* mesh = Mesh("HH", {-0.5f, 0.5f}, 0.4f, TextAnchor::UpperLeft);
    Box box = White(Render());
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR(box.x0, 50, 4);
    EXPECT_LE(box.y1, 150);
    EXPECT_GT(box.y1, 135) << "hangs just below the point";
    mesh->SetAlignment(TextAnchor::LowerRight);
    box = White(Render());
    EXPECT_NEAR(box.x1 + 1, 50, 4) << "the ink's right edge, one past its last column";
    EXPECT_GE(box.y0, 145) << "stands above the point";
}

TEST_F(WorldTextTest, ScaledObjectsScaleTheirText) {
    TextMesh* mesh = Mesh("HH", {0, 0}, 0.25f, TextAnchor::MiddleCenter);
    const int plain = White(Render()).height();
    // The 25-pixel font is drawn at 50. The text must grow about its anchor, so the middle stays
    // at 100.
    mesh->transform().SetLocalScale({2, 2, 1});
    const Box twice = White(Render());
    EXPECT_NEAR(twice.height(), 2 * plain, 3);
    EXPECT_NEAR(twice.cy(), 100, 4);
}

TEST_F(WorldTextTest, DrawsInSortingOrderAmongSprites) {
    TextMesh* mesh = Mesh("HH", {0, 0}, 0.6f, TextAnchor::MiddleCenter);
    mesh->SetSortingOrder(5);
    // The sprite covers pixels 50 to 150 both ways. The text must fit wholly inside it, since a
    // single white pixel left uncovered would fail the last check.
    SpriteRenderer* cover =
        WorldSprite(SolidTexture(100, 100, {0, 0, 1, 1}), {0, 0}, Color::white());
    cover->SetSortingOrder(2);
    EXPECT_FALSE(White(Render()).empty()) << "text above the lower sprite";
    cover->SetSortingOrder(8);
    EXPECT_TRUE(White(Render()).empty()) << "the higher sprite covers the text";
}

TEST_F(WorldTextTest, OutlineSurroundsTheText) {
    TextMesh* mesh = Mesh("I", {0, 0}, 0.5f, TextAnchor::MiddleCenter);
    mesh->SetOutline(true, {1, 0, 0, 1}, {0.04f, -0.04f});
    // Both boxes come from one image, so text and outline are compared within the same frame.
    const Image image = Render();
    const Box text = White(image);
    const Box outline = Red(image);
    ASSERT_FALSE(text.empty());
    ASSERT_FALSE(outline.empty());
    // An offset of 0.04 units is 4 pixels. The outline must reach that far on both sides, although
    // the offset names only one direction, unlike a shadow.
    EXPECT_NEAR(outline.x0, text.x0 - 4, 1.5);
    EXPECT_NEAR(outline.x1, text.x1 + 4, 1.5);
}

}  // namespace
}  // namespace sdltest
