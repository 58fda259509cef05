/*
 * Show and Hide share one transition routine, which switches visibility at once or starts a fade
 * or a swipe. A hide that animates leaves the screen visible until its animation ends, and the
 * finish callback then turns it off. That animation is remembered, so a show that begins in the
 * meantime can cancel it first.
 */
#include "common/framework/Screen.h"

#include "common/presentation/UIAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace Quillon::Common {

void Screen::Initialize() {}

void Screen::Show(bool back, bool immediate) {
    Transition(showTransition, back, immediate, true);
}

void Screen::Hide(bool back, bool immediate) {
    Transition(hideTransition, back, immediate, false);
}

void Screen::Transition(TransitionInfo& info, bool back, bool immediate, bool show) {
    if (show) CancelPendingHide();
    if (info.animate) {
        // Done for a hide too: a swipe only moves the screen, so the group must be opaque for it
        // to be seen leaving.
        SetVisibility(true);
        const float duration = immediate ? 0.f : info.animationDuration;
        if (info.animationType == TransitionInfo::Type::Swipe) {
            StartSwipeAnimation(info, duration, back, show);
        } else {
            StartFadeAnimation(info, duration, show);
        }
        // An immediate hide takes effect within this call and does not wait for the finish
        // callback.
        if (immediate && !show) SetVisibility(false);
    } else {
        SetVisibility(show);
    }
    info.onTransition.Invoke();
}

void Screen::StartFadeAnimation(const TransitionInfo& info, float duration, bool show) {
    CG();  // the screen manager gives every screen one; make sure, so the fade never adds its own
    Run(UIAnimation::Alpha(gameObject(), show ? 0.f : 1.f, show ? 1.f : 0.f, duration), info, show);
}

void Screen::StartSwipeAnimation(const TransitionInfo& info, float duration, bool back, bool show) {
    const float w = RectT() ? RectT()->rect().width : 0.f;
    float from = 0, to = 0;
    // With a width of 1080, a forward show runs from 1080 to 0 and a forward hide from 0 to -1080;
    // going back mirrors both.
    if (show)
        from = back ? -w : w;
    else
        to = back ? w : -w;
    Run(UIAnimation::PositionX(transform(), from, to, duration), info, show);
}

void Screen::Run(UIAnimation* anim, const TransitionInfo& info, bool show) {
    anim->style = info.animationStyle;
    anim->animationCurve = info.animationCurve;
    anim->startOnFirstFrame = true;
    if (show) {
        anim->OnAnimationFinished = nullptr;
    } else {
        // A weak reference, because the screen may be destroyed before its animation ends.
        platform::Ref<Screen> self(this);
        anim->OnAnimationFinished = [self](platform::GameObject&) {
            if (!self) return;
            self->pendingHide_.reset();
            self->SetVisibility(false);
        };
        pendingHide_ = anim;
    }
    anim->Play();
}

void Screen::CancelPendingHide() {
    UIAnimation* hide = pendingHide_.get();
    pendingHide_.reset();
    if (!hide || hide->isDestroyed()) return;
    // The show may animate another property, or none: the hide must neither blank the screen at
    // its end nor leave it half-way out.
    if (hide->type == UIAnimation::Type::PositionX) {
        platform::Transform& t = transform();
        t.SetAnchoredPosition({0, t.anchoredPosition().y});
    }
    hide->DestroyAnimation();
}

// The screen object stays active, so input has to be switched along with the opacity, or an
// invisible screen would still catch touches.
void Screen::SetVisibility(bool visible) {
    visible_ = visible;
    platform::UI::CanvasGroup* group = CG();
    group->SetAlpha(visible ? 1.f : 0.f);
    group->SetInteractable(visible);
    group->SetBlocksRaycasts(visible);
}

}  // namespace Quillon::Common
