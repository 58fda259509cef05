#pragma once
// One animated property of an animation clip: a curve over the clip's time and a setter that writes
// the curve's value into the animated object. The helpers cover the common properties; anything
// else is a setter of one's own.
#include <functional>
#include <string>
#include <utility>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace platform {

struct AnimationTrack {
    using Setter = std::function<void(GameObject&, float)>;

    AnimationCurve curve;
    Setter setter;

    void Apply(GameObject& target, float time) const {
        if (setter) setter(target, curve.Evaluate(time));
    }

    static AnimationTrack LocalPositionX(AnimationCurve curve);
    static AnimationTrack LocalPositionY(AnimationCurve curve);
    static AnimationTrack LocalScaleX(AnimationCurve curve);
    static AnimationTrack LocalScaleY(AnimationCurve curve);
    // Both scale axes from one curve.
    static AnimationTrack LocalScaleXY(AnimationCurve curve);
    // Local rotation about the viewing axis, degrees.
    static AnimationTrack RotationZ(AnimationCurve curve);

    // Alpha of a colour-carrying component T (a sprite renderer, an image, a text): anything with
    // color() and SetColor(Color), or a public `color` member.
    template <class T>
    static AnimationTrack Alpha(AnimationCurve curve) {
        return {std::move(curve), [](GameObject& go, float v) {
                    if (T* c = go.GetComponent<T>()) WriteColor(*c, ReadColor(*c).WithAlpha(v));
                }};
    }
    // The colour of T between `from` (curve value 0) and `to` (curve value 1).
    template <class T>
    static AnimationTrack Tint(Color from, Color to, AnimationCurve curve) {
        return {std::move(curve), [from, to](GameObject& go, float v) {
                    if (T* c = go.GetComponent<T>()) WriteColor(*c, Color::Lerp(from, to, v));
                }};
    }

  private:
    template <class T>
    static Color ReadColor(const T& c) {
        if constexpr (requires { c.color(); })
            return c.color();
        else
            return c.color;
    }
    template <class T>
    static void WriteColor(T& c, Color value) {
        if constexpr (requires { c.SetColor(value); })
            c.SetColor(value);
        else
            c.color = value;
    }
};

}  // namespace platform
