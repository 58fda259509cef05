/*
 * Animates one property of an object over time, with one component per property. Play resolves the
 * target, optionally reads the start value and then starts at once or after a delay. Update
 * advances the clock, and ApplyProgress eases the time and writes the blended value. Finish then
 * loops through Play again, or ends the run and calls back. The static functions configure an
 * animation but leave starting it to the caller, except SwapText, which plays its own two fades.
 */
#include "common/presentation/UIAnimation.h"

#include <algorithm>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/Log.h"

namespace Quillon::Common {

using platform::GameObject;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;
namespace UI = platform::UI;

namespace {

// These types work through the anchored position and size delta, which belong to UI rectangles;
// scale and rotation work on any transform.
bool NeedsRect(UIAnimation::Type type) {
    switch (type) {
        case UIAnimation::Type::PositionX:
        case UIAnimation::Type::PositionY:
        case UIAnimation::Type::Width:
        case UIAnimation::Type::Height:
            return true;
        default:
            return false;
    }
}

}  // namespace

const char* UIAnimation::TypeName(Type type) {
    switch (type) {
        case Type::PositionX:
            return "PositionX";
        case Type::PositionY:
            return "PositionY";
        case Type::ScaleX:
            return "ScaleX";
        case Type::ScaleY:
            return "ScaleY";
        case Type::RotationZ:
            return "RotationZ";
        case Type::Width:
            return "Width";
        case Type::Height:
            return "Height";
        case Type::Color:
            return "Color";
        case Type::Alpha:
            return "Alpha";
    }
    // Reached only by a value that none of the cases names.
    return "Unknown";
}

void UIAnimation::Start() {
    if (playOnStart) Play();
}

// Also serves as restart: calling it during a run sets the clock back to zero, and calling it
// during a delay begins the delay anew.
void UIAnimation::Play() {
    if (isDestroyed_) return;
    if (!FindTarget()) return;
    // Must follow FindTarget, which fills in the graphic or opacity group read here. The value
    // read replaces the configured start.
    if (useCurrentFrom) {
        if (type == Type::Color)
            fromColor = graphic_->color();
        else
            fromValue = ReadValue();
    }
    // Done before the delay, so the object already shows its starting state while it waits.
    if (startOnFirstFrame) ApplyProgress(0);
    // A delay still pending from an earlier Play is cancelled, or it would reset the clock in the
    // middle of the new run.
    if (delayRoutine_) {
        StopCoroutine(delayRoutine_);
        delayRoutine_ = {};
    }
    if (startDelay > 0) {
        isPlaying_ = false;
        delayRoutine_ = StartCoroutine(StartAfterDelay(startDelay));
        return;
    }
    isPlaying_ = true;
    elapsedTime = 0;
}

platform::Routine UIAnimation::StartAfterDelay(float delay) {
    co_await platform::WaitForSeconds(delay);
    // The routine is about to end, so its handle is cleared first; a later Play or Stop then has
    // nothing stale to stop.
    delayRoutine_ = {};
    isPlaying_ = true;
    elapsedTime = 0;
}

// Leaves the property at the value it has reached. There is no resuming: the next Play counts from
// zero. The finished callback is not called.
void UIAnimation::Stop() {
    isPlaying_ = false;
    if (delayRoutine_) {
        StopCoroutine(delayRoutine_);
        delayRoutine_ = {};
    }
}

void UIAnimation::DestroyAnimation() {
    if (isDestroyed_) return;
    // From here on Play and the lookups treat this animation as gone, so a new one of the same
    // type can be created on the object straight away.
    isDestroyed_ = true;
    isPlaying_ = false;
    // Only an opacity group that this animation added is removed; one the object already had is
    // left alone.
    if (canvasGroupAdded_ && canvasGroup_) GameObject::DestroyComponent(canvasGroup_.get());
    canvasGroupAdded_ = false;
    GameObject::DestroyComponent(this);
}

// Finds and caches what the type needs. A missing rectangle or graphic is logged and makes Play
// give up, whereas a missing opacity group is simply added.
bool UIAnimation::FindTarget() {
    GameObject& go = gameObject();
    const char* missing = nullptr;
    if (NeedsRect(type)) {
        if (!transform().isRect()) missing = "UI rectangle";
    } else if (type == Type::Color) {
        if (!graphic_) graphic_ = go.GetComponent<UI::Graphic>();
        if (!graphic_) missing = "graphic";
    } else if (type == Type::Alpha && !canvasGroup_) {
        canvasGroup_ = go.GetComponent<UI::CanvasGroup>();
        if (!canvasGroup_) {
            // Added only to fade: it must not start catching touches meant for what lies below.
            UI::CanvasGroup* added = go.AddComponent<UI::CanvasGroup>();
            added->SetBlocksRaycasts(false);
            canvasGroup_ = added;
            canvasGroupAdded_ = true;
        }
    }
    if (!missing) return true;
    platform::Log::Error(std::string("[UIAnimation] Cannot play ") + TypeName(type) +
                         " animation on " + go.name() + ": it has no " + missing);
    return false;
}

// Colours do not fit in a float, so the Color type falls through to the stored fromValue; Play
// reads colours directly from the graphic.
float UIAnimation::ReadValue() const {
    const Transform& t = transform();
    switch (type) {
        case Type::PositionX:
            return t.anchoredPosition().x;
        case Type::PositionY:
            return t.anchoredPosition().y;
        case Type::ScaleX:
            return t.localScale().x;
        case Type::ScaleY:
            return t.localScale().y;
        case Type::RotationZ:
            return t.localEulerAngles().z;
        case Type::Width:
            return t.sizeDelta().x;
        case Type::Height:
            return t.sizeDelta().y;
        case Type::Alpha:
            return canvasGroup_ ? canvasGroup_->alpha() : 1.f;
        case Type::Color:
            break;
    }
    return fromValue;
}

// Maps linear progress to eased progress. At t = 0.5, EaseIn gives 0.125 (slow start) and EaseOut
// gives 0.875 (slow end). Both keep 0 at 0 and 1 at 1, but a custom curve need not.
float UIAnimation::Ease(float t) const {
    switch (style) {
        case Style::Linear:
            return t;
        case Style::EaseIn:
            return t * t * t;
        case Style::EaseOut: {
            const float r = 1.f - t;
            return 1.f - r * r * r;
        }
        case Style::Custom:
            return animationCurve.Evaluate(t);
    }
    return t;
}

// For example, going from 10 to 30 over 2 seconds, a time of 0.5 gives t = 0.25 and a linear value
// of 15; EaseOut turns t into about 0.58 and the value into about 21.6.
void UIAnimation::ApplyProgress(float time) {
    // A frame that runs past the end is held at t = 1, and a duration of zero or less counts as
    // finished instead of dividing by zero.
    float t = duration > 0 ? std::min(time, duration) / duration : 1.f;
    t = Ease(t);
    if (type == Type::Color) {
        if (graphic_) graphic_->SetColor(platform::Color::Lerp(fromColor, toColor, t));
        return;
    }
    // Unclamped, so that a custom curve may overshoot.
    WriteValue(fromValue + (toValue - fromValue) * t);
}

// Each case reads the current vector and changes a single component, so animations of different
// axes, such as PositionX and PositionY, can run on one object together.
void UIAnimation::WriteValue(float value) {
    Transform& t = transform();
    switch (type) {
        case Type::PositionX: {
            const Vector2 p = t.anchoredPosition();
            t.SetAnchoredPosition({value, p.y});
            break;
        }
        case Type::PositionY: {
            const Vector2 p = t.anchoredPosition();
            t.SetAnchoredPosition({p.x, value});
            break;
        }
        case Type::ScaleX: {
            const Vector3 s = t.localScale();
            t.SetLocalScale({value, s.y, s.z});
            break;
        }
        case Type::ScaleY: {
            const Vector3 s = t.localScale();
            t.SetLocalScale({s.x, value, s.z});
            break;
        }
        case Type::RotationZ: {
            const Vector3 e = t.localEulerAngles();
            t.SetLocalEulerAngles({e.x, e.y, value});
            break;
        }
        case Type::Width: {
            const Vector2 s = t.sizeDelta();
            t.SetSizeDelta({value, s.y});
            break;
        }
        case Type::Height: {
            const Vector2 s = t.sizeDelta();
            t.SetSizeDelta({s.x, value});
            break;
        }
        case Type::Alpha:
            if (canvasGroup_) canvasGroup_->SetAlpha(value);
            break;
        case Type::Color:
            break;
    }
}

void UIAnimation::Update() {
    if (!isPlaying_) return;
    elapsedTime += platform::Time::deltaTime();
    // Applied before the end check, so the final value is written even when the last frame
    // overshoots the duration.
    ApplyProgress(elapsedTime);
    if (elapsedTime >= duration) Finish();
}

// Both loop modes return early through Play, so startDelay applies again on every pass, and the
// callback and destroyOnFinish take effect only without looping.
void UIAnimation::Finish() {
    isPlaying_ = false;
    switch (loopType) {
        case LoopType::Repeat:
            Play();
            return;
        case LoopType::Reverse:
            // Play would otherwise overwrite the swapped start with a fresh reading. A run from 0
            // to 10 is followed by one from 10 to 0, and so on.
            useCurrentFrom = false;
            std::swap(fromValue, toValue);
            std::swap(fromColor, toColor);
            Play();
            return;
        case LoopType::None:
            break;
    }
    // A copy: the callback may retarget or replace this very animation.
    FinishedCallback finished = OnAnimationFinished;
    // Fetched while this component is still attached, because the callback runs after
    // DestroyAnimation.
    GameObject& go = gameObject();
    if (destroyOnFinish) DestroyAnimation();
    if (finished) finished(go);
}

// --- Creating operations ---

UIAnimation* UIAnimation::GetUIAnimation(GameObject& object, Type type) {
    // An object's existing animation of this type is reused, and it keeps settings such as style,
    // loopType and its callback unless the caller changes them.
    if (UIAnimation* existing = GetAnimation(object, type)) return existing;
    UIAnimation* created = object.AddComponent<UIAnimation>();
    created->type = type;
    return created;
}

UIAnimation* UIAnimation::CreateUIAnimation(GameObject& object, Type type, float duration,
                                            bool useCurrentFrom) {
    UIAnimation* anim = GetUIAnimation(object, type);
    anim->duration = duration;
    anim->useCurrentFrom = useCurrentFrom;
    // Animations made this way remove themselves after a run that does not loop, so callers should
    // not hold the pointer beyond that. This also applies to an existing animation that is reused.
    anim->destroyOnFinish = true;
    return anim;
}

UIAnimation* UIAnimation::CreateAnimation(Type type, GameObject& object, bool useCurrentFrom,
                                          float from, float to, float duration) {
    UIAnimation* anim = CreateUIAnimation(object, type, duration, useCurrentFrom);
    // The given start is ignored when the current value is to be used, as Play will read it.
    if (!useCurrentFrom) anim->fromValue = from;
    anim->toValue = to;
    return anim;
}

UIAnimation* UIAnimation::CreateColorAnimation(GameObject& object, bool useCurrentFrom,
                                               platform::Color from, platform::Color to,
                                               float duration) {
    UIAnimation* anim = CreateUIAnimation(object, Type::Color, duration, useCurrentFrom);
    if (!useCurrentFrom) anim->fromColor = from;
    anim->toColor = to;
    return anim;
}

// In the forms without a start value, the 0 passed as from is only a filler. The real start is
// read when Play is called, not when the animation is created.
UIAnimation* UIAnimation::PositionX(Transform& rect, float to, float duration) {
    return CreateAnimation(Type::PositionX, rect.gameObject(), true, 0, to, duration);
}
UIAnimation* UIAnimation::PositionY(Transform& rect, float to, float duration) {
    return CreateAnimation(Type::PositionY, rect.gameObject(), true, 0, to, duration);
}
UIAnimation* UIAnimation::ScaleX(Transform& rect, float to, float duration) {
    return CreateAnimation(Type::ScaleX, rect.gameObject(), true, 0, to, duration);
}
UIAnimation* UIAnimation::ScaleY(Transform& rect, float to, float duration) {
    return CreateAnimation(Type::ScaleY, rect.gameObject(), true, 0, to, duration);
}
UIAnimation* UIAnimation::RotationZ(Transform& rect, float to, float duration) {
    return CreateAnimation(Type::RotationZ, rect.gameObject(), true, 0, to, duration);
}
UIAnimation* UIAnimation::Width(Transform& rect, float to, float duration) {
    return CreateAnimation(Type::Width, rect.gameObject(), true, 0, to, duration);
}
UIAnimation* UIAnimation::Height(Transform& rect, float to, float duration) {
    return CreateAnimation(Type::Height, rect.gameObject(), true, 0, to, duration);
}
UIAnimation* UIAnimation::Alpha(GameObject& object, float to, float duration) {
    return CreateAnimation(Type::Alpha, object, true, 0, to, duration);
}
UIAnimation* UIAnimation::Color(UI::Graphic& graphic, platform::Color to, float duration) {
    return CreateColorAnimation(graphic.gameObject(), true, platform::Color::white(), to, duration);
}

// The forms with a start value switch that reading off, so each Play begins from the given number
// wherever the object is.
UIAnimation* UIAnimation::PositionX(Transform& rect, float from, float to, float duration) {
    return CreateAnimation(Type::PositionX, rect.gameObject(), false, from, to, duration);
}
UIAnimation* UIAnimation::PositionY(Transform& rect, float from, float to, float duration) {
    return CreateAnimation(Type::PositionY, rect.gameObject(), false, from, to, duration);
}
UIAnimation* UIAnimation::ScaleX(Transform& rect, float from, float to, float duration) {
    return CreateAnimation(Type::ScaleX, rect.gameObject(), false, from, to, duration);
}
UIAnimation* UIAnimation::ScaleY(Transform& rect, float from, float to, float duration) {
    return CreateAnimation(Type::ScaleY, rect.gameObject(), false, from, to, duration);
}
UIAnimation* UIAnimation::RotationZ(Transform& rect, float from, float to, float duration) {
    return CreateAnimation(Type::RotationZ, rect.gameObject(), false, from, to, duration);
}
UIAnimation* UIAnimation::Width(Transform& rect, float from, float to, float duration) {
    return CreateAnimation(Type::Width, rect.gameObject(), false, from, to, duration);
}
UIAnimation* UIAnimation::Height(Transform& rect, float from, float to, float duration) {
    return CreateAnimation(Type::Height, rect.gameObject(), false, from, to, duration);
}
UIAnimation* UIAnimation::Alpha(GameObject& object, float from, float to, float duration) {
    return CreateAnimation(Type::Alpha, object, false, from, to, duration);
}
UIAnimation* UIAnimation::Color(UI::Graphic& graphic, platform::Color from, platform::Color to,
                                float duration) {
    return CreateColorAnimation(graphic.gameObject(), false, from, to, duration);
}

// Fades the text out, swaps the string while it is invisible and fades it back in. Each fade takes
// half the time: a duration of 0.4 gives two fades of 0.2 seconds.
void UIAnimation::SwapText(UI::Text& text, std::string newText, float duration) {
    const platform::Color c = text.color();
    const float half = duration / 2;
    UIAnimation* out = Color(text, c.WithAlpha(1), c.WithAlpha(0), half);
    out->style = Style::EaseOut;
    platform::Ref<UI::Text> target(&text);
    out->OnAnimationFinished = [target, c, half, newText = std::move(newText)](GameObject&) {
        // The text may have been destroyed during the fade-out, and then there is nothing left to
        // fade in.
        if (!target) return;
        target->SetText(newText);
        UIAnimation* in = Color(*target, c.WithAlpha(0), c.WithAlpha(1), half);
        in->style = Style::EaseOut;
        // Color may hand back an animation already on the object, and a callback left on it would
        // run after this fade.
        in->OnAnimationFinished = nullptr;
        in->Play();
    };
    out->Play();
}

// --- Queries over an object's animations ---

UIAnimation* UIAnimation::GetAnimation(GameObject& object, Type type) {
    // The first live match wins; animations already marked as destroyed are skipped even if the
    // engine still lists them.
    for (UIAnimation* anim : object.GetComponents<UIAnimation>()) {
        if (!anim->isDestroyed_ && anim->type == type) return anim;
    }
    return nullptr;
}

// Several animations may share an id, for example to move and fade an object together. The result
// is empty when none match.
std::vector<UIAnimation*> UIAnimation::GetAnimationsById(GameObject& object,
                                                         const std::string& id) {
    std::vector<UIAnimation*> out;
    for (UIAnimation* anim : object.GetComponents<UIAnimation>()) {
        if (!anim->isDestroyed_ && anim->id == id) out.push_back(anim);
    }
    return out;
}

void UIAnimation::PlayAllById(GameObject& object, const std::string& id) {
    // Works on a list gathered beforehand, so components added or removed by Play do not disturb
    // the loop.
    for (UIAnimation* anim : GetAnimationsById(object, id)) anim->Play();
}

void UIAnimation::StopAllById(GameObject& object, const std::string& id) {
    for (UIAnimation* anim : GetAnimationsById(object, id)) anim->Stop();
}

void UIAnimation::DestroyAllAnimations(GameObject& object) {
    // Animations already marked as destroyed are harmless here, since DestroyAnimation returns at
    // once for them.
    for (UIAnimation* anim : object.GetComponents<UIAnimation>()) anim->DestroyAnimation();
}

}  // namespace Quillon::Common
