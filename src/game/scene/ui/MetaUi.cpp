#include "game/scene/ui/MetaUi.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/framework/PopupManager.h"
#include "common/framework/ScreenManager.h"
#include "common/presentation/TouchVisualizer.h"
#include "common/presentation/UIAnimation.h"
#include "common/services/LocalizedText.h"
#include "game/menus/SoundButton.h"
#include "game/menus/TestModeManager.h"
#include "game/meta/AchievementButton.h"
#include "game/meta/AchievementItem.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/AchievementPopup.h"
#include "game/meta/AchievementTable.h"
#include "game/meta/BoosterReward.h"
#include "game/meta/CompleteGameGoal.h"
#include "game/meta/NewAchievementPopup.h"
#include "game/meta/ProfileButton.h"
#include "game/meta/ProfilePopup.h"
#include "game/meta/RankItem.h"
#include "game/meta/RankPopup.h"
#include "game/meta/ReachHighScoreGoal.h"
#include "game/meta/ScoreChart.h"
#include "game/meta/ServerManager.h"
#include "game/meta/VerticalListLayout.h"
#include "game/scene/art/PaintedSprite.h"
#include "game/scene/ui/InterfaceContext.h"
#include "game/scene/ui/PopupUi.h"
#include "platform/engine/Painter.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/ToggleGroup.h"
#include "platform/services/Log.h"

using namespace platform;
using namespace Quillon::Common;
using Shape = Painter::Shape;
using Fill = Painter::Fill;

// Pictures shared by the rows and chart parts the popups make while the game runs.
struct MetaArt {
    std::shared_ptr<UiFactory> ui;  // outlives the build, for the rows made later
    SpritePtr achievementRow, rankRow, rankRowSelf, iconDisc, rewardDisc, tick, claim;
    SpritePtr progressTrack, progressFill, gameGoalIcon, scoreGoalIcon, youTag, avatar;
    std::array<SpritePtr, 4> boosterIcons;
    SpritePtr chartDot, chartSelected, tabOn;
};

namespace {
// Sizes on the reference canvas.
constexpr Vector2 kAchievementCard{940, 1480};
constexpr Vector2 kNewAchievementCard{860, 860};
constexpr Vector2 kProfileCard{940, 1440};
constexpr Vector2 kRankCard{940, 1560};
constexpr Vector2 kAchievementRow{800, 176};
constexpr Vector2 kRankRow{800, 112};
constexpr Vector2 kTabs{780, 104};
constexpr Vector2 kChartPanel{820, 720};
constexpr float kIconDisc = 112;
constexpr float kRewardDisc = 84;
constexpr Vector2 kClaimButton{168, 88};
constexpr Vector2 kProgress{340, 30};
constexpr float kChartDot = 36;
constexpr float kChartHit = 96;
constexpr float kChartLine = 8;
// Room around the plotted area: the maximum's label above, the dates below.
constexpr float kChartLeft = 30, kChartRight = 30, kChartTop = 96, kChartBottom = 90;

const Color kRowTop = Color::Hex(0xF7F7FF);
const Color kRowBottom = Color::Hex(0xECEEFF);
const Color kRowBorder = Color::Hex(0xD9DCFF);
const Color kSelfTop = Color::Hex(0xFFF6D6);
const Color kSelfBottom = Color::Hex(0xFFE9A8);
const Color kSelfBorder = Color::Hex(0xFFB22E);
const Color kChartColor = Color::Hex(0x6F5CF0);
const Color kGuide = Color::Hex(0xDDE0F7);
const Color kScoreOnLight = Color::Hex(0xD9770B);
const Color kMuted = Color::Hex(0x6E6AA8);
const Color kTick = Color::Hex(0x3EC45A);

// --- Pictures -----------------------------------------------------------------------------------

Image Panel(int w, int h, float radius, Color top, Color bottom, Color border, float borderWidth) {
    Image image(w, h);
    Painter p(image);
    const Shape shape = Shape::RoundedRect(Rect{1, 1, w - 2.f, h - 2.f}, radius);
    p.Draw(shape, Fill::Vertical(0, static_cast<float>(h), top, bottom));
    if (borderWidth > 0) p.Draw(shape.Grown(-borderWidth * 0.5f).Outline(borderWidth), border);
    return image;
}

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
    p.FillRing({s / 2, s / 2}, s / 2 - width / 2 - 1, width, color);
    return image;
}

// A round green badge with a white tick.
Image TickPicture(int size) {
    Image image = Disc(size, Color::Hex(0x5BE37A), kTick, Color::white(), size * 0.06f);
    Painter p(image);
    const float s = static_cast<float>(size);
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
    const Shape inside = Shape::Circle({s / 2, s / 2}, s / 2 - size * 0.05f);
    p.Draw(Shape::Circle({s / 2, s * 0.4f}, s * 0.17f), Color(1, 1, 1, 0.95f));
    p.Draw(Shape::Ellipse({s / 2, s * 0.92f}, s * 0.32f, s * 0.3f).Clipped(inside),
           Color(1, 1, 1, 0.95f));
    return image;
}

SpritePtr Sliced(const UiFactory& ui, const std::string& name, int width, int height,
                 std::function<Image()> paint, float borderPx) {
    return PaintedSprite(name, width, height, 100.f * ui.scaleFactor(), std::move(paint),
                         {0.5f, 0.5f}, SpriteBorder{borderPx, borderPx, borderPx, borderPx});
}

// A picture painted when first shown.
SpritePtr Picture(const UiFactory& ui, const std::string& name, int width, int height,
                  std::function<Image()> paint) {
    return PaintedSprite(name, width, height, 100.f * ui.scaleFactor(), std::move(paint));
}

SpritePtr PanelPicture(const UiFactory& ui, const std::string& name, int w, int h, float radius,
                       Color top, Color bottom, Color border, float borderWidth) {
    return Picture(ui, name, w, h,
                   [=] { return Panel(w, h, radius, top, bottom, border, borderWidth); });
}

SpritePtr DiscPicture(const UiFactory& ui, const std::string& name, int size, Color top,
                      Color bottom, Color rim, float rimWidth) {
    return Picture(ui, name, size, size, [=] { return Disc(size, top, bottom, rim, rimWidth); });
}

SpritePtr IconPicture(const UiFactory& ui, const std::string& name, IconKind kind, int size) {
    return Picture(ui, name, size, size, [=] { return ArtFactory::IconWithShadow(kind, size); });
}

SpritePtr ButtonPicture(const UiFactory& ui, const std::string& name, ButtonStyle style, int w,
                        int h) {
    return Picture(ui, name, w, h,
                   [look = ui.art(), style, w, h] { return look.Button(style, w, h); });
}

std::shared_ptr<MetaArt> MakeArt(const UiFactory& ui) {
    auto art = std::make_shared<MetaArt>();
    art->ui = std::make_shared<UiFactory>(ui);
    const Theme& theme = ui.theme();
    auto px = [&ui](float units) { return ui.Pixels(units); };
    art->achievementRow =
        PanelPicture(ui, "achievement_row", px(kAchievementRow.x), px(kAchievementRow.y), px(34),
                     kRowTop, kRowBottom, kRowBorder, static_cast<float>(px(3)));
    art->rankRow = PanelPicture(ui, "rank_row", px(kRankRow.x), px(kRankRow.y), px(28), kRowTop,
                                kRowBottom, kRowBorder, static_cast<float>(px(3)));
    art->rankRowSelf = PanelPicture(ui, "rank_row_self", px(kRankRow.x), px(kRankRow.y), px(28),
                                    kSelfTop, kSelfBottom, kSelfBorder, static_cast<float>(px(5)));
    art->iconDisc = DiscPicture(ui, "achievement_icon_disc", px(kIconDisc), Color::Hex(0x8E7BFF),
                                Color::Hex(0x5A47E0), Color::white(), px(5));
    art->rewardDisc = DiscPicture(ui, "achievement_reward_disc", px(kRewardDisc),
                                  Color::Hex(0xFFC95A), theme.buttonAccent, Color::white(), px(4));
    const int tickPx = px(76);
    art->tick =
        Picture(ui, "achievement_tick", tickPx, tickPx, [tickPx] { return TickPicture(tickPx); });
    art->claim = ButtonPicture(ui, "achievement_claim", ButtonStyle::Primary, px(kClaimButton.x),
                               px(kClaimButton.y));
    const int barWidth = px(kProgress.x), barHeight = px(kProgress.y);
    const Color track = Color::Hex(0xD9DCF5), trackBottom = Color::Hex(0xE4E6FA);
    art->progressTrack = Sliced(
        ui, "achievement_track", barWidth, barHeight,
        [=] {
            return Panel(barWidth, barHeight, barHeight * 0.5f, track, trackBottom, kRowBorder, 0);
        },
        barHeight * 0.5f);
    const Color fillTop = Color::Hex(0x6FF0D8), fill = theme.progressFill;
    art->progressFill = Sliced(
        ui, "achievement_fill", barWidth, barHeight,
        [=] { return Panel(barWidth, barHeight, barHeight * 0.5f, fillTop, fill, fill, 0); },
        barHeight * 0.5f);
    art->gameGoalIcon = IconPicture(ui, "goal_games", IconKind::Star, px(64));
    art->scoreGoalIcon = IconPicture(ui, "goal_score", IconKind::Crown, px(64));
    const std::array<IconKind, 4> boosters{IconKind::Hammer, IconKind::Undo, IconKind::Rotate,
                                           IconKind::Remove};
    for (size_t i = 0; i < boosters.size(); ++i) {
        art->boosterIcons[i] =
            IconPicture(ui, "reward_" + std::string(IconName(boosters[i])), boosters[i], px(54));
    }
    art->youTag = PanelPicture(ui, "rank_you", px(96), px(46), px(23), Color::Hex(0xFFC95A),
                               theme.buttonAccent, theme.buttonAccent, 0);
    const int avatarPx = px(76);
    art->avatar = Picture(ui, "rank_avatar", avatarPx, avatarPx,
                          [avatarPx] { return AvatarPicture(avatarPx); });
    art->chartDot = DiscPicture(ui, "chart_dot", px(kChartDot), Color::white(), Color::white(),
                                kChartColor, px(9));
    const int selectedPx = px(66);
    const float ringWidth = static_cast<float>(px(7));
    const Color ring = theme.buttonAccent;
    art->chartSelected = Picture(ui, "chart_selected", selectedPx, selectedPx,
                                 [=] { return RingPicture(selectedPx, ringWidth, ring); });
    const Vector2 tab{(kTabs.x - 16) / 3 - 6, kTabs.y - 16};
    art->tabOn = ButtonPicture(ui, "tab_on", ButtonStyle::Secondary, px(tab.x), px(tab.y));
    return art;
}

// --- Small builders -----------------------------------------------------------------------------

GameObject* Child(UiFactory& ui, GameObject& parent, const std::string& name, Vector2 anchor,
                  Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    return ui.Node(&parent.transform(), name, anchor, position, size, pivot);
}

UI::Text* Localize(UI::Text* text) {
    text->gameObject().AddComponent<LocalizedText>();
    return text;
}

template <class T>
void OnClick(UI::Button* button, Ref<T> target, void (T::*handler)()) {
    button->onClick.Subscribe([target, handler] {
        if (target) (target.get()->*handler)();
    });
}

UI::Button* Sounded(UI::Button* button) {
    button->gameObject().AddComponent<SoundButton>();
    return button;
}

// A scrolling list whose rows stack themselves; returns the content the rows go into.
Transform* ScrollList(UiFactory& ui, GameObject* view, UI::ScrollRect*& scroll) {
    Transform* content = PopupUi::ScrollList(ui, view, scroll);
    auto* layout = content->gameObject().AddComponent<VerticalListLayout>();
    layout->spacing = 14;
    layout->paddingTop = 8;
    layout->paddingBottom = 24;
    return content;
}

// Three exclusive tabs in a dark pill; the chosen one wears a blue face.
std::array<UI::Toggle*, 3> Tabs(UiFactory& ui, const MetaArt& art, Transform* parent, float y,
                                const std::array<const char*, 3>& names,
                                const std::array<const char*, 3>& keys) {
    GameObject* track = ui.Node(parent, "Tabs", {0.5f, 1}, {0, y}, kTabs, {0.5f, 1});
    const int trackW = ui.Pixels(kTabs.x), trackH = ui.Pixels(kTabs.y);
    ui.Picture(track,
               ui.Sprite("tabs_track", trackW, trackH, [trackW, trackH](const ArtFactory& a) {
                   return a.ProgressTrack(trackW, trackH);
               }));
    auto* group = track->AddComponent<UI::ToggleGroup>();
    group->SetAllowSwitchOff(false);
    std::array<UI::Toggle*, 3> toggles{};
    const float width = (kTabs.x - 16) / 3;
    for (size_t i = 0; i < 3; ++i) {
        GameObject* node =
            Child(ui, *track, names[i], {0, 0.5f}, {8 + width * (static_cast<float>(i) + 0.5f), 2},
                  {width - 6, kTabs.y - 16});
        UI::Image* hit = ui.Tint(node, Color(1, 1, 1, 0), true);
        GameObject* face = ui.Fill(&node->transform(), "On");
        UI::Image* onFace = ui.Picture(face, art.tabOn);
        onFace->SetRaycastTarget(false);
        onFace->SetRendererAlpha(0);
        GameObject* labelNode = ui.Fill(&node->transform(), "Label");
        labelNode->transform().SetOffsetMin({10, 10});
        labelNode->transform().SetOffsetMax({-10, 0});
        UI::Text* label = Localize(
            ui.Label(labelNode, keys[i], ui.theme().fontSmall + 2, ui.theme().textPrimary));
        UiFactory::BestFit(label, 18, ui.theme().fontSmall + 2);
        label->SetShadow(true, ui.theme().shadow, {0, -2});
        auto* toggle = node->AddComponent<UI::Toggle>();
        toggle->SetTransition(UI::Transition::Scale);
        toggle->SetTargetGraphic(hit);
        toggle->SetGraphic(onFace);
        toggle->SetGroup(group);
        node->AddComponent<SoundButton>();
        toggles[i] = toggle;
    }
    return toggles;
}

// --- Row templates ------------------------------------------------------------------------------

void BuildAchievementRow(const std::shared_ptr<MetaArt>& art, GameObject& root) {
    UiFactory& ui = *art->ui;
    const Theme& theme = ui.theme();
    Transform& t = root.transform();
    t.SetAnchors({0.5f, 1}, {0.5f, 1});
    t.SetPivot({0.5f, 1});
    t.SetSizeDelta(kAchievementRow);
    auto* item = root.AddComponent<AchievementItem>();

    item->background = ui.Picture(ui.Fill(&t, "Background"), art->achievementRow);
    item->background->SetRaycastTarget(false);

    GameObject* disc =
        Child(ui, root, "IconDisc", {0, 0.5f}, {20 + kIconDisc * 0.5f, 0}, {kIconDisc, kIconDisc});
    ui.Picture(disc, art->iconDisc)->SetRaycastTarget(false);
    GameObject* glyph = Child(ui, *disc, "Icon", {0.5f, 0.5f}, {0, 2}, {64, 64});
    item->icon = ui.Picture(glyph, art->gameGoalIcon);
    item->icon->SetRaycastTarget(false);
    item->icon->SetPreserveAspect(true);
    item->gameGoalIcon = art->gameGoalIcon;
    item->scoreGoalIcon = art->scoreGoalIcon;

    GameObject* name = Child(ui, root, "Name", {0, 0.5f}, {152, 26}, {350, 56}, {0, 0.5f});
    item->nameText =
        ui.Label(name, "", theme.fontBody - 4, theme.textOnLight, TextAnchor::MiddleLeft);
    // One line, shrunk to fit: long translations must not spill onto the progress bar.
    item->nameText->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
    UiFactory::BestFit(item->nameText.get(), 18, theme.fontBody - 4);

    GameObject* bar = Child(ui, root, "Progress", {0, 0.5f}, {152, -32}, kProgress, {0, 0.5f});
    UI::Image* track = ui.Picture(bar, art->progressTrack);
    track->SetType(ImageType::Sliced);
    track->SetRaycastTarget(false);
    GameObject* fill = ui.Fill(&bar->transform(), "Fill");
    UI::Image* fillImage = ui.Picture(fill, art->progressFill);
    fillImage->SetType(ImageType::Sliced);
    fillImage->SetRaycastTarget(false);
    auto* slider = bar->AddComponent<UI::Slider>();
    slider->SetTransition(UI::Transition::None);
    slider->SetInteractable(false);
    slider->SetFillRect(&fill->transform());
    slider->SetValueWithoutNotify(0);
    item->progress = slider;

    GameObject* reward =
        Child(ui, root, "Reward", {1, 0.5f}, {-240, 16}, {kRewardDisc, kRewardDisc});
    ui.Picture(reward, art->rewardDisc)->SetRaycastTarget(false);
    GameObject* rewardGlyph = Child(ui, *reward, "Icon", {0.5f, 0.5f}, {0, 1}, {54, 54});
    item->rewardIcon = ui.Picture(rewardGlyph, art->boosterIcons[0]);
    item->rewardIcon->SetRaycastTarget(false);
    item->rewardIcon->SetPreserveAspect(true);
    GameObject* count = Child(ui, root, "RewardCount", {1, 0.5f}, {-240, -52}, {130, 40});
    item->rewardText = ui.Label(count, "x 1", theme.fontSmall, theme.textOnLight);

    GameObject* claimNode = Child(ui, root, "ClaimButton", {1, 0.5f}, {-108, 0}, kClaimButton);
    UI::Image* claimFace = ui.Picture(claimNode, art->claim);
    GameObject* claimLabel = ui.Fill(&claimNode->transform(), "Label");
    claimLabel->transform().SetOffsetMin({10, kClaimButton.y * 0.1f});
    claimLabel->transform().SetOffsetMax({-10, 0});
    UI::Text* claimText =
        Localize(ui.Label(claimLabel, "Claim", theme.fontSmall + 4, theme.textPrimary));
    UiFactory::BestFit(claimText, 18, theme.fontSmall + 4);
    claimText->SetShadow(true, theme.shadow, {0, -2});
    auto* claim = claimNode->AddComponent<UI::Button>();
    claim->SetTransition(UI::Transition::Scale);
    claim->SetTargetGraphic(claimFace);
    claimNode->AddComponent<SoundButton>();
    item->claimButton = claim;
    OnClick(claim, Ref<AchievementItem>(item), &AchievementItem::OnClickClaim);

    GameObject* tick = Child(ui, root, "Tick", {1, 0.5f}, {-108, 14}, {76, 76});
    item->tickIcon = ui.Picture(tick, art->tick);
    item->tickIcon->SetRaycastTarget(false);
    GameObject* claimed = Child(ui, *tick, "Claimed", {0.5f, 0}, {0, -24}, {170, 36});
    Localize(ui.Label(claimed, "Claimed", theme.fontSmall - 4, kMuted));
    tick->SetActive(false);
}

void BuildRankRow(const std::shared_ptr<MetaArt>& art, GameObject& root) {
    UiFactory& ui = *art->ui;
    const Theme& theme = ui.theme();
    Transform& t = root.transform();
    t.SetAnchors({0.5f, 1}, {0.5f, 1});
    t.SetPivot({0.5f, 1});
    t.SetSizeDelta(kRankRow);
    auto* item = root.AddComponent<RankItem>();

    item->background = ui.Picture(ui.Fill(&t, "Background"), art->rankRow);
    item->background->SetRaycastTarget(false);
    GameObject* self = ui.Fill(&t, "BackgroundSelf");
    item->backgroundSelf = ui.Picture(self, art->rankRowSelf);
    item->backgroundSelf->SetRaycastTarget(false);
    GameObject* you = Child(ui, *self, "You", {1, 0.5f}, {-268, 0}, {96, 46});
    ui.Picture(you, art->youTag)->SetRaycastTarget(false);
    UI::Text* youText = Localize(ui.Label(ui.Fill(&you->transform(), "Label"), "You",
                                          theme.fontSmall - 4, theme.textPrimary));
    UiFactory::BestFit(youText, 14, theme.fontSmall - 4);
    self->SetActive(false);

    GameObject* rank = Child(ui, root, "Rank", {0, 0.5f}, {64, 0}, {108, 64});
    item->rankText = ui.Label(rank, "", theme.fontBody + 4, theme.textOnLight);
    UiFactory::BestFit(item->rankText.get(), 18, theme.fontBody + 4);
    GameObject* avatar = Child(ui, root, "Avatar", {0, 0.5f}, {160, 0}, {76, 76});
    item->playerIcon = ui.Picture(avatar, art->avatar);
    item->playerIcon->SetRaycastTarget(false);
    GameObject* name = Child(ui, root, "Name", {0, 0.5f}, {214, 0}, {300, 60}, {0, 0.5f});
    item->nameText =
        ui.Label(name, "", theme.fontBody - 2, theme.textOnLight, TextAnchor::MiddleLeft, false);
    UiFactory::BestFit(item->nameText.get(), 18, theme.fontBody - 2);
    GameObject* score = Child(ui, root, "Score", {1, 0.5f}, {-30, 0}, {190, 60}, {1, 0.5f});
    item->scoreText =
        ui.Label(score, "", theme.fontBody + 2, kScoreOnLight, TextAnchor::MiddleRight);
}

void BuildChartPoint(const std::shared_ptr<MetaArt>& art, GameObject& root) {
    UiFactory& ui = *art->ui;
    root.transform().SetSizeDelta({kChartHit, kChartHit});
    ui.Tint(&root, Color(1, 1, 1, 0), true);
    auto* point = root.AddComponent<ScorePoint>();
    GameObject* selected = Child(ui, root, "Selected", {0.5f, 0.5f}, {0, 0}, {66, 66});
    point->selectedImage = ui.Picture(selected, art->chartSelected);
    point->selectedImage->SetRaycastTarget(false);
    GameObject* dot = Child(ui, root, "Dot", {0.5f, 0.5f}, {0, 0}, {kChartDot, kChartDot});
    ui.Picture(dot, art->chartDot)->SetRaycastTarget(false);
    GameObject* label = Child(ui, root, "Score", {0.5f, 0.5f}, {0, 50}, {200, 46});
    point->scoreText = ui.Label(label, "0", ui.theme().fontSmall + 2, ui.theme().textOnLight,
                                TextAnchor::MiddleCenter, false);
}

void BuildChartLine(GameObject& root) {
    root.transform().SetSizeDelta({kChartLine, kChartLine});
    auto* line = root.AddComponent<UI::Image>();
    line->SetColor(kChartColor);
    line->SetRaycastTarget(false);
}

void BuildDateLabel(const std::shared_ptr<MetaArt>& art, GameObject& root) {
    UiFactory& ui = *art->ui;
    root.transform().SetSizeDelta({90, 80});
    root.transform().SetPivot({0.5f, 1});
    ui.Label(&root, "", ui.theme().fontSmall, kMuted, TextAnchor::MiddleCenter, false);
}

Prefab MakePrefab(const std::string& name, std::function<void(GameObject&)> build) {
    Prefab prefab;
    prefab.name = name;
    prefab.isRect = true;
    prefab.build = std::move(build);
    return prefab;
}

void ShowPopup(const std::string& id) {
    if (PopupManager* popups = PopupManager::Instance()) popups->Show(id);
}
}  // namespace

// --- Builders -----------------------------------------------------------------------------------

void MetaUi::Build(InterfaceContext& context) {
    BuildManagers(context);
    const std::shared_ptr<MetaArt> art = MakeArt(context.ui);
    BuildAchievementPopup(context, art);
    BuildNewAchievementPopup(context);
    BuildProfilePopup(context, art);
    BuildRankPopup(context, art);
    BuildHomeButtons(context);
    BuildTouchMarker(context);
}

void MetaUi::BuildManagers(InterfaceContext& /*context*/) {
    World& world = *World::Current();
    GameObject* root = world.CreateGameObject("MetaManagers");
    GameObject* holder = world.CreateGameObject("AchievementManager", &root->transform());
    // Filled while inactive: the manager loads the claimed flags onto the list in its creation
    // step.
    holder->SetActive(false);
    auto* manager = holder->AddComponent<AchievementManager>();
    for (const AchievementRecord& record : AchievementTable::Load()) {
        GameObject* entry = world.CreateGameObject("Achievement_" + std::to_string(record.id),
                                                   &holder->transform());
        auto achievement = std::make_shared<Achievement>();
        achievement->id = record.id;
        GameObject* goalObject = world.CreateGameObject("Goal", &entry->transform());
        if (record.goalKind == AchievementRecord::GoalKind::CompleteGame) {
            goalObject->AddComponent<CompleteGameGoal>()->gameCount = record.threshold;
            achievement->goal = goalObject->GetComponent<CompleteGameGoal>();
        } else {
            goalObject->AddComponent<ReachHighScoreGoal>()->score = record.threshold;
            achievement->goal = goalObject->GetComponent<ReachHighScoreGoal>();
        }
        auto* reward =
            world.CreateGameObject("Reward", &entry->transform())->AddComponent<BoosterReward>();
        reward->boosterType = static_cast<BoosterManager::BoosterType>(record.boosterType);
        reward->num = record.boosterCount;
        achievement->reward = reward;
        manager->achievements.push_back(std::move(achievement));
    }
    holder->SetActive(true);
    world.CreateGameObject("ServerManager", &root->transform())->AddComponent<ServerManager>();
    world.CreateGameObject("TestModeManager", &root->transform())->AddComponent<TestModeManager>();
}

void MetaUi::BuildAchievementPopup(InterfaceContext& context, const std::shared_ptr<MetaArt>& art) {
    UiFactory& ui = context.ui;
    PopupCard card = PopupUi::MakeCard(context, "achievement", "Achievements", kAchievementCard);
    auto* popup = PopupUi::Attach<AchievementPopup>(context, card, "achievement");
    PopupUi::CloseButton(context, card, *popup);
    GameObject* view = ui.Fill(card.content, "List");
    view->transform().SetOffsetMin({-20, -10});
    view->transform().SetOffsetMax({20, PopupUi::kListRise});
    UI::ScrollRect* scroll = nullptr;
    popup->listContent = ScrollList(ui, view, scroll);
    popup->listScrollRect = scroll;
    popup->achievementItem =
        MakePrefab("AchievementItem", [art](GameObject& root) { BuildAchievementRow(art, root); });
}

void MetaUi::BuildNewAchievementPopup(InterfaceContext& context) {
    UiFactory& ui = context.ui;
    const Theme& theme = ui.theme();
    PopupCard card =
        PopupUi::MakeCard(context, "new_achievement", "New Achievement!", kNewAchievementCard);
    auto* popup = PopupUi::Attach<NewAchievementPopup>(context, card, "new_achievement");
    Transform* body = card.content;

    GameObject* glow = ui.Node(body, "Glow", {0.5f, 1}, {0, -170}, {340, 340});
    const int haloPx = ui.Pixels(340);
    const auto paintHalo = [haloPx] {
        Image halo(haloPx, haloPx);
        Painter p(halo);
        const float s = static_cast<float>(halo.width);
        p.FillCircle({s / 2, s / 2}, s / 2,
                     Fill::Radial({s / 2, s / 2}, s / 2, Color::Hex(0xFFE27A, 0.9f),
                                  Color::Hex(0xFFE27A, 0)));
        return halo;
    };
    ui.Picture(glow, Picture(ui, "new_achievement_glow", haloPx, haloPx, paintHalo))
        ->SetRaycastTarget(false);
    GameObject* disc = ui.Node(body, "TrophyDisc", {0.5f, 1}, {0, -170}, {220, 220});
    ui.Picture(disc, DiscPicture(ui, "new_achievement_disc", ui.Pixels(220), Color::Hex(0x8E7BFF),
                                 Color::Hex(0x5A47E0), Color::white(), ui.Pixels(8)))
        ->SetRaycastTarget(false);
    ui.Icon(ui.Node(&disc->transform(), "Trophy", {0.5f, 0.5f}, {0, 4}, {132, 132}),
            IconKind::Trophy);
    GameObject* text = ui.Node(body, "NotifyText", {0.5f, 1}, {0, -390}, {660, 150}, {0.5f, 1});
    popup->notifyText =
        UiFactory::BestFit(Localize(ui.Label(text, "You reached a new goal. Claim your reward!",
                                             theme.fontBody + 4, theme.textOnLight)),
                           26);
    popup->notifyText->SetLineSpacing(1.1f);
    UI::Button* claim =
        Sounded(ui.LocalizedTextButton(body, "NewAchievementClaim", "Claim", ButtonStyle::Primary,
                                       {0.5f, 0}, {0, 80}, {480, 132}, IconKind::Check));
    OnClick(claim, Ref<NewAchievementPopup>(popup), &NewAchievementPopup::OnClickClaim);
}

void MetaUi::BuildProfilePopup(InterfaceContext& context, const std::shared_ptr<MetaArt>& art) {
    UiFactory& ui = context.ui;
    const Theme& theme = ui.theme();
    PopupCard card = PopupUi::MakeCard(context, "profile", "Profile", kProfileCard);
    auto* popup = PopupUi::Attach<ProfilePopup>(context, card, "profile");
    PopupUi::CloseButton(context, card, *popup);
    Ref<ProfilePopup> self(popup);
    Transform* body = card.content;

    // The best score, in the dark pill the home screen uses for it.
    const Vector2 best{620, 124};
    GameObject* pill = ui.Node(body, "BestScore", {0.5f, 1}, {0, -10}, best, {0.5f, 1});
    const int pillW = ui.Pixels(best.x), pillH = ui.Pixels(best.y);
    ui.Picture(pill, ui.Sprite("profile_best", pillW, pillH, [pillW, pillH](const ArtFactory& a) {
        return a.ProgressTrack(pillW, pillH);
    }));
    ui.Icon(ui.Node(&pill->transform(), "Crown", {0, 0.5f}, {84, 0}, {84, 84}), IconKind::Crown);
    GameObject* caption =
        ui.Node(&pill->transform(), "Caption", {0, 0.5f}, {150, 26}, {280, 44}, {0, 0.5f});
    UI::Text* captionText =
        UiFactory::BestFit(Localize(ui.Label(caption, "Best Score", theme.fontSmall,
                                             theme.textSecondary, TextAnchor::MiddleLeft)),
                           18);
    // One line that shrinks: wrapped, a long caption ran onto the score below it.
    captionText->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
    GameObject* number =
        ui.Node(&pill->transform(), "Number", {0, 0.5f}, {150, -20}, {420, 64}, {0, 0.5f});
    popup->bestScoreText = UiFactory::BestFit(
        ui.Label(number, "0", theme.fontHeading + 6, theme.textAccent, TextAnchor::MiddleLeft), 28);

    const std::array<UI::Toggle*, 3> tabs =
        Tabs(ui, *art, body, -best.y - 40, {"WeekButton", "MonthButton", "YearButton"},
             {"Week", "Month", "Year"});
    popup->weekButton = tabs[0];
    popup->monthButton = tabs[1];
    popup->yearButton = tabs[2];
    for (UI::Toggle* toggle : tabs) {
        toggle->onValueChanged.Subscribe([self](bool value) {
            if (self) self->OnToggleButtonValueChanged(value);
        });
    }

    const float rangeY = -best.y - 40 - kTabs.y - 30;
    GameObject* range = ui.Node(body, "RangeText", {0.5f, 1}, {0, rangeY}, {700, 64}, {0.5f, 1});
    UI::Text* rangeText = ui.Label(range, "", theme.fontHeading - 6, theme.textOnLight);

    GameObject* panel =
        ui.Node(body, "ChartPanel", {0.5f, 1}, {0, rangeY - 74}, kChartPanel, {0.5f, 1});
    ui.Picture(panel,
               PanelPicture(ui, "chart_panel", ui.Pixels(kChartPanel.x), ui.Pixels(kChartPanel.y),
                            ui.Pixels(36), kRowTop, Color::Hex(0xF0F1FF), kRowBorder,
                            static_cast<float>(ui.Pixels(3))));
    GameObject* plot = ui.Fill(&panel->transform(), "Chart");
    plot->transform().SetOffsetMin({kChartLeft, kChartBottom});
    plot->transform().SetOffsetMax({-kChartRight, -kChartTop});
    // Guides at the bottom, middle and top of the plotted range, behind the chart's own objects.
    const float plotHeight = kChartPanel.y - kChartTop - kChartBottom;
    for (int i = 0; i < 3; ++i) {
        const float y =
            kChartBottom + ScoreChart::kBaseline + (plotHeight - ScoreChart::kBaseline) * 0.5f * i;
        GameObject* guide = ui.Node(&panel->transform(), "Guide" + std::to_string(i), {0.5f, 0},
                                    {0, y}, {kChartPanel.x - 2 * kChartLeft, 3});
        ui.Tint(guide, kGuide, false);
        guide->transform().SetAsFirstSibling();
    }
    auto* chart = panel->AddComponent<ScoreChart>();
    chart->chartRoot = &plot->transform();
    chart->rangeText = rangeText;
    chart->scorePointTemplate =
        MakePrefab("ScorePoint", [art](GameObject& root) { BuildChartPoint(art, root); });
    chart->scoreLineTemplate =
        MakePrefab("ScoreLine", [](GameObject& root) { BuildChartLine(root); });
    chart->dateTextTemplate =
        MakePrefab("DateText", [art](GameObject& root) { BuildDateLabel(art, root); });
    popup->scoreChart = chart;

    UI::Button* rank =
        Sounded(ui.LocalizedTextButton(body, "RankButton", "Rank", ButtonStyle::Primary, {0.5f, 0},
                                       {0, 70}, {520, 130}, IconKind::Trophy));
    OnClick(rank, self, &ProfilePopup::ShowRankPopup);
}

void MetaUi::BuildRankPopup(InterfaceContext& context, const std::shared_ptr<MetaArt>& art) {
    UiFactory& ui = context.ui;
    const Theme& theme = ui.theme();
    PopupCard card = PopupUi::MakeCard(context, "rank", "Rank", kRankCard);
    auto* popup = PopupUi::Attach<RankPopup>(context, card, "rank");
    PopupUi::CloseButton(context, card, *popup);
    Ref<RankPopup> self(popup);
    Transform* body = card.content;

    const std::array<UI::Toggle*, 3> tabs =
        Tabs(ui, *art, body, -6, {"TodayButton", "WeekButton", "MonthButton"},
             {"Today", "This Week", "This Month"});
    popup->todayButton = tabs[0];
    popup->weekButton = tabs[1];
    popup->monthButton = tabs[2];
    for (UI::Toggle* toggle : tabs) {
        toggle->onValueChanged.Subscribe([self](bool value) {
            if (self) self->OnToggleButtonValueChanged(value);
        });
    }

    // The list between the tabs and the pinned row.
    const float pinnedHeight = kRankRow.y + 20;
    GameObject* view = ui.Fill(body, "List");
    view->transform().SetOffsetMin({-20, pinnedHeight + 16});
    view->transform().SetOffsetMax({20, -(kTabs.y + 30)});
    UI::ScrollRect* scroll = nullptr;
    popup->listContent = ScrollList(ui, view, scroll);
    popup->listScrollRect = scroll;
    popup->rankItem = MakePrefab("RankItem", [art](GameObject& root) { BuildRankRow(art, root); });

    GameObject* pinnedHolder = ui.Node(body, "SelfRank", {0.5f, 0}, {0, 8}, kRankRow, {0.5f, 0});
    RankItem* pinned = Instantiate<RankItem>(popup->rankItem, &pinnedHolder->transform());
    pinned->transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    pinned->transform().SetPivot({0.5f, 0.5f});
    pinned->transform().SetAnchoredPosition({0, 0});
    popup->selfRankItem = pinned;
    pinned->gameObject().SetActive(false);

    GameObject* loading = ui.Node(&view->transform(), "Loading", {0.5f, 0.5f}, {0, 0}, {400, 260});
    ui.Spinner(&loading->transform(), "Spinner", {0.5f, 1}, {0, -70}, 120);
    GameObject* caption = ui.Node(&loading->transform(), "Caption", {0.5f, 0}, {0, 40}, {400, 56});
    Localize(ui.Label(caption, "Loading...", theme.fontBody, kMuted));
    loading->SetActive(false);
    popup->rankLoadingIndicator = loading;
}

void MetaUi::BuildHomeButtons(InterfaceContext& context) {
    UiFactory& ui = context.ui;
    Quillon::Common::Screen* menu = context.screenManager.GetScreenById("menu");
    if (!menu) {
        platform::Log::Warning("[MetaUi] No home screen: the trophy and chart buttons stay hidden");
        return;
    }
    if (GameObject* trophy = UiFactory::FindByName(menu->transform(), "AchievementButton")) {
        auto* button = trophy->AddComponent<AchievementButton>();
        const float size = trophy->transform().sizeDelta().x;
        GameObject* badge = ui.Node(&trophy->transform(), "Badge", {1, 1},
                                    {-size * 0.1f, -size * 0.1f}, {size * 0.42f, size * 0.42f});
        const int badgePx = ui.Pixels(size * 0.42f);
        ui.Picture(badge, ui.Sprite("achievement_badge", badgePx, badgePx,
                                    [badgePx](const ArtFactory& a) { return a.Badge(badgePx); }))
            ->SetRaycastTarget(false);
        button->numberText = ui.Label(ui.Fill(&badge->transform(), "Number"), "0",
                                      static_cast<int>(size * 0.24f), ui.theme().textPrimary);
        button->numberImage = badge;
        badge->SetActive(false);
        if (auto* press = trophy->GetComponent<UI::Button>())
            press->onClick.Subscribe([] { ShowPopup("achievement"); });
        trophy->SetActive(
            true);  // its creation step subscribes; its first frame decides whether it shows
    }
    if (GameObject* chart = UiFactory::FindByName(menu->transform(), "ProfileButton")) {
        chart->AddComponent<ProfileButton>();
        if (auto* press = chart->GetComponent<UI::Button>())
            press->onClick.Subscribe([] { ShowPopup("profile"); });
        chart->SetActive(true);
    }
}

void MetaUi::BuildTouchMarker(InterfaceContext& context) {
    World& world = *World::Current();
    GameObject* holder = world.CreateGameObject("TouchVisualizer");
    GameObject* marker = world.CreateGameObject("TouchMarker", &holder->transform());
    const int px = context.ui.Pixels(150);
    const auto paint = [px] {
        Image picture(px, px);
        Painter p(picture);
        const float s = static_cast<float>(px);
        p.FillCircle({s / 2, s / 2}, s / 2 - 1, Color(1, 1, 1, 0.28f));
        p.FillRing({s / 2, s / 2}, s * 0.42f, s * 0.08f, Color(1, 1, 1, 0.9f));
        return picture;
    };
    // About a board cell across.
    auto sprite = PaintedSprite("touch_marker", px, px, static_cast<float>(px) / 0.9f, paint);
    auto* renderer = marker->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingOrder(1000);
    auto* visualizer = holder->AddComponent<TouchVisualizer>();
    visualizer->touchSpriteRenderer = renderer;
    holder->SetActive(false);  // shown by the test mode only
}
