/*
 * Keeps each transform's local pose as the truth and its world pose as a cache. Setters write
 * local values, converting world input through the parent, then call Touch(), which marks the
 * whole subtree stale; world getters rebuild the cache on demand, climbing to the parent as far as
 * it is stale. Parent and child links are changed in pairs, and the order of children_ is the
 * sibling order. Watched transforms also join a shared list of moved ones, which TakeMoved() hands
 * over.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// One counter serves all transforms, so no two touches share a version. It starts at 1, leaving 0
// for a transform that has not been touched.
std::uint64_t NextVersion() {
    static std::uint64_t counter = 0;
    return ++counter;
}

std::vector<Transform*>& MovedList() {
    static std::vector<Transform*> moved;
    return moved;
}

}  // namespace

Transform::~Transform() {
    // The list holds raw pointers, so a queued transform must leave it before it dies. Pointers
    // already handed out by TakeMoved() are not covered.
    if (queued_) std::erase(MovedList(), this);
}

// Does not stop at a subtree that is already stale: each change needs a new version, and a watched
// child taken from the list since must be queued again. The queued_ flag keeps a transform on the
// list once however often it moves.
void Transform::Touch() {
    worldDirty_ = true;
    version_ = NextVersion();
    if (watchers_ > 0 && !queued_) {
        queued_ = true;
        MovedList().push_back(this);
    }
    for (Transform* child : children_) child->Touch();
}

// Counts watchers, so each call with true needs one with false. Ending the watch does not remove a
// transform already queued.
void Transform::Watch(bool on) {
    watchers_ += on ? 1 : -1;
    if (watchers_ < 0) watchers_ = 0;
}

void Transform::TakeMoved(std::vector<Transform*>& out) {
    out.clear();
    // The swap hands the caller's emptied buffer back for the next round, reusing its storage.
    // Clearing the flags afterwards lets these transforms be queued again.
    out.swap(MovedList());
    for (Transform* t : out) t->queued_ = false;
}

void Transform::UpdateWorld() const {
    if (!worldDirty_) return;
    if (parent_ == nullptr) {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    } else {
        // Each parent call refreshes the parent's own cache first. With an unrotated parent at x =
        // 10 and scale 2, local x = 1 gives world x = 10 + 2 * 1 = 12.
        worldPosition_ = parent_->TransformPoint(localPosition_);
        worldRotation_ = parent_->rotation() * localRotation_;
        worldScale_ = Vector3::Scale(parent_->lossyScale(), localScale_);
    }
    worldDirty_ = false;
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::SetPosition(const Vector3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quaternion& world) {
    // World rotation is parent * local, so the parent's inverse goes on the left to recover the
    // local part.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world);
}

// One touch of the subtree for both: a car's pose write would otherwise mark all its parts twice.
void Transform::SetPositionAndRotation(const Vector3& world, const Quaternion& rotation) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Quaternion local =
        parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation;
    localRotation_ = local.normalized();
    Touch();
}

void Transform::SetLocalPosition(const Vector3& local) {
    localPosition_ = local;
    Touch();
}

void Transform::SetLocalRotation(const Quaternion& local) {
    localRotation_ = local.normalized();
    Touch();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    Touch();
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

// Undoes TransformPoint() in reverse order: position, rotation, then scale. For a transform at x =
// 10 with scale 2 and no rotation, world x = 12 gives (12 - 10) / 2 = 1. An axis with zero scale
// cannot be inverted and yields 0 instead of a division by zero.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 unrotated = Quaternion::Inverse(rotation()) * (world - position());
    const Vector3 s = lossyScale();
    return {s.x != 0 ? unrotated.x / s.x : 0, s.y != 0 ? unrotated.y / s.y : 0,
            s.z != 0 ? unrotated.z / s.z : 0};
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    return rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
    const Vector3 unrotated = Quaternion::Inverse(rotation()) * world;
    const Vector3 s = lossyScale();
    return {s.x != 0 ? unrotated.x / s.x : 0, s.y != 0 ? unrotated.y / s.y : 0,
            s.z != 0 ? unrotated.z / s.z : 0};
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    // A Self delta is turned by the rotation but not scaled, so its length stays in world units
    // even under a scaled parent.
    SetPosition(position() + (relativeTo == Space::World ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDeg, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulerDeg);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case below
        // multiplies on the left to turn about the world's axes.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angleDeg, Space relativeTo) {
    const Vector3 worldAxis = relativeTo == Space::Self ? TransformDirection(axis) : axis;
    SetRotation(Quaternion::AngleAxis(angleDeg, worldAxis) * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is left as
    // it is.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Matrix4x4 Transform::localToWorldMatrix() const {
    return Matrix4x4::TRS(position(), rotation(), lossyScale());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Each level looks only at direct children: "a/b" takes a child "a" and then searches it for "b".
// If that fails, the loop goes on to the next child named "a", so a duplicate name does not hide a
// match.
Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself. A null ancestor gives
// false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// Only the order changes, not the pose, so no Touch() is needed. The erase relies on a transform
// with a parent always being in that parent's list.
void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    siblings.push_back(this);
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    siblings.insert(siblings.begin(), this);
}

// Only unlinks: the local values and the stale flag are left alone, so a caller that keeps the
// object must settle its pose and call Touch().
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing a parent from this transform's own subtree prevents a cycle, which would make
    // Touch() and root() run without end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // The world pose is read while the old parent is still linked, since a stale cache would
    // otherwise be rebuilt against the new one.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation_ =
            parent_ ? Quaternion::Inverse(parent_->rotation()) * worldRotation : worldRotation;
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 6 under a parent of scale 2 gives local 3; a parent axis of zero gives 0.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
    }
    // Runs even when the local values were kept, because the new parent alone changes the world
    // pose. It comes before the notification so that code reached from there reads fresh world
    // values.
    Touch();
    gameObject()->OnParentChanged();
}

}  // namespace engine
