/*
 * Builds a full-window card with a countdown out of UI elements and runs it through a fixed
 * course: created, playing, rewarded, closed. Create sets the fields and builds the elements,
 * Start pauses the game, and Update counts until the reward and then, if asked, towards closing.
 * The flags playing_, rewarded_ and closed_ hold the stage and keep the one-time callbacks from
 * running twice. Close and OnDestroy both end the video, and whichever comes first reports it.
 */
#include "platform/sdks/RewardedVideoOverlay.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/engine/Input.h"
#include "platform/engine/Painter.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace platform {
namespace {

constexpr Vector2 kReferenceResolution{540, 960};
constexpr Vector2 kCardSize{440, 340};
constexpr Vector2 kTrackSize{360, 14};
constexpr Color kBackdrop = Color::Hex(0x05070B, 0.88f);
constexpr Color kCard = Color::Hex(0x1F2430);
constexpr Color kTitle = Color::Hex(0xFFFFFF);
constexpr Color kAccent = Color::Hex(0xFFD34D);
constexpr Color kCaption = Color::Hex(0xB8BFCC);
constexpr Color kTrack = Color::Hex(0x3A4150);
constexpr Color kFill = Color::Hex(0x4CC38A);
constexpr Color kButton = Color::Hex(0x4C8DF6);

// A white rounded square, nine-sliced so that any rectangle keeps round corners.
SpritePtr RoundedSprite() {
    constexpr int kSize = 64;
    constexpr float kRadius = 22;
    Image image(kSize, kSize);
    Painter painter(image);
    painter.FillRoundedRect({0, 0, kSize, kSize}, kRadius, Color::white());
    auto texture = std::make_shared<Texture>("ad_overlay_rounded", std::move(image));
    // The slice border is 22 + 2 = 24 pixels, so the round corners lie wholly inside the fixed
    // slices; 64 - 2 * 24 = 16 pixels are left in the middle to stretch.
    return Sprite::Create(texture, {0.5f, 0.5f}, UI::Canvas::kReferencePixelsPerUnit,
                          {kRadius + 2, kRadius + 2, kRadius + 2, kRadius + 2});
}

// Anchors and pivot are all centred, so a position is the offset of the element's centre from its
// parent's centre.
GameObject* Element(World& world, const std::string& name, Transform& parent, Vector2 position,
                    Vector2 size) {
    GameObject* go = world.CreateUIObject(name, &parent);
    Transform& t = go->transform();
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.SetPivot({0.5f, 0.5f});
    t.SetAnchoredPosition(position);
    t.SetSizeDelta(size);
    return go;
}

// Without a sprite only the colour is set and cornerScale has no effect; the backdrop is made this
// way.
UI::Image* Panel(GameObject* go, Color color, const SpritePtr& sprite, float cornerScale = 1) {
    auto* image = go->AddComponent<UI::Image>();
    image->SetColor(color);
    if (sprite) {
        image->SetSprite(sprite);
        image->SetType(ImageType::Sliced);
        image->SetPixelsPerUnitMultiplier(cornerScale);
    }
    return image;
}

UI::Text* Label(World& world, const std::string& name, Transform& parent, Vector2 position,
                Vector2 size, int fontSize, Color color, bool bold, std::string text) {
    GameObject* go = Element(world, name, parent, position, size);
    auto* label = go->AddComponent<UI::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetFontStyle(bold ? UI::FontStyle::Bold : UI::FontStyle::Normal);
    label->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
    // Labels let touches through. The close label is as large as its button and lies on top of it,
    // so it would otherwise take the button's taps.
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

RewardedVideoOverlay* RewardedVideoOverlay::Create(World& world, float videoSeconds,
                                                   bool closesItself, Callbacks callbacks) {
    GameObject* root = world.CreateUIObject("AdOverlay");
    auto* canvas = root->AddComponent<UI::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    auto* scaler = root->AddComponent<UI::CanvasScaler>();
    scaler->SetUiScaleMode(UI::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReferenceResolution);
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* overlay = root->AddComponent<RewardedVideoOverlay>();
    // A negative or NaN length becomes 0, and the countdown then completes in the first Update.
    overlay->videoSeconds_ = videoSeconds > 0 ? videoSeconds : 0;
    overlay->closesItself_ = closesItself;
    overlay->callbacks_ = std::move(callbacks);
    // Must follow the assignments above, because Build ends in Refresh, which shows the time left
    // from videoSeconds_.
    overlay->Build();
    return overlay;
}

void RewardedVideoOverlay::Build() {
    World& world = gameObject().world();
    const SpritePtr rounded = RoundedSprite();

    // The backdrop takes every touch, so nothing reaches the game underneath.
    GameObject* backdrop = world.CreateUIObject("AdBackdrop", &transform());
    backdrop->transform().StretchToParent();
    Panel(backdrop, kBackdrop, nullptr);

    GameObject* card = Element(world, "AdCard", transform(), {0, 0}, kCardSize);
    Panel(card, kCard, rounded);
    Transform& c = card->transform();
    // The centre lies at (-220 + 34, 170 - 26) = (-186, 144), which puts the 44 by 22 badge 12
    // units from the card's left edge and 15 from its top.
    Label(world, "AdBadge", c, {-kCardSize.x / 2 + 34, kCardSize.y / 2 - 26}, {44, 22}, 16, kAccent,
          true, "AD");
    Label(world, "AdTitle", c, {0, 110}, {400, 44}, 30, kTitle, true, "Rewarded video");
    countdown_ = Label(world, "AdCountdown", c, {0, 30}, {240, 90}, 72, kAccent, true, "");
    caption_ = Label(world, "AdCaption", c, {0, -32}, {400, 30}, 20, kCaption, false, "");

    GameObject* track = Element(world, "AdProgress", c, {0, -72}, kTrackSize);
    Panel(track, kTrack, rounded, 3)->SetRaycastTarget(false);
    GameObject* fill = world.CreateUIObject("AdProgressFill", &track->transform());
    Transform& f = fill->transform();
    // Pinned to the track's left edge and stretched over its full height, so the x of the size
    // delta is the bar's width and its y stays 0.
    f.SetAnchors({0, 0}, {0, 1});
    f.SetPivot({0, 0.5f});
    f.SetAnchoredPosition({0, 0});
    f.SetSizeDelta({0, 0});
    Panel(fill, kFill, rounded, 3)->SetRaycastTarget(false);
    progressFill_ = &f;

    GameObject* button = Element(world, "AdCloseButton", c, {0, -124}, {200, 54});
    UI::Image* face = Panel(button, kButton, rounded, 1.5f);
    auto* press = button->AddComponent<UI::Button>();
    press->SetTargetGraphic(face);
    press->SetTransition(UI::Transition::Scale);
    press->onClick.Subscribe([this] { Close(); });
    Label(world, "AdCloseLabel", button->transform(), {0, 0}, {200, 54}, 24, kTitle, true, "Close");
    // Stays hidden until CompleteCountdown shows it, so the player has no button to leave before
    // the reward.
    button->SetActive(false);
    closeButton_ = button;

    Refresh();
}

float RewardedVideoOverlay::remainingSeconds() const {
    return std::max(0.f, videoSeconds_ - elapsed_);
}

void RewardedVideoOverlay::Awake() {
    // At the frame's start, after the input is read and before any Update.
    backKeyToken_ =
        gameObject().world().onFrameStart.Subscribe([] { Input::TakeKeyDown(KeyCode::Escape); });
}

void RewardedVideoOverlay::Start() {
    World& world = gameObject().world();
    world.SendApplicationPause(true);
    world.SetTimeFrozen(true);
    // Set before the shown callback runs, since Close does nothing while playing_ is false.
    playing_ = true;
    if (callbacks_.shown) callbacks_.shown();
}

void RewardedVideoOverlay::Update() {
    if (!playing_ || closed_) return;
    const float dt = Time::unscaledDeltaTime();
    if (!rewarded_) {
        elapsed_ += dt;
        // The frame that completes the countdown returns below without adding to sinceReward_.
        // With a 5 s video and frames of 0.5 s, the reward comes in the tenth Update and an
        // overlay that closes itself goes in the twelfth.
        if (elapsed_ >= videoSeconds_) CompleteCountdown();
        Refresh();
        return;
    }
    sinceReward_ += dt;
    if (closesItself_ && sinceReward_ >= kAutoCloseSeconds) Close();
}

void RewardedVideoOverlay::CompleteCountdown() {
    // The last frame usually overshoots; setting the exact length leaves 0 seconds remaining and a
    // full bar.
    elapsed_ = videoSeconds_;
    rewarded_ = true;
    if (closeButton_) closeButton_->SetActive(true);
    if (callbacks_.rewarded) callbacks_.rewarded();
}

void RewardedVideoOverlay::Refresh() {
    if (countdown_) {
        // Rounds up, so 2.4 s left shows 3. The small subtraction absorbs float error: 3.00005 s
        // left shows 3 and not 4.
        countdown_->SetText(
            rewarded_ ? "+1"
                      : std::to_string(static_cast<int>(std::ceil(remainingSeconds() - 1e-4f))));
    }
    if (caption_) {
        caption_->SetText(rewarded_ ? "Reward earned" : "seconds until your reward");
    }
    if (progressFill_) {
        // A video of length 0 counts as done, which avoids dividing by zero. After 2 s of 5 the
        // bar is 360 * 0.4 = 144 wide.
        const float done = videoSeconds_ > 0 ? elapsed_ / videoSeconds_ : 1.f;
        progressFill_->SetSizeDelta({kTrackSize.x * std::clamp(done, 0.f, 1.f), 0});
    }
}

void RewardedVideoOverlay::Close() {
    if (closed_ || !playing_) return;
    // Set before the callback and Destroy, so that a nested Close returns at once and OnDestroy
    // does not report the closing again.
    closed_ = true;
    World& world = gameObject().world();
    // Undoes Start in reverse order: game time runs again before the game is told that it resumes.
    world.SetTimeFrozen(false);
    world.SendApplicationPause(false);
    if (callbacks_.closed) callbacks_.closed();
    gameObject().Destroy();
}

void RewardedVideoOverlay::OnDestroy() {
    // Stands before the closed_ check because the back key must be given up on both paths, after a
    // normal Close as well.
    gameObject().world().onFrameStart.Unsubscribe(backKeyToken_);
    if (closed_) return;
    // Destroyed from outside, possibly with the whole world: no pause messages any more, but the
    // clock must not stay frozen and the SDK must learn that the video is gone.
    closed_ = true;
    // An overlay destroyed before its Start never froze the time, so it leaves the clock alone;
    // closed is still reported, even though shown never ran.
    if (playing_) gameObject().world().SetTimeFrozen(false);
    if (callbacks_.closed) callbacks_.closed();
}

void RewardedVideoOverlay::OnPointerClick(UI::PointerEventData& /*data*/) {
    if (!playing_ || closed_) return;
    if (callbacks_.clicked) callbacks_.clicked();
}

}  // namespace platform
