#pragma once
// Position, rotation and scale of a scene object, with its place in the hierarchy. UI objects carry
// rectangle data on the same transform: their local position follows from the parent's rectangle,
// the anchors, the pivot and the anchored position, as in the usual anchored-rectangle layout.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace platform {

class GameObject;

// A 2D affine map with a separate depth: rotation is about the viewing axis only.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    Vector3 ApplyVector(Vector3 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y, v.z}; }
    Affine2D operator*(const Affine2D& o) const;
    Affine2D Inverse() const;
};

struct RectData {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
};

class Transform : public Object {
public:
    Transform(GameObject& owner, bool isRect);

    GameObject& gameObject() const { return owner_; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root();

    // Local values.
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    // World values.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    float rotationZ() const;  // world rotation about the viewing axis, degrees
    void SetRotationZ(float degrees);
    Vector3 lossyScale() const;
    const Affine2D& localToWorld() const;
    Affine2D worldToLocal() const { return localToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return localToWorld().Apply(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocal().Apply(world); }
    Vector3 TransformVector(Vector3 v) const { return localToWorld().ApplyVector(v); }
    void Translate(Vector3 delta) { SetLocalPosition(localPosition() + delta); }
    void Rotate(Vector3 eulerDelta) { SetLocalEulerAngles(localEuler_ + eulerDelta); }

    // UI rectangle data; meaningful only when isRect().
    bool isRect() const { return isRect_; }
    void MakeRect();
    const RectData& rectData() const { return rect_; }
    Vector2 anchorMin() const { return rect_.anchorMin; }
    Vector2 anchorMax() const { return rect_.anchorMax; }
    Vector2 pivot() const { return rect_.pivot; }
    Vector2 anchoredPosition() const { return rect_.anchoredPosition; }
    Vector2 sizeDelta() const { return rect_.sizeDelta; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Edges relative to the anchors: the lower-left and upper-right offsets.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // The rectangle in local space (its origin relative to the pivot).
    Rect rect() const;
    // Stretch to fill the parent: anchors 0..1, zero offsets.
    void StretchToParent();
    // The four world corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;

private:
    friend class GameObject;
    friend class World;
    Rect ParentRect() const;
    Vector2 AnchorReference() const;  // where the pivot sits when anchoredPosition is zero
    void MarkDirty();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool isRect_;
    RectData rect_;
    Vector3 localPos_{0, 0, 0};  // non-rect objects, and the depth of rect objects
    Vector3 localEuler_{0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    mutable Affine2D world_;
    mutable bool dirty_ = true;
};

}  // namespace platform
