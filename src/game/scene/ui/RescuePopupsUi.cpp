/*
 * Assembles the three popups shown around the end of a game: free revive, second chance and game
 * over. Each builder takes a frame from PopupUi, attaches its popup component, places the parts by
 * the numbers in RescueLayout.h and stores in the popup the ones it changes later. Presses go back
 * to the popup through a Ref that is tested first, so a handler left without a popup does nothing.
 * None of the three gets a close button, and the back key is turned off for each, so they are left
 * through their own choices or by the popup's own code.
 */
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
#include "game/scene/ui/RescueLayout.h"
#include "game/scene/ui/ReviewUi.h"
#include "platform/engine/Animation.h"
#include "platform/engine/ui/Button.h"

using namespace platform;
using namespace Quillon::Common;

namespace {
Color Faded(Color c, float alpha) {
    return c.WithAlpha(alpha);
}

// A label of a key's translation in a rectangle hung from the top of `parent`.
UI::Text* TopLabel(UiFactory& ui, Transform* parent, const std::string& name,
                   const std::string& key, float top, Vector2 size, int fontSize, Color color,
                   bool bold = true) {
    // `top` is a distance downwards, hence the minus. Anchor and pivot are both the middle of the
    // top edge, so a `top` of 320 puts the label's upper edge 320 units under the parent's.
    GameObject* node = ui.Node(parent, name, {0.5f, 1}, {0, -top}, size, {0.5f, 1});
    UI::Text* text = ui.LocalizedLabel(node, key, fontSize, color, TextAnchor::MiddleCenter, bold);
    return text;
}

// A plain text that is pressed like a button (secondary choices: "No, thanks", "Rate Us").
UI::Button* TextLink(UiFactory& ui, Transform* parent, const std::string& name,
                     const std::string& key, const UiPlace& place, Color color) {
    GameObject* node = Place(ui, parent, name, place);
    ui.Tint(node, Color{1, 1, 1, 0}, true);  // the whole rectangle takes the press
    GameObject* label = ui.Fill(&node->transform(), "Label");
    UI::Text* text = ui.LocalizedLabel(label, key, ui.theme().fontBody, color);
    auto* button = node->AddComponent<UI::Button>();
    button->SetTransition(UI::Transition::Scale);
    // The rectangle that takes the press is invisible, so the words are named as the graphic that
    // stands for the button.
    button->SetTargetGraphic(text);
    return button;
}

// Makes a curve from pairs of time and value, added in the order they are listed.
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

// A pulsing sparkle, placed from the middle of `parent`. `name` names both the object and its
// sprite, and the sprite is painted for this size, so sparkles of different sizes need different
// names. The colour is applied to the picture and is not part of the sprite.
void Twinkle(UiFactory& ui, Transform* parent, const std::string& name, Vector2 position,
             float size, Color color, float seconds) {
    GameObject* node = ui.Node(parent, name, {0.5f, 0.5f}, position, {size, size});
    const int px = ui.Pixels(size);
    ui.Picture(node, ui.Sprite(name, px, px, [px](const ArtFactory& a) { return a.Sparkle(px); }),
               color)
        ->SetRaycastTarget(false);
    Pulse(*node, 0.7f, 1.1f, seconds);
}

// The popup that tells the player space was cleared. It has no button, so nothing built here
// closes it.
void BuildFreeRevive(InterfaceContext& context) {
    const FreeReviveLayout layout;
    UiFactory& ui = context.ui;
    const Theme& theme = ui.theme();
    PopupCard card = PopupUi::MakeCard(context, "free_revive", "Free Revive!", layout.card);
    auto* popup = PopupUi::Attach<FreeRevivePopup>(context, card, "free_revive");
    // Attach gives the popup the shared look, in which the back key closes it, so this has to come
    // after Attach.
    popup->canAndroidBackClosePopup = false;

    // The parts of the burst share one parent and are drawn in the order they are made: the halo
    // at the back, then the sparkles, and the star on top.
    GameObject* burst = Place(ui, card.content, "Sparkles", layout.burst);
    GameObject* halo =
        ui.Node(&burst->transform(), "Halo", {0.5f, 0.5f}, {0, 0}, {layout.halo, layout.halo});
    const int haloPx = ui.Pixels(layout.halo);
    ui.Picture(halo,
               ui.Sprite("free_revive_halo", haloPx, haloPx,
                         [haloPx](const ArtFactory& a) { return a.Particle(haloPx); }),
               Faded(theme.textAccent, 0.55f))
        ->SetRaycastTarget(false);
    Twinkle(ui, &burst->transform(), "SparkleBig", {0, 0}, layout.sparkleBig, theme.textAccent,
            1.2f);
    Twinkle(ui, &burst->transform(), "SparkleLeft", layout.sparkleLeftAt, layout.sparkleLeft,
            theme.ribbon, 0.9f);
    Twinkle(ui, &burst->transform(), "SparkleRight", layout.sparkleRightAt, layout.sparkleRight,
            theme.buttonSecondary, 1.0f);
    GameObject* star =
        ui.Node(&burst->transform(), "Star", {0.5f, 0.5f}, {0, 0}, {layout.star, layout.star});
    ui.Icon(star, IconKind::Star);

    // Both messages hang in the same rectangle, 320 under the top, and would be printed over each
    // other if shown together. The plain one starts visible and the bomb's hidden, so the popup
    // has to switch both when a bomb was the cause.
    popup->notifyText =
        TopLabel(ui, card.content, "Message", "We cleared some space for you", layout.messageTop,
                 layout.message, theme.fontBody, theme.textOnLight);
    // A longer translation shrinks to fit the rectangle, but not below 24.
    UiFactory::BestFit(popup->notifyText.get(), 24, theme.fontBody);
    popup->bombNotifyText =
        TopLabel(ui, card.content, "BombMessage", "A bomb went off — we cleared some space for you",
                 layout.messageTop, layout.message, theme.fontBody, theme.textOnLight);
    UiFactory::BestFit(popup->bombNotifyText.get(), 24, theme.fontBody);
    popup->bombNotifyText->gameObject().SetActive(false);
}

// The popup that offers to go on after a video: the message, a countdown dial, the watch button
// and a quieter refusal.
void BuildSecondChance(InterfaceContext& context) {
    const SecondChanceLayout layout;
    UiFactory& ui = context.ui;
    const Theme& theme = ui.theme();
    PopupCard card = PopupUi::MakeCard(context, "second_chance", "Second Chance", layout.card);
    auto* popup = PopupUi::Attach<SecondChancePopup>(context, card, "second_chance");
    popup->canAndroidBackClosePopup = false;
    // This is the card alone. The backdrop hangs on the popup's root, beside the card, so it is
    // not covered by what is done to this object.
    popup->popupSecondChance = &card.card->gameObject();

    UI::Text* message = TopLabel(
        ui, card.content, "Message", "Watch a video to clear the six middle rows and keep playing",
        layout.messageTop, layout.message, theme.fontBody, theme.textOnLight);
    UiFactory::BestFit(message, 24, theme.fontBody);

    // The glow is 380 * 1.15 = 437 units wide, so it shows for 28.5 units around the ring.
    const float ring = layout.ring, glowSize = ring * layout.glow;
    GameObject* dial = ui.Node(card.content, "Countdown", {0.5f, 1}, {0, -layout.ringTop},
                               {ring, ring}, {0.5f, 1});
    GameObject* glow =
        ui.Node(&dial->transform(), "Glow", {0.5f, 0.5f}, {0, 0}, {glowSize, glowSize});
    const int glowPx = ui.Pixels(glowSize), ringPx = ui.Pixels(ring);
    ui.Picture(glow,
               ui.Sprite("second_chance_glow", glowPx, glowPx,
                         [glowPx](const ArtFactory& a) { return a.Particle(glowPx); }),
               Faded(theme.countdown, 0.35f))
        ->SetRaycastTarget(false);
    // Track, ring and number each fill the whole dial and are told apart by order alone: the track
    // is made first, so it comes into sight where the ring above it is no longer filled.
    GameObject* track = ui.Fill(&dial->transform(), "Track");
    ui.Picture(track, ui.Sprite("second_chance_track", ringPx, ringPx,
                                [ringPx](const ArtFactory& a) { return a.CountdownTrack(ringPx); }))
        ->SetRaycastTarget(false);
    GameObject* fill = ui.Fill(&dial->transform(), "Ring");
    UI::Image* ringImage = ui.Picture(
        fill, ui.Sprite("second_chance_ring", ringPx, ringPx,
                        [ringPx](const ArtFactory& a) { return a.CountdownRing(ringPx); }));
    ringImage->SetRaycastTarget(false);
    // The popup runs the countdown by changing how much of this picture is filled. That needs the
    // Filled type; the method and origin make it a sweep round the centre that begins at the top.
    ringImage->SetType(ImageType::Filled);
    ringImage->SetFillMethod(FillMethod::Radial360);
    ringImage->SetFillOrigin(Origin360::Top);
    ringImage->SetFillClockwise(false);  // the ring is eaten clockwise, as a clock hand moves
    popup->fillSecondChance = ringImage;
    GameObject* number = ui.Fill(&dial->transform(), "Seconds");
    // The cast drops the fraction: a title size of 64 would give 102.4 and so 102. The 5 is just
    // the text before the popup writes its own.
    popup->durationText =
        ui.Label(number, "5", static_cast<int>(theme.fontTitle * 1.6f), theme.textOnLight);

    UI::Button* watch = ui.LocalizedTextButton(
        card.content, "SecondChanceWatch", "Watch", ButtonStyle::Accent, layout.watch.anchor,
        layout.watch.position, layout.watch.size, IconKind::WatchAd);
    // A slight swell of five percent draws the eye to this choice; the refusal below stays still.
    Pulse(watch->gameObject(), 1, 1.05f, 1.1f);
    watch->gameObject().AddComponent<RewardedAdsPlayButton>();
    // The factory's grey face shows while there is no video to play.
    UI::Button* decline = TextLink(ui, card.content, "SecondChanceNoThanks", "No, thanks",
                                   layout.decline, Faded(theme.textOnLight, 0.6f));
    // The handlers hold a Ref and not the bare pointer, so they can tell when the popup is gone.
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
    const GameOverLayout layout;
    const Theme& theme = ui.theme();
    GameObject* badge = Place(ui, parent, name, layout.badge);
    const int w = ui.Pixels(layout.badge.size.x), h = ui.Pixels(layout.badge.size.y);
    // The two badges differ in style, and the sprite's name includes the badge's name to keep
    // their pictures apart.
    ui.Picture(badge,
               ui.Sprite("game_over_" + name, w, h,
                         [style, w, h](const ArtFactory& a) { return a.Button(style, w, h); }))
        ->SetRaycastTarget(false);
    GameObject* label = ui.Fill(&badge->transform(), "Label");
    // With an icon the label starts 70 from the left, without one at the edge. The bottom offset
    // of 8 raises the label's middle by 4, from 42 to 46 in a badge 84 high, which is the same 4
    // the icon is raised by.
    label->transform().SetOffsetMin({icon ? layout.badgeLabelLeft : 0.f, layout.badgeLabelBottom});
    ui.LocalizedLabel(label, key, theme.fontSmall + 4, theme.textPrimary)
        ->SetShadow(true, theme.shadow, {0, -2});
    if (icon) {
        GameObject* mark = Place(ui, &badge->transform(), "Icon", layout.badgeIcon);
        ui.Icon(mark, *icon);
    }
    // Both badges take the same place under the score, so they start hidden, and at most one
    // should be shown at a time.
    badge->SetActive(false);
    return badge;
}

// Under the best score: the daily challenge's day and streak, and the buttons to watch the game
// again and copy the day's result; over the bottom buttons, the note that the look back teaches.
void BuildGameOverExtras(UiFactory& ui, const PopupCard& card, GameOverPopup& popup) {
    const GameOverLayout layout;
    const Theme& theme = ui.theme();
    Ref<GameOverPopup> target(&popup);
    // The side of -1 or 1 mirrors the pair about the middle: 340 / 2 + 12 = 182, so the buttons
    // stand at -182 and 182, both at a height of -580.
    UI::Button* watch = ui.LocalizedTextButton(
        card.content, "GameOverWatchAgain", "Watch again", ButtonStyle::Secondary, {0.5f, 1},
        layout.RowButtonAt(-1), layout.rowButton, IconKind::Play);
    UiFactory::FitLabel(watch);
    watch->onClick.Subscribe([target] {
        if (target) target->OnEventWatchAgain();
    });
    UI::Button* copy = ui.LocalizedTextButton(
        card.content, "GameOverCopyResult", "Copy result", ButtonStyle::Secondary, {0.5f, 1},
        layout.RowButtonAt(1), layout.rowButton, IconKind::Copy);
    UiFactory::FitLabel(copy);
    copy->onClick.Subscribe([target] {
        if (target) target->OnEventCopyResult();
    });
    popup.copyResult = &copy->gameObject();
    popup.watchAgain = &watch->gameObject();
    // The popup is given both places for the watch button: beside the copy button, read back from
    // the button itself so that it matches the layout, and alone, in the middle at -580 - 50 =
    // -630. It can then move the button when the copy button is hidden.
    popup.watchAgainBeside = watch->transform().anchoredPosition();
    popup.watchAgainAlone = {0, layout.rowY - layout.aloneDrop};

    GameObject* daily = Place(ui, card.content, "Daily", layout.daily);
    GameObject* calendar = Place(ui, &daily->transform(), "Icon", layout.dailyIcon);
    ui.Icon(calendar, IconKind::Calendar)->SetColor(theme.ribbon);
    GameObject* title = Place(ui, &daily->transform(), "Title", layout.dailyTitle);
    // Title and info start empty and are not localized by key, since the popup writes the whole
    // text. Both shrink when it is long, the title down to 20 and the info down to 18.
    popup.dailyTitle =
        ui.Label(title, "", theme.fontBody, theme.textOnLight, TextAnchor::MiddleLeft);
    popup.dailyTitle->SetResizeTextForBestFit(true);
    popup.dailyTitle->SetResizeTextSizes(20, theme.fontBody);
    GameObject* info = Place(ui, &daily->transform(), "Info", layout.dailyInfo);
    popup.dailyInfo = ui.Label(info, "", theme.fontSmall, theme.textOnLight.WithAlpha(0.65f),
                               TextAnchor::MiddleLeft, false);
    popup.dailyInfo->SetResizeTextForBestFit(true);
    popup.dailyInfo->SetResizeTextSizes(18, theme.fontSmall);
    // The icon and both lines are children of this panel, so the popup can show or hide them
    // through one object. Nothing here hides it.
    popup.dailyPanel = daily;

    GameObject* hint = Place(ui, card.content, "LookBackHint", layout.lookBackHint);
    UI::Text* note =
        ui.LocalizedLabel(hint, "Hold outside the card to see what could have saved the game",
                          theme.fontSmall - 2, theme.ribbon, TextAnchor::MiddleCenter, true);
    note->SetResizeTextForBestFit(true);
    note->SetResizeTextSizes(18, theme.fontSmall - 2);
    // Hidden at first; the popup holds the object and decides when the note is shown.
    hint->SetActive(false);
    popup.lookBackHint = hint;
}

// The popup with the result. The score and its badge come first, then the best score, the extras,
// the bottom buttons and at last the look back, which needs the finished popup.
void BuildGameOver(InterfaceContext& context) {
    const GameOverLayout layout;
    UiFactory& ui = context.ui;
    const Theme& theme = ui.theme();
    PopupCard card = PopupUi::MakeCard(context, "game_over", "Game Over", layout.card);
    auto* popup = PopupUi::Attach<GameOverPopup>(context, card, "game_over");
    popup->canAndroidBackClosePopup = false;

    TopLabel(ui, card.content, "ScoreTitle", "Score", layout.scoreTitleTop, layout.scoreTitle,
             theme.fontBody, Faded(theme.textOnLight, 0.6f));
    GameObject* score = Place(ui, card.content, "Score", layout.score);
    popup->scoreText =
        ui.Label(score, "0", static_cast<int>(theme.fontTitle * 1.6f), theme.textOnLight);

    GameObject* badge =
        Badge(ui, card.content, "NewBest", "New Best!", std::nullopt, ButtonStyle::Accent);
    // Just the new best pulses; the assisted badge stays still. The clip is set to play by itself,
    // so showing the badge needs no further call to start it.
    Pulse(*badge, 1, 1.08f, 0.9f);
    popup->newBest = badge;
    popup->assisted =
        Badge(ui, card.content, "Assisted", "Assisted", IconKind::Bulb, ButtonStyle::Secondary);

    // The best score on a dark band: a crown, its name and the number.
    GameObject* best = Place(ui, card.content, "Best", layout.best);
    const int bestW = ui.Pixels(layout.best.size.x), bestH = ui.Pixels(layout.best.size.y);
    // The band takes no touches. The sizes are copied into the painter, which therefore does not
    // depend on this function's variables.
    ui.Picture(best, ui.Sprite("game_over_best", bestW, bestH,
                               [bestW, bestH](const ArtFactory& a) {
                                   return a.ProgressTrack(bestW, bestH);
                               }))
        ->SetRaycastTarget(false);
    GameObject* crown = Place(ui, &best->transform(), "Crown", layout.bestCrown);
    ui.Icon(crown, IconKind::Crown)->SetColor(theme.textAccent);
    GameObject* bestTitle = Place(ui, &best->transform(), "BestTitle", layout.bestTitle);
    ui.LocalizedLabel(bestTitle, "Best Score", theme.fontBody, theme.textSecondary,
                      TextAnchor::MiddleLeft);
    GameObject* bestValue = Place(ui, &best->transform(), "BestValue", layout.bestValue);
    // Anchored to the band's right side and aligned right, so a longer number grows to the left,
    // towards the title.
    popup->bestScoreText =
        ui.Label(bestValue, "0", theme.fontHeading, theme.textPrimary, TextAnchor::MiddleRight);

    BuildGameOverExtras(ui, card, *popup);

    // Home and replay stand at -195 and 195. That is 390 apart with a width of 370, which leaves a
    // gap of 20 between them.
    UI::Button* home = ui.LocalizedTextButton(
        card.content, "GameOverHome", "Home", ButtonStyle::Secondary, layout.home.anchor,
        layout.home.position, layout.home.size, IconKind::Home);
    UI::Button* replay = ui.LocalizedTextButton(
        card.content, "GameOverReplay", "Replay", ButtonStyle::Primary, layout.replay.anchor,
        layout.replay.position, layout.replay.size, IconKind::Replay);
    UI::Button* rate = TextLink(ui, card.content, "GameOverRate", "Rate Us", layout.rate,
                                Faded(theme.textOnLight, 0.55f));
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
        // The backdrop is found by its name, so this depends on the name the frame gives it. If no
        // child matched, neither the listener nor the review would be built, and nothing would
        // report it.
        if (child->gameObject().name() != "Backdrop") continue;
        // It sits on the backdrop because that takes the touches outside the card. The listener
        // and the review are both given the popup, and the review the listener too, so this order
        // has to stay.
        auto* listener = child->gameObject().AddComponent<LookBackListener>();
        listener->gameOverPopup = popup;
        ReviewUi::Build(context, *popup, *listener);
    }
}

}  // namespace

// The three builders share just the context and pass nothing to one another here.
void RescuePopupsUi::Build(InterfaceContext& context) {
    BuildFreeRevive(context);
    BuildSecondChance(context);
    BuildGameOver(context);
}
