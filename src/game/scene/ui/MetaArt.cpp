/*
 * Paints the pictures used by the achievement, ranking, profile and tab screens and gathers them
 * in one shared object. Small painters draw an Image at an exact pixel size; Picture and Sliced
 * wrap such a painter, with a name and a size, into a sprite. Make converts layout units to pixels
 * and fills the object's fields. The painters capture their values by copy, so they do not depend
 * on locals of the function that created them.
 */
#include "game/scene/ui/MetaArt.h"

#include "game/scene/art/PaintedSprite.h"
#include "platform/engine/Painter.h"

using namespace platform;
using Shape = Painter::Shape;
using Fill = Painter::Fill;

// Top and bottom are the two ends of a vertical gradient. Achievement rows and ordinary ranking
// rows share these three row colours, so a change here shows in both.
const Color MetaArt::kRowTop = Color::Hex(0xF7F7FF);
const Color MetaArt::kRowBottom = Color::Hex(0xECEEFF);
const Color MetaArt::kRowBorder = Color::Hex(0xD9DCFF);
const Color MetaArt::kChartColor = Color::Hex(0x6F5CF0);
const Color MetaArt::kGuide = Color::Hex(0xDDE0F7);
const Color MetaArt::kScoreOnLight = Color::Hex(0xD9770B);
const Color MetaArt::kMuted = Color::Hex(0x6E6AA8);

namespace {
// These three replace the row colours in the player's own ranking row.
const Color kSelfTop = Color::Hex(0xFFF6D6);
const Color kSelfBottom = Color::Hex(0xFFE9A8);
const Color kSelfBorder = Color::Hex(0xFFB22E);
// The lower gradient colour of the badge; the tick mark itself is drawn in white.
const Color kTick = Color::Hex(0x3EC45A);

// Draws a rounded rectangle with a vertical gradient and an optional border. A border width of 0
// skips the border, and its colour then has no effect.
Image Panel(int w, int h, float radius, Color top, Color bottom, Color border, float borderWidth) {
    Image image(w, h);
    Painter p(image);
    // One pixel is left free on all sides so that the smoothed edge is not cut off: a picture of
    // 200 by 60 holds a shape of 198 by 58.
    const Shape shape = Shape::RoundedRect(Rect{1, 1, w - 2.f, h - 2.f}, radius);
    p.Draw(shape, Fill::Vertical(0, static_cast<float>(h), top, bottom));
    // The outline is centred on its path, so the path is moved in by half the width. A border of 4
    // runs 2 pixels inside the edge and therefore stays within the shape.
    if (borderWidth > 0) p.Draw(shape.Grown(-borderWidth * 0.5f).Outline(borderWidth), border);
    return image;
}

// The round counterpart of Panel, with the same free pixel and the same inset rim: a size of 64
// gives a radius of 31.
Image Disc(int size, Color top, Color bottom, Color rim, float rimWidth) {
    Image image(size, size);
    Painter p(image);
    const float s = static_cast<float>(size);
    const Shape disc = Shape::Circle({s / 2, s / 2}, s / 2 - 1);
    p.Draw(disc, Fill::Vertical(0, s, top, bottom));
    if (rimWidth > 0) p.Draw(disc.Grown(-rimWidth * 0.5f).Outline(rimWidth), rim);
    return image;
}

Image RingPicture(int size, float width, Color color) {
    Image image(size, size);
    Painter p(image);
    const float s = static_cast<float>(size);
    // The radius is that of the ring's middle line. With a size of 64 and a width of 6 it is 32 -
    // 3 - 1 = 28, so the outer edge lies at 31, one pixel inside the picture.
    p.FillRing({s / 2, s / 2}, s / 2 - width / 2 - 1, width, color);
    return image;
}

// A round green badge with a white tick.
Image TickPicture(int size) {
    Image image = Disc(size, Color::Hex(0x5BE37A), kTick, Color::white(), size * 0.06f);
    Painter p(image);
    const float s = static_cast<float>(size);
    // Points are shares of the size, with y growing downwards. At a size of 100 the stroke goes
    // from (28, 52) down to (44, 68) and up to (73, 36).
    p.StrokePolyline({{s * 0.28f, s * 0.52f}, {s * 0.44f, s * 0.68f}, {s * 0.73f, s * 0.36f}},
                     s * 0.11f, Color::white());
    return image;
}

// A head and shoulders on a soft disc.
Image AvatarPicture(int size) {
    Image image =
        Disc(size, Color::Hex(0x9C8CFF), Color::Hex(0x5B4BD8), Color::white(), size * 0.05f);
    Painter p(image);
    const float s = static_cast<float>(size);
    // Keeps the shoulders within the disc. At a size of 100 their centre is at y = 92 and they
    // reach about 30 further, past the lower edge, so they are cut to a circle of radius 45.
    const Shape inside = Shape::Circle({s / 2, s / 2}, s / 2 - size * 0.05f);
    p.Draw(Shape::Circle({s / 2, s * 0.4f}, s * 0.17f), Color(1, 1, 1, 0.95f));
    p.Draw(Shape::Ellipse({s / 2, s * 0.92f}, s * 0.32f, s * 0.3f).Clipped(inside),
           Color(1, 1, 1, 0.95f));
    return image;
}

// Makes a sprite with the same border on all four sides, so the corners keep their shape when the
// picture is stretched. The border is in pixels of the painted picture, not in layout units.
SpritePtr Sliced(const UiFactory& ui, const std::string& name, int width, int height,
                 std::function<Image()> paint, float borderPx) {
    return PaintedSprite(name, width, height, 100.f * ui.scaleFactor(), std::move(paint),
                         {0.5f, 0.5f}, SpriteBorder{borderPx, borderPx, borderPx, borderPx});
}

SpritePtr IconPicture(const UiFactory& ui, const std::string& name, IconKind kind, int size) {
    return MetaArt::Picture(ui, name, size, size,
                            [=] { return ArtFactory::IconWithShadow(kind, size); });
}

SpritePtr ButtonPicture(const UiFactory& ui, const std::string& name, ButtonStyle style, int w,
                        int h) {
    // Copies the art factory into the painter, so that it does not rely on ui still existing when
    // it runs.
    return MetaArt::Picture(ui, name, w, h,
                            [look = ui.art(), style, w, h] { return look.Button(style, w, h); });
}
}  // namespace

// The common way from a painter to a sprite here. Width and height must be the pixel size that the
// painter itself uses, since it draws without being told them.
SpritePtr MetaArt::Picture(const UiFactory& ui, const std::string& name, int width, int height,
                           std::function<Image()> paint) {
    return PaintedSprite(name, width, height, 100.f * ui.scaleFactor(), std::move(paint));
}

// Sizes, radius and border width are pixels, so callers convert layout units first. The painter
// copies them all.
SpritePtr MetaArt::PanelPicture(const UiFactory& ui, const std::string& name, int w, int h,
                                float radius, Color top, Color bottom, Color border,
                                float borderWidth) {
    return Picture(ui, name, w, h,
                   [=] { return Panel(w, h, radius, top, bottom, border, borderWidth); });
}

SpritePtr MetaArt::DiscPicture(const UiFactory& ui, const std::string& name, int size, Color top,
                               Color bottom, Color rim, float rimWidth) {
    return Picture(ui, name, size, size, [=] { return Disc(size, top, bottom, rim, rimWidth); });
}

// Builds the whole set in one pass and returns it under shared ownership.
std::shared_ptr<MetaArt> MetaArt::Make(const UiFactory& ui) {
    auto art = std::make_shared<MetaArt>();
    // The set keeps its own copy of the factory and so can outlive the one passed in.
    art->ui = std::make_shared<UiFactory>(ui);
    const Theme& theme = ui.theme();
    // Holds ui by reference, which is fine as long as it is called just within this function;
    // painters must capture the resulting pixel values instead.
    auto px = [&ui](float units) { return ui.Pixels(units); };
    const AchievementLayout list;
    const RankLayout rank;
    const ProfileLayout profile;
    const TabsLayout tabs;
    art->achievementRow =
        PanelPicture(ui, "achievement_row", px(list.row.x), px(list.row.y), px(list.rowRadius),
                     kRowTop, kRowBottom, kRowBorder, static_cast<float>(px(list.rowBorder)));
    art->rankRow =
        PanelPicture(ui, "rank_row", px(rank.row.x), px(rank.row.y), px(rank.rowRadius), kRowTop,
                     kRowBottom, kRowBorder, static_cast<float>(px(rank.rowBorder)));
    // Same size and radius as the ordinary row, so one can take the other's place; the colours and
    // the border width differ.
    art->rankRowSelf =
        PanelPicture(ui, "rank_row_self", px(rank.row.x), px(rank.row.y), px(rank.rowRadius),
                     kSelfTop, kSelfBottom, kSelfBorder, static_cast<float>(px(rank.selfBorder)));
    art->iconDisc =
        DiscPicture(ui, "achievement_icon_disc", px(list.iconDisc.size.x), Color::Hex(0x8E7BFF),
                    Color::Hex(0x5A47E0), Color::white(), px(list.iconDiscRim));
    art->rewardDisc =
        DiscPicture(ui, "achievement_reward_disc", px(list.reward.size.x), Color::Hex(0xFFC95A),
                    theme.buttonAccent, Color::white(), px(list.rewardRim));
    const int tickPx = px(list.tick.size.x);
    art->tick =
        Picture(ui, "achievement_tick", tickPx, tickPx, [tickPx] { return TickPicture(tickPx); });
    art->claim = ButtonPicture(ui, "achievement_claim", ButtonStyle::Primary, px(list.claim.size.x),
                               px(list.claim.size.y));
    const int barWidth = px(list.progress.size.x), barHeight = px(list.progress.size.y);
    const Color track = Color::Hex(0xD9DCF5), trackBottom = Color::Hex(0xE4E6FA);
    // The radius is half the height, which makes the ends round, and the slice border is the same
    // half. At a height of 24 both are 12, so stretching the bar leaves its ends unchanged. The
    // border width is 0, so kRowBorder is not drawn.
    art->progressTrack = Sliced(
        ui, "achievement_track", barWidth, barHeight,
        [=] {
            return Panel(barWidth, barHeight, barHeight * 0.5f, track, trackBottom, kRowBorder, 0);
        },
        barHeight * 0.5f);
    // Same size, radius and slice border as the track, so the two shapes match when laid over each
    // other. The third colour only fills the border argument, which a width of 0 leaves unused.
    const Color fillTop = Color::Hex(0x6FF0D8), fill = theme.progressFill;
    art->progressFill = Sliced(
        ui, "achievement_fill", barWidth, barHeight,
        [=] { return Panel(barWidth, barHeight, barHeight * 0.5f, fillTop, fill, fill, 0); },
        barHeight * 0.5f);
    art->gameGoalIcon = IconPicture(ui, "goal_games", IconKind::Star, px(list.icon.size.x));
    art->scoreGoalIcon = IconPicture(ui, "goal_score", IconKind::Crown, px(list.icon.size.x));
    // The order fixes the index in boosterIcons: 0 hammer, 1 undo, 2 rotate, 3 remove. Code that
    // picks a reward's icon by index depends on it.
    const std::array<IconKind, 4> boosters{IconKind::Hammer, IconKind::Undo, IconKind::Rotate,
                                           IconKind::Remove};
    for (size_t i = 0; i < boosters.size(); ++i) {
        art->boosterIcons[i] = IconPicture(ui, "reward_" + std::string(IconName(boosters[i])),
                                           boosters[i], px(list.rewardIcon.size.x));
    }
    // A radius of half the height gives the tag round ends: a height of 40 gives 20. It has no
    // border.
    art->youTag = PanelPicture(ui, "rank_you", px(rank.you.size.x), px(rank.you.size.y),
                               px(rank.you.size.y / 2), Color::Hex(0xFFC95A), theme.buttonAccent,
                               theme.buttonAccent, 0);
    const int avatarPx = px(rank.avatar.size.x);
    art->avatar = Picture(ui, "rank_avatar", avatarPx, avatarPx,
                          [avatarPx] { return AvatarPicture(avatarPx); });
    // White at both ends of the gradient gives a plain white dot, and the rim takes the chart's
    // colour.
    art->chartDot = DiscPicture(ui, "chart_dot", px(profile.dot), Color::white(), Color::white(),
                                kChartColor, px(profile.dotRim));
    // Size and ring width are turned into pixels before the painter is made, because the painter
    // must not call px later.
    const int selectedPx = px(profile.selected);
    const float ringWidth = static_cast<float>(px(profile.selectedRing));
    const Color ring = theme.buttonAccent;
    art->chartSelected = Picture(ui, "chart_selected", selectedPx, selectedPx,
                                 [=] { return RingPicture(selectedPx, ringWidth, ring); });
    const Vector2 tab = tabs.TabSize();
    art->tabOn = ButtonPicture(ui, "tab_on", ButtonStyle::Secondary, px(tab.x), px(tab.y));
    return art;
}
