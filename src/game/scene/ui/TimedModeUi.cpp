/*
 * Builds the time bar and the hourglass for the timed mode and hands them to the scene's TimeMode
 * through its public fields. Build looks for the mode first, then finds the play screen, hangs the
 * slider under it and creates the icon as a separate world object. The bar is sized in interface
 * units and the icon in world units, but both take their height from kBarY, which keeps them in
 * line. The pictures come from paint functions that carry their own copies of the theme or art.
 */
#include "game/scene/ui/TimedModeUi.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "common/framework/ScreenManager.h"
#include "game/modes/TimeMode.h"
#include "game/scene/BoardBuilder.h"
#include "game/scene/GameScene.h"
#include "game/scene/SortingOrders.h"
#include "game/scene/art/ArtColor.h"
#include "game/scene/art/PaintedSprite.h"
#include "game/scene/ui/InterfaceContext.h"
#include "game/scene/ui/WorldAnchoredRect.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Painter.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Slider.h"
#include "platform/services/Log.h"

using namespace platform;

namespace {
// The bar runs along the top edge of the board panel, the hourglass at its left end.
constexpr float kBarY = BoardBuilder::kBoardCentreY + 5.3f + 0.55f;
constexpr float kIconX = -4.85f;
constexpr float kBarLeft = -4.22f;
constexpr float kBarRight = 4.98f;
constexpr float kIconUnits = 1.1f;
constexpr float kSparkSize = 76;
constexpr int kIconOrder = SortingOrders::Effects - 1;  // the tokens land on top of it

// Takes the first non-null screen whose id is "play". Without one the bar still gets built, on the
// general screens layer, and the log says so.
Transform* PlayScreen(InterfaceContext& context) {
    for (const auto& screen : context.screenManager.screens) {
        if (screen && screen->Id() == "play") return &screen->transform();
    }
    Log::Warning("TimedModeUi: no play screen; the time bar goes on the screens layer");
    return context.screens;
}

// A nine-sliced sprite whose round ends keep their shape at any length.
SpritePtr Sliced(const UiFactory& ui, const std::string& name, int width, int height,
                 std::function<Image()> paint, float border) {
    // `border` and the picture size are in pixels, and the pixels per unit grow with the interface
    // scale, so sizes in units stay the same. At a scale of 2 the 40-unit bar is painted 80 pixels
    // high and a border of 40 pixels covers 20 units.
    return PaintedSprite(name, width, height, 100.f * ui.scaleFactor(), std::move(paint),
                         {0.5f, 0.5f}, {border, border, border, border});
}

// The fill: a bright capsule of the theme's fill colour, lit from above, with a soft halo of the
// same colour around it (the picture is padded by `halo` on every side for it).
Image GlowingFill(const Theme& theme, int width, int height, int halo) {
    Image image(width + 2 * halo, height + 2 * halo);
    Painter p(image);
    // The capsule is smaller than the track, so a rim of track stays visible around it: at a
    // height of 40 the inset is 5.6 and the capsule 28.8 high.
    const float inset = std::max(1.f, height * 0.14f);
    const Rect r{halo + inset, halo + inset, width - 2 * inset, height - 2 * inset};
    const Painter::Shape capsule = Painter::Shape::RoundedRect(r, r.height / 2);
    const Color c = theme.progressFill;
    // With no offset the shadow spreads evenly and reads as a glow. Its size stays below `halo`,
    // the padding it has to fade out in.
    p.DropShadow(capsule, {0, 0}, halo * 0.8f, c.WithAlpha(0.75f));
    p.Draw(capsule,
           Painter::Fill::Vertical(r.yMin(), r.yMax(), Lighter(c, 0.45f), Darker(c, 0.25f)));
    // The gloss is a thin stripe near the top, pulled in at both ends to stay off the rounded
    // caps. For a capsule 28.8 high it is about 9.8 high and starts about 4 below the top edge.
    const float gh = r.height * 0.34f;
    p.Draw(
        Painter::Shape::RoundedRect(
            {r.x + r.height * 0.3f, r.y + r.height * 0.14f, r.width - r.height * 0.6f, gh}, gh / 2),
        Painter::Fill::Vertical(r.y, r.y + r.height * 0.5f, Color(1, 1, 1, 0.6f),
                                Color(1, 1, 1, 0.08f)));
    return image;
}

// The spark that rides on the end of the fill.
Image Spark(const Theme& theme, int size) {
    Image image(size, size);
    Painter p(image);
    const Vector2 c{size / 2.f, size / 2.f};
    p.FillCircle(c, size / 2.f,
                 Painter::Fill::Radial(c, size / 2.f,
                                       {{0, Color(1, 1, 1, 0.95f)},
                                        {0.25f, Lighter(theme.progressFill, 0.6f).WithAlpha(0.8f)},
                                        {1, theme.progressFill.WithAlpha(0)}}));
    return image;
}

// Returns the slider and passes its root object back through `root`, because the caller needs
// both: one to drive the value, the other to show or hide the whole bar.
UI::Slider* MakeBar(UiFactory& ui, Transform* parent, GameObject*& root) {
    const float h = TimedModeUi::kBarHeight;
    root = ui.Node(parent, "TimeBar", {0.5f, 0.5f}, {0, 0}, {0, h});  // the width follows the board
    auto* follow = root->AddComponent<WorldAnchoredRect>();
    follow->left = {kBarLeft, kBarY, 0};
    follow->right = {kBarRight, kBarY, 0};

    const int px = ui.Pixels(h);
    UI::Image* track = ui.Picture(
        root, Sliced(
                  ui, "time_track", px * 4, px,
                  [art = ui.art(), px] { return art.ProgressTrack(px * 4, px); }, px / 2.f));
    track->SetType(ImageType::Sliced);
    track->SetRaycastTarget(false);

    GameObject* area = ui.Fill(&root->transform(), "FillArea");
    GameObject* fill = ui.Fill(&area->transform(), "Fill");
    // Half the bar's height in pixels, matching the Glow node's inset of -h / 2 in units. The
    // negative inset lets the glow reach past the fill rectangle, so the capsule inside the padded
    // picture still lines up with the fill. At scale 1 that is 20 on each side, a picture of 200
    // by 80 and a border of 40: the halo plus the round end.
    const int halo = std::max(2, px / 2);
    GameObject* glow = ui.Fill(&fill->transform(), "Glow", -h / 2);
    UI::Image* fillImage = ui.Picture(
        glow, Sliced(
                  ui, "time_fill", px * 4 + 2 * halo, px + 2 * halo,
                  [theme = ui.theme(), px, halo] { return GlowingFill(theme, px * 4, px, halo); },
                  halo + px / 2.f));
    fillImage->SetType(ImageType::Sliced);
    fillImage->SetRaycastTarget(false);

    // The spark is taller than the bar (76 against 40) and hangs from its own full-size area,
    // outside the fill, so the slider can move it without stretching it.
    GameObject* handleArea = ui.Fill(&root->transform(), "HandleArea");
    GameObject* spark =
        ui.Node(&handleArea->transform(), "Spark", {0, 0.5f}, {0, 0}, {kSparkSize, kSparkSize});
    const int sparkPx = ui.Pixels(kSparkSize);
    ui.Picture(spark,
               ui.Sprite("time_spark", sparkPx, sparkPx,
                         [sparkPx](const ArtFactory& a) { return Spark(a.theme(), sparkPx); }))
        ->SetRaycastTarget(false);

    // The slider only displays: it takes no input, has no transition, and none of its pictures is
    // a raycast target. Its range of 0 to 1 means that whoever drives it must write a fraction,
    // not seconds.
    auto* slider = root->AddComponent<UI::Slider>();
    slider->SetTransition(UI::Transition::None);
    slider->SetInteractable(false);
    slider->SetFillRect(&fill->transform());
    slider->SetHandleRect(&spark->transform());
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    slider->SetValueWithoutNotify(0);
    return slider;
}

// The hourglass on an orange disc; when the bar runs full it shakes ("ShuffleIcon").
GameObject* MakeIcon(World& world, const SceneArt& art, const ArtFactory& look) {
    // Pixels and pixels per unit both come from the cell size, so the disc is 1.1 world units wide
    // at any resolution. With 100-pixel cells it is painted 110 pixels wide and the glyph 68.
    const int px = static_cast<int>(art.cellPixels * kIconUnits);
    const float ppu = static_cast<float>(art.cellPixels);
    GameObject* icon = world.CreateGameObject("TimeIcon");
    icon->transform().SetPosition({kIconX, kBarY, 0});
    auto* disc = icon->AddComponent<SpriteRenderer>();
    disc->SetSprite(PaintedSprite("time_icon_disc", px, px, ppu, [look, px] {
        return look.RoundButton(ButtonStyle::Accent, px);
    }));
    disc->SetSortingOrder(kIconOrder);
    GameObject* glass = world.CreateGameObject("Hourglass", &icon->transform());
    glass->transform().SetLocalPosition({0, 0.05f, 0});
    auto* glyph = glass->AddComponent<SpriteRenderer>();
    const int glyphPx = px * 62 / 100;
    glyph->SetSprite(PaintedSprite("time_icon_glyph", glyphPx, glyphPx, ppu, [glyphPx] {
        return ArtFactory::IconWithShadow(IconKind::Hourglass, glyphPx);
    }));
    glyph->SetSortingOrder(kIconOrder);

    auto* animation = icon->AddComponent<Animation>();
    AnimationCurve turn;
    // Swings that die away, in degrees. The keys are 0.08 apart, so the seventh falls at 0.48, the
    // clip's length; a change in their number or spacing must change that length too. Rotation
    // ends at 0 and scale at 1, which leaves the icon in its resting pose.
    const float wobble[] = {0, -24, 20, -15, 10, -5, 0};
    for (int i = 0; i < 7; ++i) turn.AddKey(0.08f * i, wobble[i]);
    AnimationCurve size;
    size.AddKey(0, 1);
    size.AddKey(0.1f, 1.35f);
    size.AddKey(0.48f, 1);
    AnimationClip shuffle{"ShuffleIcon", 0.48f, WrapMode::Once, {}};
    shuffle.Add(AnimationTrack::RotationZ(turn)).Add(AnimationTrack::LocalScaleXY(size));
    animation->AddClip(std::move(shuffle));
    return icon;
}
}  // namespace

void TimedModeUi::Build(InterfaceContext& context) {
    World& world = *World::Current();
    auto* mode = world.FindObjectOfType<TimeMode>();
    // Checked before anything is created, so a scene without the mode gets no stray bar or icon.
    if (!mode) {
        Log::Warning("TimedModeUi: no timed mode in the scene");
        return;
    }
    GameObject* bar = nullptr;
    mode->timeSlider = MakeBar(context.ui, PlayScreen(context), bar);
    GameObject* icon = MakeIcon(world, context.scene.art, context.ui.art());
    mode->iconTime = icon;
    // Replaces the whole list, so anything put there earlier is dropped.
    mode->objsUsedInMode = {bar, icon};
}
