#pragma once
// A small tween for UI objects: one component animates one property of the object it sits on
// from a start value to an end value, with easing, looping, a start delay and a finish callback.
// The static creating operations reuse the object's component of the same type, so a second call
// retargets a running animation instead of fighting it; they do not start it (call Play()).
#include <functional>
#include <string>
#include <vector>

#include "common/framework/ComponentBase.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace platform {
class GameObject;
class Transform;
namespace UI {
class CanvasGroup;
class Graphic;
class Text;
}  // namespace UI
}  // namespace platform

namespace Quillon::Common {

class UIAnimation : public ComponentBase {
  public:
    enum class Type {
        PositionX = 0,
        PositionY = 1,
        ScaleX = 2,
        ScaleY = 3,
        RotationZ = 4,
        Width = 5,
        Height = 6,
        Color = 7,
        Alpha = 8,
    };
    enum class LoopType { None = 0, Repeat = 1, Reverse = 2 };
    enum class Style { Linear = 0, EaseIn = 1, EaseOut = 2, Custom = 3 };
    using FinishedCallback = std::function<void(platform::GameObject&)>;

    std::string id;
    Type type = Type::PositionX;
    LoopType loopType = LoopType::None;
    Style style = Style::Linear;
    float duration = 1.f;
    float startDelay = 0.f;
    bool startOnFirstFrame = false;
    bool useCurrentFrom = false;
    bool playOnStart = false;
    platform::AnimationCurve animationCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);
    float elapsedTime = 0.f;
    float fromValue = 0.f;
    float toValue = 0.f;
    platform::Color fromColor = platform::Color::white();
    platform::Color toColor = platform::Color::white();
    bool destroyOnFinish = false;
    // Called with the animated object when a non-looping run ends.
    FinishedCallback OnAnimationFinished;

    bool IsPlaying() const { return isPlaying_; }
    bool isDestroyed() const { return isDestroyed_; }
    bool canvasGroupAdded() const { return canvasGroupAdded_; }

    void Play();
    // Clears isPlaying; the property keeps its current value. A delayed start still pending is
    // dropped too, so a stopped animation does not spring back to life.
    void Stop();
    void DestroyAnimation();

    // Eased progress for raw progress t in 0..1.
    float Ease(float t) const;

    void Start() override;
    void Update() override;

    // From the current value (read at Play) to `to`.
    static UIAnimation* PositionX(platform::Transform& rect, float to, float duration);
    static UIAnimation* PositionY(platform::Transform& rect, float to, float duration);
    static UIAnimation* ScaleX(platform::Transform& rect, float to, float duration);
    static UIAnimation* ScaleY(platform::Transform& rect, float to, float duration);
    static UIAnimation* RotationZ(platform::Transform& rect, float to, float duration);
    static UIAnimation* Width(platform::Transform& rect, float to, float duration);
    static UIAnimation* Height(platform::Transform& rect, float to, float duration);
    static UIAnimation* Alpha(platform::GameObject& object, float to, float duration);
    static UIAnimation* Color(platform::UI::Graphic& graphic, platform::Color to, float duration);
    // From `from` to `to`.
    static UIAnimation* PositionX(platform::Transform& rect, float from, float to, float duration);
    static UIAnimation* PositionY(platform::Transform& rect, float from, float to, float duration);
    static UIAnimation* ScaleX(platform::Transform& rect, float from, float to, float duration);
    static UIAnimation* ScaleY(platform::Transform& rect, float from, float to, float duration);
    static UIAnimation* RotationZ(platform::Transform& rect, float from, float to, float duration);
    static UIAnimation* Width(platform::Transform& rect, float from, float to, float duration);
    static UIAnimation* Height(platform::Transform& rect, float from, float to, float duration);
    static UIAnimation* Alpha(platform::GameObject& object, float from, float to, float duration);
    static UIAnimation* Color(platform::UI::Graphic& graphic, platform::Color from,
                              platform::Color to, float duration);

    // The general forms behind the operations above. `from` is stored only when
    // useCurrentFrom is false.
    static UIAnimation* CreateAnimation(Type type, platform::GameObject& object,
                                        bool useCurrentFrom, float from, float to, float duration);
    static UIAnimation* CreateColorAnimation(platform::GameObject& object, bool useCurrentFrom,
                                             platform::Color from, platform::Color to,
                                             float duration);
    static UIAnimation* CreateUIAnimation(platform::GameObject& object, Type type, float duration,
                                          bool useCurrentFrom);
    // The object's first live animation of `type`, or a new one.
    static UIAnimation* GetUIAnimation(platform::GameObject& object, Type type);

    // Fades the text out, swaps its string, fades it back in; `duration` covers both halves.
    static void SwapText(platform::UI::Text& text, std::string newText, float duration);

    static void PlayAllById(platform::GameObject& object, const std::string& id);
    static void StopAllById(platform::GameObject& object, const std::string& id);
    static UIAnimation* GetAnimation(platform::GameObject& object, Type type);
    static std::vector<UIAnimation*> GetAnimationsById(platform::GameObject& object,
                                                       const std::string& id);
    static void DestroyAllAnimations(platform::GameObject& object);

    static const char* TypeName(Type type);

  private:
    bool FindTarget();
    float ReadValue() const;
    void ApplyProgress(float time);
    void WriteValue(float value);
    void Finish();
    platform::Routine StartAfterDelay(float delay);

    bool isPlaying_ = false;
    bool isDestroyed_ = false;
    bool canvasGroupAdded_ = false;
    platform::Ref<platform::UI::Graphic> graphic_;
    platform::Ref<platform::UI::CanvasGroup> canvasGroup_;
    platform::RoutineHandle delayRoutine_;
};

}  // namespace Quillon::Common
