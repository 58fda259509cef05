/*
 * Runs a popup's opening and closing around isShowing_, which flips before any animation or
 * callback runs. Show cancels a hide still in progress, activates the object and starts the show
 * animation; Hide delivers the result, starts the hide animation and leaves the deactivation to
 * that animation's end. Since a popup may be reopened from its own callback or in mid-hide, Hide
 * and the deferred deactivation both check the flag again.
 */
#include "common/framework/Popup.h"

#include <utility>

#include "common/framework/PopupManager.h"
#include "common/presentation/UIAnimation.h"
#include "common/presentation/Utilities.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace Quillon::Common {

using Type = UIAnimation::Type;

namespace {

// Pixel size of the canvas around the container, the room a sliding panel has to leave.
platform::Vector2 CanvasSize(const platform::Transform& container) {
    if (platform::UI::Canvas* canvas = Utilities::GetCanvas(container)) {
        const platform::Rect r = canvas->transform().rect();
        return {r.width, r.height};
    }
    return {static_cast<float>(platform::Screen::width()),
            static_cast<float>(platform::Screen::height())};
}

// Puts back the value a show animation would have ended on.
void Rest(UIAnimation& anim) {
    // Needed when a hide is cut short, because the next show may animate other properties: a Zoom
    // hide stopped at scale 0.4 and followed by a TopDown show would otherwise leave the panel at
    // 0.4.
    platform::Transform& t = anim.transform();
    switch (anim.type) {
        case Type::ScaleX:
            t.SetLocalScale({1, t.localScale().y, t.localScale().z});
            break;
        case Type::ScaleY:
            t.SetLocalScale({t.localScale().x, 1, t.localScale().z});
            break;
        case Type::PositionX:
            t.SetAnchoredPosition({0, t.anchoredPosition().y});
            break;
        case Type::PositionY:
            t.SetAnchoredPosition({t.anchoredPosition().x, 0});
            break;
        case Type::Alpha:
            if (auto* group = anim.GetComponent<platform::UI::CanvasGroup>()) group->SetAlpha(1);
            break;
        default:
            break;
    }
}

}  // namespace

platform::AnimationCurve Popup::OvershootCurve() {
    return platform::AnimationCurve(
        {{0.f, 0.f, 0.f, 2.6f}, {0.7f, 1.08f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}});
}

void Popup::Initialize() {}

void Popup::OnShowing(const std::optional<PopupData>& /*inData*/) {}

void Popup::OnHiding() {
    if (PopupManager* manager = PopupManager::Instance()) manager->OnPopupHiding(this);
}

void Popup::Show() {
    Show(std::nullopt, nullptr);
}

void Popup::Show(std::optional<PopupData> inData, PopupClosed callback) {
    callback_ = std::move(callback);
    if (isShowing_) return;
    isShowing_ = true;
    CancelPendingHide();
    gameObject().SetActive(true);
    StartAnimation(animType, true, nullptr);
    OnShowing(inData);
}

void Popup::Hide(bool cancelled) {
    Hide(cancelled, std::nullopt);
}

void Popup::Hide(bool cancelled, std::optional<PopupData> outData) {
    if (!isShowing_) return;
    // Cleared before the callback runs, so a Hide made from inside it returns at once and the
    // result is delivered once.
    isShowing_ = false;
    if (callback_) {
        const PopupClosed callback = callback_;  // it may open this popup again with another one
        callback(cancelled, outData);
    }
    if (isShowing_) return;  // the callback opened it again: that opening stands
    // The animation outlives this call: by its end the popup may be destroyed, which empties the
    // reference, or open again, in which case the object must stay active.
    platform::Ref<Popup> self(this);
    StartAnimation(hideAnimType, false, [self] {
        if (self && !self->isShowing_) self->gameObject().SetActive(false);
    });
    // The manager drops the popup from its open list here, after the callback, so a reopening
    // through the manager from that callback finds it still listed and keeps its place.
    OnHiding();
}

void Popup::HideWithAction(const std::string& action) {
    Hide(false, PopupData{action});
}

bool Popup::IsHiding() const {
    if (isShowing_) return false;
    for (const auto& anim : hideAnimations_) {
        if (anim && !anim->isDestroyed()) return true;
    }
    return false;
}

platform::GameObject& Popup::Container() const {
    return animContainer ? *animContainer : gameObject();
}

UIAnimation* Popup::Prepare(UIAnimation* anim, bool custom) {
    anim->style = custom ? UIAnimation::Style::Custom : UIAnimation::Style::EaseOut;
    if (custom) anim->animationCurve = animCurve;
    anim->startOnFirstFrame = true;
    anim->startDelay = 0;
    anim->loopType = UIAnimation::LoopType::None;
    anim->OnAnimationFinished = nullptr;  // a reused animation may still carry an old one
    return anim;
}

void Popup::StartAnimation(AnimType kind, bool show, std::function<void()> completion) {
    platform::GameObject& container = Container();
    platform::Transform& rect = container.transform();
    const float d = animDuration;
    const float from = show ? 0.f : 1.f;
    const float to = show ? 1.f : 0.f;
    std::vector<UIAnimation*> started;
    // The one animation whose end triggers the completion; those started with it share its
    // duration.
    UIAnimation* tracked = nullptr;
    switch (kind) {
        case AnimType::Fade:
            CG();
            tracked = Prepare(UIAnimation::Alpha(gameObject(), from, to, d), false);
            started = {tracked};
            break;
        case AnimType::Zoom:
            CG();
            tracked = Prepare(UIAnimation::ScaleY(rect, from, to, d), true);
            started = {Prepare(UIAnimation::Alpha(gameObject(), from, to, d), false),
                       Prepare(UIAnimation::ScaleX(rect, from, to, d), true), tracked};
            break;
        case AnimType::TopDown: {
            // Half the canvas plus half the panel takes a centred panel just out of view: a canvas
            // 1920 high and a panel 800 high give 1360. Showing runs from 1360 to 0 and hiding
            // from 0 to -1360, so the panel enters at the top and leaves at the bottom.
            const float travel = (CanvasSize(rect).y + rect.rect().height) * 0.5f;
            tracked = Prepare(
                UIAnimation::PositionY(rect, show ? travel : 0.f, show ? 0.f : -travel, d), true);
            started = {tracked};
            break;
        }
        case AnimType::LeftRight: {
            const float travel = (CanvasSize(rect).x + rect.rect().width) * 0.5f;
            tracked = Prepare(
                UIAnimation::PositionX(rect, show ? -travel : 0.f, show ? 0.f : travel, d), true);
            started = {tracked};
            break;
        }
    }
    // Only hides are recorded, so that IsHiding can report them and CancelPendingHide can stop
    // them.
    if (!show) hideAnimations_.assign(started.begin(), started.end());
    // A kind outside the enum starts nothing; the completion then runs at once, so a hide still
    // deactivates the object.
    if (!tracked) {
        if (completion) completion();
        return;
    }
    // Attached after Prepare, which clears the finished callback, and before Play.
    if (completion) {
        tracked->OnAnimationFinished = [completion = std::move(completion)](platform::GameObject&) {
            completion();
        };
    }
    for (UIAnimation* anim : started) anim->Play();
}

void Popup::CancelPendingHide() {
    for (auto& anim : hideAnimations_) {
        if (!anim || anim->isDestroyed()) continue;
        Rest(*anim);
        anim->DestroyAnimation();
    }
    hideAnimations_.clear();
}

}  // namespace Quillon::Common
