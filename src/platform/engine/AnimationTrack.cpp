/*
 * Makes tracks for common transform properties: each helper hands its curve and a small edit to
 * TransformTrack, which wraps the edit in a setter. The setter looks up the transform of whatever
 * object it is given, so a track is tied to no object when it is made.
 */
#include "platform/engine/AnimationTrack.h"

namespace platform {
namespace {
template <class Edit>
AnimationTrack TransformTrack(AnimationCurve curve, Edit edit) {
    // edit is captured by value because the setter outlives this call.
    return {std::move(curve), [edit](GameObject& go, float v) { edit(go.transform(), v); }};
}
}  // namespace

AnimationTrack AnimationTrack::LocalPositionX(AnimationCurve curve) {
    return TransformTrack(std::move(curve), [](Transform& t, float v) {
        // Reads the current position and replaces only x, so separate x and y tracks on one object
        // don't undo each other.
        Vector3 p = t.localPosition();
        p.x = v;
        t.SetLocalPosition(p);
    });
}

AnimationTrack AnimationTrack::LocalPositionY(AnimationCurve curve) {
    return TransformTrack(std::move(curve), [](Transform& t, float v) {
        Vector3 p = t.localPosition();
        p.y = v;
        t.SetLocalPosition(p);
    });
}

AnimationTrack AnimationTrack::LocalScaleX(AnimationCurve curve) {
    return TransformTrack(std::move(curve), [](Transform& t, float v) {
        Vector3 s = t.localScale();
        s.x = v;
        t.SetLocalScale(s);
    });
}

AnimationTrack AnimationTrack::LocalScaleY(AnimationCurve curve) {
    return TransformTrack(std::move(curve), [](Transform& t, float v) {
        Vector3 s = t.localScale();
        s.y = v;
        t.SetLocalScale(s);
    });
}

AnimationTrack AnimationTrack::LocalScaleXY(AnimationCurve curve) {
    return TransformTrack(std::move(curve), [](Transform& t, float v) {
        const Vector3 s = t.localScale();
        t.SetLocalScale({v, v, s.z});
    });
}

AnimationTrack AnimationTrack::RotationZ(AnimationCurve curve) {
    return TransformTrack(std::move(curve), [](Transform& t, float v) {
        // The x and y angles are written back as read.
        Vector3 e = t.localEulerAngles();
        e.z = v;
        t.SetLocalEulerAngles(e);
    });
}

}  // namespace platform
