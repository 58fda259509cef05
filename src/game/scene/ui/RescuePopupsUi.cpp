#include "game/scene/ui/RescuePopupsUi.h"

#include <optional>
#include <string>

#include "common/services/LocalizedText.h"
#include "game/menus/LookBackListener.h"
#include "game/modes/FreeRevivePopup.h"
#include "game/modes/GameOverPopup.h"
#include "game/modes/RewardedAdsPlayButton.h"
#include "game/modes/SecondChancePopup.h"
#include "game/scene/ui/InterfaceContext.h"
#include "game/scene/ui/PopupUi.h"
#include "game/scene/ui/ReviewUi.h"
#include "platform/engine/Animation.h"
#include "platform/engine/ui/Button.h"

using namespace platform;
using namespace Quillon::Common;

namespace {
constexpr Vector2 kWatchSize{620, 150};

Color Faded(Color c, float alpha) {
    return c.WithAlpha(alpha);
}

// A label of a key's translation in a rectangle hung from the top of `parent`.
UI::Text* TopLabel(UiFactory& ui, Transform* parent, const std::string& name,
                   const std::string& key, float top, Vector2 size, int fontSize, Color color,
                   bool bold = true) {
    GameObject* node = ui.Node(parent, name, {0.5f, 1}, {0, -top}, size, {0.5f, 1});
    UI::Text* text = ui.LocalizedLabel(node, key, fontSize, color, TextAnchor::MiddleCenter, bold);
    return text;
}

// A plain text that is pressed like a button (secondary choices: "No, thanks", "Rate Us").
UI::Button* TextLink(UiFactory& ui, Transform* parent, const std::string& name,
                     const std::string& key, Vector2 anchor, Vector2 position, Vector2 size,
                     Color color) {
    GameObject* node = ui.Node(parent, name, anchor, position, size);
    ui.Tint(node, Color{1, 1, 1, 0}, true);  // the whole rectangle takes the press
    GameObject* label = ui.Fill(&node->transform(), "Label");
    UI::Text* text = ui.LocalizedLabel(label, key, ui.theme().fontBody, color);
    auto* button = node->AddComponent<UI::Button>();
    button->SetTransition(UI::Transition::Scale);
    button->SetTargetGraphic(text);
    return button;
}

AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    AnimationCurve curve;
    for (const auto& [t, v] : keys) curve.AddKey(t, v);
    return curve;
}

void Pulse(GameObject& go, float low, float high, float seconds) {
    auto* anim = go.AddComponent<Animation>();
    anim->playAutomatically = true;
    AnimationClip clip{"pulse", seconds, WrapMode::Loop, {}};
    clip.Add(AnimationTrack::LocalScaleXY(Keys({{0, low}, {seconds / 2, high}, {seconds, low}})));
    anim->AddClip(std::move(clip));
}

void Twinkle(UiFactory& ui, Transform* parent, const std::string& name, Vector2 position,
             float size, Color color, float seconds) {
    GameObject* node = ui.Node(parent, name, {0.5f, 0.5f}, position, {size, size});
    const int px = ui.Pixels(size);
    ui.Picture(node, ui.Sprite(name, px, px, [px](const ArtFactory& a) { return a.Sparkle(px); }),
               color)
        ->SetRaycastTarget(false);
    Pulse(*node, 0.7f, 1.1f, seconds);
}

void BuildFreeRevive(InterfaceContext& context) {
    UiFactory& ui = context.ui;
    const Theme& theme = ui.theme();
    PopupCard card = PopupUi::MakeCard(context, "free_revive", "Free Revive!", {820, 620});
    auto* popup = PopupUi::Attach<FreeRevivePopup>(context, card, "free_revive");
    popup->canAndroidBackClosePopup = false;

    GameObject* burst =
        ui.Node(card.content, "Sparkles", {0.5f, 1}, {0, -10}, {320, 300}, {0.5f, 1});
    GameObject* halo = ui.Node(&burst->transform(), "Halo", {0.5f, 0.5f}, {0, 0}, {300, 300});
    const int haloPx = ui.Pixels(300);
    ui.Picture(halo,
               ui.Sprite("free_revive_halo", haloPx, haloPx,
                         [haloPx](const ArtFactory& a) { return a.Particle(haloPx); }),
               Faded(theme.textAccent, 0.55f))
        ->SetRaycastTarget(false);
    Twinkle(ui, &burst->transform(), "SparkleBig", {0, 0}, 230, theme.textAccent, 1.2f);
    Twinkle(ui, &burst->transform(), "SparkleLeft", {-120, 80}, 90, theme.ribbon, 0.9f);
    Twinkle(ui, &burst->transform(), "SparkleRight", {125, -70}, 110, theme.buttonSecondary, 1.0f);
    GameObject* star = ui.Node(&burst->transform(), "Star", {0.5f, 0.5f}, {0, 0}, {110, 110});
    ui.Icon(star, IconKind::Star);

    popup->notifyText = TopLabel(ui, card.content, "Message", "We cleared some space for you", 320,
                                 {700, 110}, theme.fontBody, theme.textOnLight);
    UiFactory::BestFit(popup->notifyText.get(), 24, theme.fontBody);
    popup->bombNotifyText =
        TopLabel(ui, card.content, "BombMessage", "A bomb went off — we cleared some space for you",
                 320, {700, 110}, theme.fontBody, theme.textOnLight);
    UiFactory::BestFit(popup->bombNotifyText.get(), 24, theme.fontBody);
    popup->bombNotifyText->gameObject().SetActive(false);
}

void BuildSecondChance(InterfaceContext& context) {
    UiFactory& ui = context.ui;
    const Theme& theme = ui.theme();
    PopupCard card = PopupUi::MakeCard(context, "second_chance", "Second Chance", {900, 1120});
    auto* popup = PopupUi::Attach<SecondChancePopup>(context, card, "second_chance");
    popup->canAndroidBackClosePopup = false;
    popup->popupSecondChance = &card.card->gameObject();

    UI::Text* message = TopLabel(ui, card.content, "Message",
                                 "Watch a video to clear the six middle rows and keep playing", 10,
                                 {720, 120}, theme.fontBody, theme.textOnLight);
    UiFactory::BestFit(message, 24, theme.fontBody);

    constexpr float ring = 380;
    GameObject* dial =
        ui.Node(card.content, "Countdown", {0.5f, 1}, {0, -160}, {ring, ring}, {0.5f, 1});
    GameObject* glow =
        ui.Node(&dial->transform(), "Glow", {0.5f, 0.5f}, {0, 0}, {ring * 1.15f, ring * 1.15f});
    const int glowPx = ui.Pixels(ring * 1.15f), ringPx = ui.Pixels(ring);
    ui.Picture(glow,
               ui.Sprite("second_chance_glow", glowPx, glowPx,
                         [glowPx](const ArtFactory& a) { return a.Particle(glowPx); }),
               Faded(theme.countdown, 0.35f))
        ->SetRaycastTarget(false);
    GameObject* track = ui.Fill(&dial->transform(), "Track");
    ui.Picture(track, ui.Sprite("second_chance_track", ringPx, ringPx,
                                [ringPx](const ArtFactory& a) { return a.CountdownTrack(ringPx); }))
        ->SetRaycastTarget(false);
    GameObject* fill = ui.Fill(&dial->transform(), "Ring");
    UI::Image* ringImage = ui.Picture(
        fill, ui.Sprite("second_chance_ring", ringPx, ringPx,
                        [ringPx](const ArtFactory& a) { return a.CountdownRing(ringPx); }));
    ringImage->SetRaycastTarget(false);
    ringImage->SetType(ImageType::Filled);
    ringImage->SetFillMethod(FillMethod::Radial360);
    ringImage->SetFillOrigin(Origin360::Top);
    ringImage->SetFillClockwise(false);  // the ring is eaten clockwise, as a clock hand moves
    popup->fillSecondChance = ringImage;
    GameObject* number = ui.Fill(&dial->transform(), "Seconds");
    popup->durationText =
        ui.Label(number, "5", static_cast<int>(theme.fontTitle * 1.6f), theme.textOnLight);

    UI::Button* watch =
        ui.LocalizedTextButton(card.content, "SecondChanceWatch", "Watch", ButtonStyle::Accent,
                               {0.5f, 0}, {0, 200}, kWatchSize, IconKind::WatchAd);
    Pulse(watch->gameObject(), 1, 1.05f, 1.1f);
    watch->gameObject().AddComponent<RewardedAdsPlayButton>();
    // The factory's grey face shows while there is no video to play.
    UI::Button* decline = TextLink(ui, card.content, "SecondChanceNoThanks", "No, thanks",
                                   {0.5f, 0}, {0, 50}, {520, 90}, Faded(theme.textOnLight, 0.6f));
    Ref<SecondChancePopup> target(popup);
    watch->onClick.Subscribe([target] {
        if (target) target->OnEventYes();
    });
    decline->onClick.Subscribe([target] {
        if (target) target->OnEventNoTks();
    });
}

// A pill under the score: the new best, or an assisted game (which can set none).
GameObject* Badge(UiFactory& ui, Transform* parent, const std::string& name, const std::string& key,
                  std::optional<IconKind> icon, ButtonStyle style) {
    const Theme& theme = ui.theme();
    GameObject* badge = ui.Node(parent, name, {0.5f, 1}, {0, -250}, {360, 84}, {0.5f, 1});
    const int w = ui.Pixels(360), h = ui.Pixels(84);
    ui.Picture(badge,
               ui.Sprite("game_over_" + name, w, h,
                         [style, w, h](const ArtFactory& a) { return a.Button(style, w, h); }))
        ->SetRaycastTarget(false);
    GameObject* label = ui.Fill(&badge->transform(), "Label");
    label->transform().SetOffsetMin({icon ? 70.f : 0.f, 8});
    ui.LocalizedLabel(label, key, theme.fontSmall + 4, theme.textPrimary)
        ->SetShadow(true, theme.shadow, {0, -2});
    if (icon) {
        GameObject* mark = ui.Node(&badge->transform(), "Icon", {0, 0.5f}, {62, 4}, {52, 52});
        ui.Icon(mark, *icon);
    }
    badge->SetActive(false);
    return badge;
}

// Under the best score: the daily challenge's day and streak, and the buttons to watch the game
// again and copy the day's result; over the bottom buttons, the note that the look back teaches.
void BuildGameOverExtras(UiFactory& ui, const PopupCard& card, GameOverPopup& popup) {
    const Theme& theme = ui.theme();
    Ref<GameOverPopup> target(&popup);
    constexpr float kRowY = -580;  // the row's middle, under the best score
    constexpr Vector2 kRowButton{340, 112};
    UI::Button* watch = ui.LocalizedTextButton(
        card.content, "GameOverWatchAgain", "Watch again", ButtonStyle::Secondary, {0.5f, 1},
        {-kRowButton.x * 0.5f - 12, kRowY}, kRowButton, IconKind::Play);
    UiFactory::FitLabel(watch);
    watch->onClick.Subscribe([target] {
        if (target) target->OnEventWatchAgain();
    });
    UI::Button* copy = ui.LocalizedTextButton(
        card.content, "GameOverCopyResult", "Copy result", ButtonStyle::Secondary, {0.5f, 1},
        {kRowButton.x * 0.5f + 12, kRowY}, kRowButton, IconKind::Copy);
    UiFactory::FitLabel(copy);
    copy->onClick.Subscribe([target] {
        if (target) target->OnEventCopyResult();
    });
    popup.copyResult = &copy->gameObject();
    popup.watchAgain = &watch->gameObject();
    popup.watchAgainBeside = watch->transform().anchoredPosition();
    popup.watchAgainAlone = {0, kRowY - 50};  // in the middle of the room the daily lines leave

    GameObject* daily = ui.Node(card.content, "Daily", {0.5f, 1}, {0, -670}, {700, 120}, {0.5f, 1});
    GameObject* calendar = ui.Node(&daily->transform(), "Icon", {0, 0.5f}, {48, 0}, {84, 84});
    ui.Icon(calendar, IconKind::Calendar)->SetColor(theme.ribbon);
    GameObject* title = ui.Node(&daily->transform(), "Title", {0, 1}, {112, -8}, {580, 56}, {0, 1});
    popup.dailyTitle =
        ui.Label(title, "", theme.fontBody, theme.textOnLight, TextAnchor::MiddleLeft);
    popup.dailyTitle->SetResizeTextForBestFit(true);
    popup.dailyTitle->SetResizeTextSizes(20, theme.fontBody);
    GameObject* info = ui.Node(&daily->transform(), "Info", {0, 0}, {112, 8}, {580, 50}, {0, 0});
    popup.dailyInfo = ui.Label(info, "", theme.fontSmall, theme.textOnLight.WithAlpha(0.65f),
                               TextAnchor::MiddleLeft, false);
    popup.dailyInfo->SetResizeTextForBestFit(true);
    popup.dailyInfo->SetResizeTextSizes(18, theme.fontSmall);
    popup.dailyPanel = daily;

    GameObject* hint = ui.Node(card.content, "LookBackHint", {0.5f, 0}, {0, 322}, {760, 70});
    UI::Text* note =
        ui.LocalizedLabel(hint, "Hold outside the card to see what could have saved the game",
                          theme.fontSmall - 2, theme.ribbon, TextAnchor::MiddleCenter, true);
    note->SetResizeTextForBestFit(true);
    note->SetResizeTextSizes(18, theme.fontSmall - 2);
    hint->SetActive(false);
    popup.lookBackHint = hint;
}

void BuildGameOver(InterfaceContext& context) {
    UiFactory& ui = context.ui;
    const Theme& theme = ui.theme();
    PopupCard card = PopupUi::MakeCard(context, "game_over", "Game Over", {900, 1380});
    auto* popup = PopupUi::Attach<GameOverPopup>(context, card, "game_over");
    popup->canAndroidBackClosePopup = false;

    TopLabel(ui, card.content, "ScoreTitle", "Score", 10, {600, 60}, theme.fontBody,
             Faded(theme.textOnLight, 0.6f));
    GameObject* score = ui.Node(card.content, "Score", {0.5f, 1}, {0, -70}, {700, 170}, {0.5f, 1});
    popup->scoreText =
        ui.Label(score, "0", static_cast<int>(theme.fontTitle * 1.6f), theme.textOnLight);

    GameObject* badge =
        Badge(ui, card.content, "NewBest", "New Best!", std::nullopt, ButtonStyle::Accent);
    Pulse(*badge, 1, 1.08f, 0.9f);
    popup->newBest = badge;
    popup->assisted =
        Badge(ui, card.content, "Assisted", "Assisted", IconKind::Bulb, ButtonStyle::Secondary);

    // The best score on a dark band: a crown, its name and the number.
    GameObject* best = ui.Node(card.content, "Best", {0.5f, 1}, {0, -370}, {640, 120}, {0.5f, 1});
    const int bestW = ui.Pixels(640), bestH = ui.Pixels(120);
    ui.Picture(best, ui.Sprite("game_over_best", bestW, bestH,
                               [bestW, bestH](const ArtFactory& a) {
                                   return a.ProgressTrack(bestW, bestH);
                               }))
        ->SetRaycastTarget(false);
    GameObject* crown = ui.Node(&best->transform(), "Crown", {0, 0.5f}, {78, 4}, {80, 80});
    ui.Icon(crown, IconKind::Crown)->SetColor(theme.textAccent);
    GameObject* bestTitle =
        ui.Node(&best->transform(), "BestTitle", {0, 0.5f}, {136, 0}, {300, 90}, {0, 0.5f});
    ui.LocalizedLabel(bestTitle, "Best Score", theme.fontBody, theme.textSecondary,
                      TextAnchor::MiddleLeft);
    GameObject* bestValue =
        ui.Node(&best->transform(), "BestValue", {1, 0.5f}, {-44, 0}, {220, 90}, {1, 0.5f});
    popup->bestScoreText =
        ui.Label(bestValue, "0", theme.fontHeading, theme.textPrimary, TextAnchor::MiddleRight);

    BuildGameOverExtras(ui, card, *popup);

    UI::Button* home =
        ui.LocalizedTextButton(card.content, "GameOverHome", "Home", ButtonStyle::Secondary,
                               {0.5f, 0}, {-195, 200}, {370, 150}, IconKind::Home);
    UI::Button* replay =
        ui.LocalizedTextButton(card.content, "GameOverReplay", "Replay", ButtonStyle::Primary,
                               {0.5f, 0}, {195, 200}, {370, 150}, IconKind::Replay);
    UI::Button* rate = TextLink(ui, card.content, "GameOverRate", "Rate Us", {0.5f, 0}, {0, 50},
                                {420, 80}, Faded(theme.textOnLight, 0.55f));
    Ref<GameOverPopup> target(popup);
    home->onClick.Subscribe([target] {
        if (target) target->OnEventHome();
    });
    replay->onClick.Subscribe([target] {
        if (target) target->OnEventReplay();
    });
    rate->onClick.Subscribe([target] {
        if (target) target->OnEventRate();
    });

    // Holding the dimmed area outside the card lifts the popup off the final board.
    for (Transform* child : card.root->transform().children()) {
        if (child->gameObject().name() != "Backdrop") continue;
        auto* listener = child->gameObject().AddComponent<LookBackListener>();
        listener->gameOverPopup = popup;
        ReviewUi::Build(context, *popup, *listener);
    }
}

}  // namespace

void RescuePopupsUi::Build(InterfaceContext& context) {
    BuildFreeRevive(context);
    BuildSecondChance(context);
    BuildGameOver(context);
}
