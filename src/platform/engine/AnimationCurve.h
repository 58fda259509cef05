#pragma once
// A curve through keyframes, evaluated as a cubic Hermite spline between neighbouring keys and held
// at the first and last key's value outside their range.
#include <vector>

namespace platform {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // An empty curve gives 0.
    float Evaluate(float t) const;

    // Keeps the keys sorted by time; a key at the time of an existing one replaces it.
    void AddKey(Keyframe key);
    void AddKey(float time, float value) { AddKey(Keyframe{time, value, 0, 0}); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    bool empty() const { return keys_.empty(); }
    // Time of the last key, or 0.
    float duration() const { return keys_.empty() ? 0.f : keys_.back().time; }

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace platform
