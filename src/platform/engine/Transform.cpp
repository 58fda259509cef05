/*
 * Keeps scene objects in a tree and derives their world placement from local values. Setters store
 * local data and mark the transform and its descendants dirty; localToWorld then rebuilds a stale
 * map on demand, going up through the parents. World setters convert their input through the
 * parent and end in the local setters. For rectangle objects the x and y position is not stored as
 * such but worked out from the parent's rectangle, the anchors, the pivot and the anchored
 * position.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace platform {

// The product applies o first and then this map, so a parent stands on the left. A parent with
// scale 2 at x 10 and a child at x 3 give 2 * 3 + 10 = 16. Depth is only added, never scaled.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    Affine2D r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.tz = tz + o.tz;
    return r;
}

Affine2D Affine2D::Inverse() const {
    const float det = a * d - b * c;
    Affine2D r;
    // A zero scale on either axis flattens the map and leaves nothing to invert. Returning a zero
    // linear part avoids dividing by zero; depth is still undone correctly.
    if (det == 0) {
        r.a = r.b = r.c = r.d = 0;
        r.tx = -tx;
        r.ty = -ty;
        r.tz = -tz;
        return r;
    }
    const float inv = 1.f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.tz = -tz;
    return r;
}

Transform::Transform(GameObject& owner, bool isRect)
    : Object(owner.lifeline()), owner_(owner), isRect_(isRect) {}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing itself and its own descendants keeps the tree free of cycles, on which the walks up
    // the parent chain would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // The world values must be read before the links change; afterwards they would be computed
    // against the new parent.
    const Vector3 worldPos = position();
    const float worldRot = rotationZ();
    const Vector3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    owner_.DetachFromRootsIf(parent_ == nullptr && parent != nullptr);
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        owner_.AttachToRoots();
    // Reading the position above left this map clean, so the mark reaches the whole subtree, whose
    // maps still hold the old parent's placement.
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotationZ(worldRot);
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 6 under a parent of scale 2 gives local scale 3. On an axis where the
        // parent's scale is 0 no local value can restore the old one, so the world value is kept
        // as it is.
        auto safeDiv = [](float v, float s) { return s == 0 ? v : v / s; };
        SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)});
    }
    owner_.OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_.RootIndex();
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// The index counts positions among the other siblings, because this transform is taken out before
// the clamp. In A, B, C, moving A to 2 gives B, C, A; an index past the end lands last and a
// negative one first.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        owner_.SetRootIndex(index);
        return;
    }
    owner_.NoteSiblingChange();
    auto& list = parent_->children_;
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

// A transform counts as a child of itself, which SetParent relies on. A null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Rect Transform::ParentRect() const {
    if (parent_ && parent_->isRect_) return parent_->rect();
    return {};
}

// Finds both anchors in the parent's rectangle and takes the point between them at the pivot's
// fraction. With a parent spanning x -100 to 100, anchors at 0 and 1 and a pivot of 0.25, the
// result is -100 + 200 * 0.25 = -50.
Vector2 Transform::AnchorReference() const {
    const Rect p = ParentRect();
    const Vector2 minA{p.x + rect_.anchorMin.x * p.width, p.y + rect_.anchorMin.y * p.height};
    const Vector2 maxA{p.x + rect_.anchorMax.x * p.width, p.y + rect_.anchorMax.y * p.height};
    return {minA.x + (maxA.x - minA.x) * rect_.pivot.x, minA.y + (maxA.y - minA.y) * rect_.pivot.y};
}

Vector3 Transform::localPosition() const {
    if (!isRect_) return localPos_;
    const Vector2 p = AnchorReference() + rect_.anchoredPosition;
    return {p.x, p.y, localPos_.z};
}

// For a rectangle this solves localPosition backwards: with a reference of -50, x 10 is stored as
// an anchored position of 60. Only z is later read from localPos_ in that case.
void Transform::SetLocalPosition(Vector3 p) {
    if (isRect_) {
        const Vector2 ref = AnchorReference();
        rect_.anchoredPosition = {p.x - ref.x, p.y - ref.y};
    }
    localPos_ = p;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(Vector3 e) {
    localEuler_ = e;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

// Returns a reference to the cached map, which a later rebuild overwrites; copy it to keep the old
// values.
const Affine2D& Transform::localToWorld() const {
    if (!dirty_) return world_;
    const float rad = localEuler_.z * Mathf::Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const Vector3 lp = localPosition();
    Affine2D local;
    local.a = cs * localScale_.x;
    local.b = sn * localScale_.x;
    local.c = -sn * localScale_.y;
    local.d = cs * localScale_.y;
    local.tx = lp.x;
    local.ty = lp.y;
    local.tz = lp.z;
    // Asking the parent first cleans every ancestor before this transform is marked clean, which
    // keeps the rule that MarkDirty's early return depends on.
    world_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
    return world_;
}

Vector3 Transform::position() const {
    const Affine2D& m = localToWorld();
    return {m.tx, m.ty, m.tz};
}

void Transform::SetPosition(Vector3 p) {
    const Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
    SetLocalPosition(local);
}

// Takes the angle of the transformed x axis, so the result lies within -180 to 180 whatever angle
// was set.
float Transform::rotationZ() const {
    const Affine2D& m = localToWorld();
    return std::atan2(m.b, m.a) * Mathf::Rad2Deg;
}

// Under a parent turned by 30 degrees, a world angle of 90 is stored as a local 60; the x and y
// angles are kept.
void Transform::SetRotationZ(float degrees) {
    const float parentRot = parent_ ? parent_->rotationZ() : 0.f;
    SetLocalEulerAngles({localEuler_.x, localEuler_.y, degrees - parentRot});
}

// Multiplies the local scales up the chain and ignores rotation.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
    return s;
}

void Transform::MakeRect() {
    if (isRect_) return;
    const Vector3 p = localPos_;
    // The flag must be set before the call, so that SetLocalPosition takes the rectangle branch
    // and finds the anchored position that keeps the object in place.
    isRect_ = true;
    SetLocalPosition(p);
}

// Like the other anchor and pivot setters, this leaves anchoredPosition and sizeDelta as they are,
// so the object can move or change size with its new reference.
void Transform::SetAnchorMin(Vector2 v) {
    rect_.anchorMin = v;
    MarkDirty();
}
void Transform::SetAnchorMax(Vector2 v) {
    rect_.anchorMax = v;
    MarkDirty();
}
void Transform::SetAnchors(Vector2 min, Vector2 max) {
    rect_.anchorMin = min;
    rect_.anchorMax = max;
    MarkDirty();
}
void Transform::SetPivot(Vector2 v) {
    rect_.pivot = v;
    MarkDirty();
}
void Transform::SetAnchoredPosition(Vector2 v) {
    rect_.anchoredPosition = v;
    MarkDirty();
}
void Transform::SetSizeDelta(Vector2 v) {
    rect_.sizeDelta = v;
    MarkDirty();
}

// sizeDelta is added to the span between the anchors. With a parent 200 wide, anchors at 0 and 1,
// sizeDelta -20 and a pivot of 0.5, the width is 180 and the left edge is at -90. A rectangle
// parent is measured the same way, up the chain.
Rect Transform::rect() const {
    const Rect p = ParentRect();
    const float w = (rect_.anchorMax.x - rect_.anchorMin.x) * p.width + rect_.sizeDelta.x;
    const float h = (rect_.anchorMax.y - rect_.anchorMin.y) * p.height + rect_.sizeDelta.y;
    return {-rect_.pivot.x * w, -rect_.pivot.y * h, w, h};
}

// With an anchored position of 10, a sizeDelta of 100 and a pivot of 0.5, the offsets are -40 and
// 60; their difference is sizeDelta.
Vector2 Transform::offsetMin() const {
    return rect_.anchoredPosition -
           Vector2{rect_.sizeDelta.x * rect_.pivot.x, rect_.sizeDelta.y * rect_.pivot.y};
}

Vector2 Transform::offsetMax() const {
    return rect_.anchoredPosition + Vector2{rect_.sizeDelta.x * (1 - rect_.pivot.x),
                                            rect_.sizeDelta.y * (1 - rect_.pivot.y)};
}

// Moves the lower-left edge and holds the upper-right one. From offsets -40 and 60 with a centred
// pivot, setting -20 gives delta 20, sizeDelta 80 and anchored position 20, so the upper offset is
// still 60.
void Transform::SetOffsetMin(Vector2 v) {
    const Vector2 delta = v - offsetMin();
    rect_.sizeDelta = rect_.sizeDelta - delta;
    rect_.anchoredPosition = rect_.anchoredPosition +
                             Vector2{delta.x * (1 - rect_.pivot.x), delta.y * (1 - rect_.pivot.y)};
    MarkDirty();
}

// The mirror case: from -40 and 60, setting 80 gives sizeDelta 120 and anchored position 20, so
// the lower offset stays -40.
void Transform::SetOffsetMax(Vector2 v) {
    const Vector2 delta = v - offsetMax();
    rect_.sizeDelta = rect_.sizeDelta + delta;
    rect_.anchoredPosition =
        rect_.anchoredPosition + Vector2{delta.x * rect_.pivot.x, delta.y * rect_.pivot.y};
    MarkDirty();
}

// The pivot is left alone, since with zero offsets the rectangle covers the parent's whatever the
// pivot is.
void Transform::StretchToParent() {
    rect_.anchorMin = {0, 0};
    rect_.anchorMax = {1, 1};
    rect_.anchoredPosition = {0, 0};
    rect_.sizeDelta = {0, 0};
    MarkDirty();
}

void Transform::GetWorldCorners(Vector3 out[4]) const {
    const Rect r = isRect_ ? rect() : Rect{};
    out[0] = TransformPoint({r.xMin(), r.yMin(), 0});
    out[1] = TransformPoint({r.xMin(), r.yMax(), 0});
    out[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

void Transform::MarkDirty() {
    // A dirty transform has only dirty descendants: computing any of them cleans it first.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

}  // namespace platform
