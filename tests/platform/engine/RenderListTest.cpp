/*
 * Builds scenes of canvases, panels and sprites, flattens each into a render list and checks what
 * a renderer would receive. The list is a snapshot taken on demand, so a test that changes the
 * scene builds it again. For UI the tests cover draw order, inherited alpha and clipping, image
 * settings, and the index of the last item that hides everything before it. The closing test does
 * the same for world sprites seen through a camera, with a world and screen size of its own.
 */
#include <ostream>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/RenderList.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// Reduces the list to object names in draw order, so one comparison checks both which items are
// present and their sequence.
std::vector<std::string> UiNames(const RenderList& list) {
    std::vector<std::string> names;
    for (const UiItem& item : list.ui) names.push_back(item.object->name());
    return names;
}

// The border is in sprite pixels, and ppu decides how large those pixels come out on the canvas.
SpritePtr MakeSprite(int w, int h, float ppu = 100, SpriteBorder border = {}) {
    auto texture = std::make_shared<Texture>("t", platform::Image(w, h));
    return Sprite::Create(texture, {0.5f, 0.5f}, ppu, border);
}

TEST_F(UiFixture, UiDrawsByCanvasOrderThenHierarchy) {
    UI::Canvas* top = MakeCanvas("Top", 5);  // later in the hierarchy is not what decides
    Panel("TopPanel", top->transform(), {0, 0, 10, 10});
    GameObject* a = Panel("A", root(), {0, 0, 10, 10});
    Panel("A1", a->transform(), {0, 0, 10, 10});
    Panel("A2", a->transform(), {0, 0, 10, 10});
    Panel("B", root(), {0, 0, 10, 10});
    UI::Canvas* back = MakeCanvas("Back", -1);
    Panel("BackPanel", back->transform(), {0, 0, 10, 10});
    // A nested canvas that sorts on its own, above everything.
    GameObject* nested = Rect("Nested", a->transform(), {0, 0, 10, 10});
    auto* nestedCanvas = nested->AddComponent<UI::Canvas>();
    // This is what makes the order of 9 count: NestedPanel leaves its place under A and is drawn
    // last, above even TopPanel at 5.
    nestedCanvas->SetOverrideSorting(true);
    nestedCanvas->SetSortingOrder(9);
    Panel("NestedPanel", nested->transform(), {0, 0, 10, 10});
    // Objects that are inactive must not reach the list, so this name is absent below.
    GameObject* hidden = Panel("Hidden", root(), {0, 0, 10, 10});
    hidden->SetActive(false);

    const RenderList list = BuildRenderList(world);
    EXPECT_EQ(UiNames(list), (std::vector<std::string>{"BackPanel", "A", "A1", "A2", "B",
                                                       "TopPanel", "NestedPanel"}));
    EXPECT_EQ(list.ui.back().canvasSortingOrder, 9);
    EXPECT_FALSE(list.ui.front().clipped);
    // An unclipped item still carries a clip rectangle: the whole 540 by 960 screen.
    EXPECT_EQ(list.ui.front().clip, (platform::Rect{0, 0, 540, 960}));
}

TEST_F(UiFixture, CanvasesOfOneOrderDrawInHierarchyOrderWhateverTheirEnabling) {
    UI::Canvas* second = MakeCanvas("Second", 0);
    Panel("SecondPanel", second->transform(), {0, 0, 10, 10});
    Panel("FirstPanel", root(), {0, 0, 10, 10});
    // The first canvas in the hierarchy is the last to be enabled.
    canvas->SetEnabled(false);
    // Switching the second canvas off and on, and only then enabling the first, makes enabling
    // order the reverse of hierarchy order.
    second->gameObject().SetActive(false);
    second->gameObject().SetActive(true);
    canvas->SetEnabled(true);
    EXPECT_EQ(UiNames(BuildRenderList(world)),
              (std::vector<std::string>{"FirstPanel", "SecondPanel"}));
    // A nested canvas that does not sort on its own is drawn with its parent, even when an
    // enabled canvas further up is what holds it.
    GameObject* inner = Rect("Inner", root(), {0, 0, 10, 10});
    // If the order of 7 were honoured without the override, InnerPanel would come after
    // SecondPanel.
    inner->AddComponent<UI::Canvas>()->SetSortingOrder(7);
    Panel("InnerPanel", inner->transform(), {0, 0, 10, 10});
    EXPECT_EQ(UiNames(BuildRenderList(world)),
              (std::vector<std::string>{"FirstPanel", "InnerPanel", "SecondPanel"}));
}

TEST_F(UiFixture, GroupAlphaAndClipAreInherited) {
    GameObject* dialog = Panel("Dialog", root(), {100, 100, 200, 200});
    dialog->GetComponent<UI::Image>()->SetColor({1, 0, 0, 0.8f});
    dialog->AddComponent<UI::CanvasGroup>()->SetAlpha(0.5f);
    dialog->AddComponent<UI::RectMask2D>();
    // Relative to the dialog at (100, 100), the label runs from x = 250 to 350 and so sticks out
    // 50 beyond the mask's edge at 300.
    GameObject* label = Rect("Label", dialog->transform(), {150, 0, 100, 50});
    auto* text = label->AddComponent<UI::Text>();
    text->SetText("Hi");
    text->SetFontSize(20);
    GameObject* faded = Panel("Faded", dialog->transform(), {0, 0, 10, 10});
    // A group at zero alpha removes its own panel and everything below it from the list, rather
    // than listing them as invisible.
    faded->AddComponent<UI::CanvasGroup>()->SetAlpha(0);
    Panel("FadedChild", faded->transform(), {0, 0, 10, 10});

    RenderList list = BuildRenderList(world);
    ASSERT_EQ(UiNames(list), (std::vector<std::string>{"Dialog", "Label"}));
    // The panel's own 0.8 times the group's 0.5. The label inherits the 0.5, and the red channel
    // is untouched.
    EXPECT_FLOAT_EQ(list.ui[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(list.ui[0].color.r, 1.f);
    EXPECT_FLOAT_EQ(list.ui[1].color.a, 0.5f);
    EXPECT_TRUE(list.ui[1].clipped);
    EXPECT_EQ(list.ui[1].clip, (platform::Rect{100, 100, 200, 200}));
    EXPECT_EQ(list.ui[1].kind, UiItem::Kind::Text);
    EXPECT_EQ(list.ui[1].text.text, "Hi");
    // The quad keeps its full extent to x = 350; clipping travels separately in the clip rectangle
    // and does not cut the corners.
    EXPECT_EQ(list.ui[1].quad.corners[2], (Vector2{350, 150}));

    // At twice the canvas scale, quads and font sizes are in screen pixels.
    auto* scaler = canvas->gameObject().AddComponent<UI::CanvasScaler>();
    scaler->SetScaleFactor(2);
    // The earlier list does not follow the scene, so it has to be rebuilt. Font size 20 becomes 40
    // and the dialog's far corner moves from (300, 300) to (600, 600).
    list = BuildRenderList(world);
    EXPECT_FLOAT_EQ(list.ui[1].text.fontSize, 40.f);
    EXPECT_EQ(list.ui[0].quad.corners[2], (Vector2{600, 600}));
}

TEST_F(UiFixture, ImageDataIsPassedThrough) {
    GameObject* go = Panel("Timer", root(), {0, 0, 100, 50});
    auto* image = go->GetComponent<UI::Image>();
    image->SetSprite(MakeSprite(64, 32));
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Radial360);
    image->SetFillOrigin(Origin360::Top);
    image->SetFillClockwise(false);
    image->SetFillAmount(0.25f);
    GameObject* frame = Panel("Frame", root(), {0, 0, 100, 100});
    auto* sliced = frame->GetComponent<UI::Image>();
    // Half the canvas's pixel density doubles the border: 8 * 100 / 50 = 16.
    sliced->SetSprite(MakeSprite(32, 32, 50, {8, 8, 8, 8}));
    sliced->SetType(ImageType::Sliced);

    const RenderList list = BuildRenderList(world);
    ASSERT_EQ(list.ui.size(), 2u);
    // A reference into the first list, which is why the later check builds a second list instead
    // of replacing this one.
    const ImageData& d = list.ui[0].image;
    EXPECT_EQ(d.type, ImageType::Filled);
    EXPECT_EQ(d.fillMethod, FillMethod::Radial360);
    EXPECT_EQ(d.fillOrigin, Origin360::Top);
    EXPECT_FALSE(d.fillClockwise);
    EXPECT_FLOAT_EQ(d.fillAmount, 0.25f);
    EXPECT_EQ(d.source, (platform::Rect{0, 0, 64, 32}));
    ASSERT_TRUE(d.texture);
    EXPECT_EQ(d.texture->width(), 64);
    // 50 sprite pixels per unit against the canvas's 100: borders draw twice as thick.
    EXPECT_EQ(list.ui[1].image.type, ImageType::Sliced);
    EXPECT_FLOAT_EQ(list.ui[1].image.borderLocal.left, 16.f);

    image->SetPreserveAspect(true);  // 2:1 sprite in a 2:1 box: unchanged; in a square: shrunk
    frame->transform().SetSizeDelta({100, 100});
    // The box is now square, so keeping the 2:1 shape leaves the width at 100 and halves the
    // height to 50.
    go->transform().SetSizeDelta({100, 100});
    const RenderList fitted = BuildRenderList(world);
    EXPECT_FLOAT_EQ(fitted.ui[0].quad.local.height, 50.f);
    EXPECT_FLOAT_EQ(fitted.ui[0].quad.local.width, 100.f);
}

// What may hide everything drawn before it: an upright, unclipped, unfaded picture with no
// transparent pixel (or a plain quad) over the whole screen.
struct CoverCase {
    // Also becomes the test's name suffix, so it has to be unique and made of letters and digits
    // only.
    std::string name;
    platform::Rect rect;
    float alpha = 1.f;
    uint8_t textureAlpha = 255;  // 0: a plain quad
    float rotation = 0.f;
    bool clipped = false;
    bool covers = true;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of CoverCase; failures
// then show the name instead of raw bytes.
void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

struct CoverTest : UiFixture, ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoverTest, AWholeScreenOpaquePictureHidesWhatIsBeforeIt) {
    const CoverCase& c = GetParam();
    Panel("Behind", root(), {0, 0, 100, 100});
    GameObject* parent = Rect("Parent", root(), {0, 0, 540, 960});
    // The mask has the size of the screen, so it cuts nothing visible off the cover and must not
    // disqualify it.
    if (c.clipped) parent->AddComponent<UI::RectMask2D>();
    GameObject* cover = Panel("Cover", parent->transform(), c.rect);
    cover->transform().SetLocalEulerAngles({0, 0, c.rotation});
    auto* image = cover->GetComponent<UI::Image>();
    image->SetColor({1, 1, 1, c.alpha});
    if (c.textureAlpha > 0) {
        platform::Image pixels(4, 4);
        for (size_t i = 0; i < pixels.rgba.size(); ++i) pixels.rgba[i] = 255;
        // Bytes run in groups of four per pixel, so index 3 is the first pixel's alpha. One pixel
        // at 254 among sixteen is enough to let the background through.
        pixels.rgba[3] = c.textureAlpha;
        image->SetSprite(Sprite::Create(std::make_shared<Texture>("cover", pixels)));
    }
    Panel("Above", root(), {0, 0, 100, 100});
    const RenderList list = BuildRenderList(world);
    ASSERT_EQ(UiNames(list), (std::vector<std::string>{"Behind", "Cover", "Above"}));
    // The value is an index into the list: Behind is 0, Cover 1, Above 2, and -1 means nothing
    // covers. Parent draws nothing and takes no index.
    EXPECT_EQ(list.cover, c.covers ? 1 : -1);
}

// Values are positional: name, rect, alpha, texture alpha, rotation, clipped, covers. Each failing
// case breaks a single condition. Short leaves the row at y = 0 bare, and Turned is 200 or more
// oversized on all sides, so at 1 degree it still spans the screen and is refused for its rotation
// alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoverTest,
    ::testing::Values(CoverCase{"Exactly", {0, 0, 540, 960}},
                      CoverCase{"Beyond", {-20, -30, 600, 1000}},
                      CoverCase{"PlainQuad", {0, 0, 540, 960}, 1.f, 0},
                      CoverCase{"WithinAMaskOfTheScreen", {0, 0, 540, 960}, 1.f, 255, 0, true},
                      CoverCase{"Short", {0, 1, 540, 959}, 1.f, 255, 0, false, false},
                      CoverCase{"Faded", {0, 0, 540, 960}, 0.99f, 255, 0, false, false},
                      CoverCase{"ATransparentPixel", {0, 0, 540, 960}, 1.f, 254, 0, false, false},
                      CoverCase{"Turned", {-200, -200, 940, 1360}, 1.f, 255, 1.f, false, false}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return info.param.name; });

TEST_F(UiFixture, TheLastCoverCountsAndAPicturePaintedOnDemandIsPaintedToKnow) {
    int painted = 0;
    // Counts its calls, which shows whether a texture's pixels were asked for; the size is given
    // to the texture up front, so only opacity needs the painting.
    auto painter = [&painted] {
        ++painted;
        platform::Image pixels(2, 2);
        for (size_t i = 0; i < pixels.rgba.size(); ++i) pixels.rgba[i] = 255;
        return pixels;
    };
    for (const char* name : {"First", "Second"}) {
        Panel(name, root(), {0, 0, 540, 960})
            ->GetComponent<UI::Image>()
            ->SetSprite(Sprite::Create(std::make_shared<Texture>(name, 2, 2, painter)));
    }
    EXPECT_EQ(BuildRenderList(world).cover, 1);
    // Both pictures qualify, so a count of one shows that First was never painted: once Second is
    // known to cover, earlier items no longer matter.
    EXPECT_EQ(painted, 1) << "only the last one had to be known";
}

TEST(RenderListSprites, SortedBySortingOrderThenHierarchyAndCulled) {
    World world;
    // There is no fixture here to set the screen, and the expected pixel positions depend on this
    // size.
    Screen::SetSize(540, 960);
    GameObject* camGo = world.CreateGameObject("Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    // The size is half the view's height: 9.6 units over 960 rows.
    cam->SetOrthographicSize(4.8f);  // 100 pixels per unit on 960 rows
    cam->SetBackgroundColor({0, 0, 0, 1});

    SpritePtr sprite = MakeSprite(100, 100);
    // Positions are local to the parent, but Board sits at the origin, so they are world positions
    // as well.
    auto add = [&](const char* name, int order, Vector3 at, Transform* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name, parent);
        go->transform().SetLocalPosition(at);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(sprite);
        sr->SetSortingOrder(order);
        return go;
    };
    GameObject* board = add("Board", 0, {0, 0});
    add("Piece", 2, {1, 0}, &board->transform());
    add("Cell", 0, {-1, 0}, &board->transform());
    add("Shadow", -1, {0, 0});
    // The view reaches only 2.7 units to either side. Were it not culled, its order of 5 would put
    // it last.
    add("FarAway", 5, {100, 0});

    const RenderList list = BuildRenderList(world);
    ASSERT_TRUE(list.camera.present);
    EXPECT_EQ(list.camera.backgroundColor, (Color{0, 0, 0, 1}));
    std::vector<std::string> names;
    for (const SpriteItem& s : list.sprites) names.push_back(s.object->name());
    // Piece was created before Cell but has order 2, so it goes last; Board and Cell share order
    // 0, and the parent comes first.
    EXPECT_EQ(names, (std::vector<std::string>{"Shadow", "Board", "Cell", "Piece"}));
    // One world unit square around (1, 0), seen 100 pixels per unit from the screen centre.
    const SpriteItem& piece = list.sprites.back();
    const Vector3 bl = list.camera.worldToScreen.Apply(piece.quad.corners[0]);
    // Corner 0 is the lower left at world (0.5, -0.5), which lands 50 pixels right of and 50 below
    // the screen centre (270, 480).
    EXPECT_NEAR(bl.x, 270 + 50, 1e-3f);
    EXPECT_NEAR(bl.y, 480 - 50, 1e-3f);
}

}  // namespace
}  // namespace uitest
