// World text: where its block sits for each alignment, and how it joins the world's sprites.
#include "platform/engine/Camera.h"
#include "platform/engine/RenderList.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TextMesh.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextAnchorName.h"
#include "platform/engine/ui/UiFixture.h"

namespace uitest {
namespace {

class TextMeshTest : public UiFixture {
  protected:
    // The view is set up here because the render list leaves out text that the camera cannot see,
    // such as the mesh placed at x = 100 below.
    TextMeshTest() {
        GameObject* cam = world.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->SetOrthographicSize(5);
    }
    // Builds a label at a world position with font size 0.5, the size that later tests scale from.
    // The order defaults to 0 for tests in which sorting plays no part.
    TextMesh* Mesh(const std::string& name, const std::string& text, Vector3 at, int order = 0) {
        GameObject* go = world.CreateGameObject(name);
        go->transform().SetPosition(at);
        auto* mesh = go->AddComponent<TextMesh>();
        mesh->SetText(text);
        mesh->SetFontSize(0.5f);
        mesh->SetSortingOrder(order);
        return mesh;
    }
    // Only the name and the sorting order differ between blocks, so a test can find each one in
    // the list by name.
    SpriteRenderer* Block(const std::string& name, int order) {
        auto texture = std::make_shared<Texture>("t", platform::Image(10, 10));
        auto* sr = world.CreateGameObject(name)->AddComponent<SpriteRenderer>();
        sr->SetSprite(Sprite::Create(texture, {0.5f, 0.5f}, 10));
        sr->SetSortingOrder(order);
        return sr;
    }
};

// One alignment and where the block's lower-left corner should lie relative to the object.
// Fractions of the size keep the table free of font measurements: with -0.5 and -1, a block 2 wide
// and 1 high starts at (-1, -1), so it is centred and hangs below the position.
struct AlignCase {
    TextAnchor anchor;
    float xMin;  // of the block, in multiples of its width
    float yMin;  // in multiples of its height

    // GoogleTest finds this through the argument's type and prints the anchor's name in failures
    // instead of raw bytes.
    friend void PrintTo(const AlignCase& c, std::ostream* os) { *os << TextAnchorName(c.anchor); }
};

// The second base supplies GetParam, which lets the existing fixture run under TEST_P.
class TextMeshAlignTest : public TextMeshTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextMeshAlignTest, TheAlignedPointOfTheBlockSitsAtThePosition) {
    const AlignCase& c = GetParam();
    TextMesh* mesh = Mesh("label", "+25", {1, 2, 0});
    mesh->SetAlignment(c.anchor);
    const Vector2 size = mesh->Size();
    // With a size of zero each expected offset would be zero too and all nine cases could pass
    // without testing anything, so the test stops here instead.
    ASSERT_GT(size.x, 0);
    ASSERT_GT(size.y, 0);
    const platform::Rect r = mesh->localRect();
    EXPECT_FLOAT_EQ(r.x, c.xMin * size.x);
    EXPECT_FLOAT_EQ(r.y, c.yMin * size.y);
    EXPECT_FLOAT_EQ(r.width, size.x);

    const RenderList list = BuildRenderList(world);
    // An assertion rather than an expectation, because the next line indexes the list.
    ASSERT_EQ(list.sprites.size(), 1u);
    const SpriteItem& item = list.sprites[0];
    EXPECT_EQ(item.kind, SpriteItem::Kind::Text);
    // The local rectangle is relative to the object, while the quad is in world space, so the
    // position (1, 2) is added. For MiddleCenter the corner's x is 1 minus half the width.
    EXPECT_FLOAT_EQ(item.quad.corners[0].x, 1 + c.xMin * size.x);
    EXPECT_FLOAT_EQ(item.quad.corners[0].y, 2 + c.yMin * size.y);
    EXPECT_EQ(item.text.alignment, c.anchor);
}

INSTANTIATE_TEST_SUITE_P(Nine, TextMeshAlignTest,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, -1},
                                           AlignCase{TextAnchor::UpperCenter, -0.5f, -1},
                                           AlignCase{TextAnchor::UpperRight, -1, -1},
                                           AlignCase{TextAnchor::MiddleLeft, 0, -0.5f},
                                           AlignCase{TextAnchor::MiddleCenter, -0.5f, -0.5f},
                                           AlignCase{TextAnchor::MiddleRight, -1, -0.5f},
                                           AlignCase{TextAnchor::LowerLeft, 0, 0},
                                           AlignCase{TextAnchor::LowerCenter, -0.5f, 0},
                                           AlignCase{TextAnchor::LowerRight, -1, 0}),
                         [](const auto& info) {
                             // The suffix becomes part of the test's name, so it has to be unique
                             // and made of letters, digits or underscores.
                             return std::string(TextAnchorName(info.param.anchor));
                         });

TEST_F(TextMeshTest, SizeScalesWithTheFontAndTheMeasurer) {
    TextMesh* mesh = Mesh("label", "Great!", {0, 0, 0});
    const Vector2 small = mesh->Size();
    // From 0.5 to 1.5 is a factor of three, and both sides of the block must grow by it.
    mesh->SetFontSize(1.5f);
    const Vector2 big = mesh->Size();
    EXPECT_NEAR(big.x, 3 * small.x, 1e-4f);
    EXPECT_NEAR(big.y, 3 * small.y, 1e-4f);
    mesh->SetText("");
    // Empty text has no height either, so it does not count as one blank line.
    EXPECT_EQ(mesh->Size(), (Vector2{0, 0}));
}

TEST_F(TextMeshTest, TextSortsAmongSpritesAndCarriesItsLookInWorldUnits) {
    Block("under", 1);
    TextMesh* label = Mesh("label", "+10", {0, 0, 0}, 5);
    label->SetColor({1, 0.8f, 0.2f, 1});
    label->SetBold(true);
    // The outline offset is in the same world units as the font size: 0.05 is a tenth of the 0.5
    // set by the helper.
    label->SetOutline(true, {0, 0, 0, 1}, {0.05f, -0.05f});
    Block("over", 9);
    const RenderList list = BuildRenderList(world);
    ASSERT_EQ(list.sprites.size(), 3u);
    EXPECT_EQ(list.sprites[0].object->name(), "under");
    EXPECT_EQ(list.sprites[1].object->name(), "label");
    EXPECT_EQ(list.sprites[2].object->name(), "over");
    const SpriteItem& text = list.sprites[1];
    EXPECT_EQ(text.sortingOrder, 5);
    EXPECT_EQ(text.color, (Color{1, 0.8f, 0.2f, 1}));
    EXPECT_EQ(text.text.text, "+10");
    EXPECT_FLOAT_EQ(text.text.fontSize, 0.5f);
    EXPECT_TRUE(text.text.bold);
    // Nothing here sets wrapping, so this checks what a mesh passes on by default.
    EXPECT_FALSE(text.text.wrap);
    EXPECT_TRUE(text.text.hasOutline);
    EXPECT_EQ(text.text.outlineDistance, (Vector2{0.05f, -0.05f}));
}

TEST_F(TextMeshTest, HiddenEmptyTransparentAndOffScreenTextIsLeftOut) {
    // Each mesh below differs from this one in a single respect, so if one of them turns up in the
    // list, its name tells which rule failed.
    Mesh("shown", "a", {0, 0, 0});
    Mesh("inactive", "b", {0, 0, 0})->gameObject().SetActive(false);
    Mesh("disabled", "c", {0, 0, 0})->SetEnabled(false);
    Mesh("empty", "", {0, 0, 0});
    // The colour channels stay at full strength, so only the zero alpha can be the reason for
    // leaving it out.
    Mesh("clear", "d", {0, 0, 0})->SetColor({1, 1, 1, 0});
    Mesh("far", "e", {100, 0, 0});
    const RenderList list = BuildRenderList(world);
    ASSERT_EQ(list.sprites.size(), 1u);
    EXPECT_EQ(list.sprites[0].object->name(), "shown");
}

}  // namespace
}  // namespace uitest
