/*
 * Keeps a transform's world values as caches, worked out from the parent's on demand and guarded
 * by stale flags. The recompute methods first freshen a stale parent, so one read climbs as far as
 * it needs, while marking runs the other way, down to the children. World setters turn their
 * argument into local values and go through the local setters. Listeners form a linked list, and
 * changeIndex_ ties a transform to its entry in the shared queue, so the two must change together.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/game_object.h"

namespace wl {

void Transform::RecomputeAxes() const {
  // The local rotation as a matrix, each column scaled by the local scale.
  const Quaternion& q = localRotation_;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // Each vector is where a local axis lands. A quarter turn about y has y = w = 0.7071, so yy = wy
  // = 0.5 and x becomes (0, 0, -1), or (0, 0, -2) at an x scale of 2.
  Vector3 x = Vector3(1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)) * localScale_.x;
  Vector3 y = Vector3(2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)) * localScale_.y;
  Vector3 z = Vector3(2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)) * localScale_.z;
  if (parent_) {
    if (parent_->axesDirty_) parent_->RecomputeAxes();
    axisX_ = parent_->ApplyAxes(x);
    axisY_ = parent_->ApplyAxes(y);
    axisZ_ = parent_->ApplyAxes(z);
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    lossyScale_ = Vector3::Scale(parent_->lossyScale_, localScale_);
    // Records on the parent that a child now holds values made from its axes.
    parent_->childAxesClean_ = true;
  } else {
    axisX_ = x;
    axisY_ = y;
    axisZ_ = z;
    worldRotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  axesIdentity_ = axisX_ == Vector3::right() && axisY_ == Vector3::up() && axisZ_ == Vector3::forward();
  axesDirty_ = false;
  inverseDirty_ = true;
}

void Transform::RecomputePosition() const {
  if (parent_) {
    if (parent_->positionDirty_) parent_->RecomputePosition();
    if (parent_->axesDirty_) parent_->RecomputeAxes();
    worldPosition_ = parent_->ApplyAxes(localPosition_) + parent_->worldPosition_;
    parent_->childPositionClean_ = true;
  } else {
    worldPosition_ = localPosition_;
  }
  positionDirty_ = false;
}

void Transform::SetPositionThroughAxes(Vector3 worldPosition) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::MarkChildrenPositionDirty() {
  childPositionClean_ = false;
  for (Transform* c : children_) c->MarkPositionDirty();
}

void Transform::SetRotation(Quaternion worldRotation) {
  // World rotation is parent times local, so the parent's inverse goes on the left; normalizing
  // keeps rounding in that product from building up.
  SetLocalRotation(parent_ ? (Quaternion::Inverse(parent_->rotation()) * worldRotation).normalized() : worldRotation);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  if (positionDirty_) RecomputePosition();
  if (axesDirty_) RecomputeAxes();
  return ApplyAxes(local) + worldPosition_;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  if (axesDirty_) RecomputeAxes();
  if (axesIdentity_) return world - position();
  if (inverseDirty_) {
    // Cross products over the determinant give the rows of the inverse. Axes (2,0,0), (0,4,0),
    // (0,0,5) give bc = (20,0,0) and det = 40, so inverseX_ is (0.5,0,0) and an offset of 6 along
    // x becomes 3.
    const Vector3 &a = axisX_, &b = axisY_, &c = axisZ_;
    Vector3 bc = Vector3::Cross(b, c), ca = Vector3::Cross(c, a), ab = Vector3::Cross(a, b);
    float det = Vector3::Dot(a, bc);
    invertible_ = std::fabs(det) > 1e-20f;
    if (invertible_) {
      inverseX_ = bc / det;
      inverseY_ = ca / det;
      inverseZ_ = ab / det;
    }
    inverseDirty_ = false;
  }
  if (invertible_) {
    Vector3 d = world - position();
    return {Vector3::Dot(inverseX_, d), Vector3::Dot(inverseY_, d), Vector3::Dot(inverseZ_, d)};
  }
  // A zero scale flattens an axis: undo what can be undone, and put the lost axis at 0.
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  // Undoes this level's steps in reverse: translation, rotation, then scale. With scale (2, 0, 1),
  // a rotated-back (6, 3, 1) comes out as (3, 0, 1).
  p = Quaternion::Inverse(localRotation_) * (p - localPosition_);
  auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
  return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
  Vector3 dir = worldTarget - position();
  if (dir.sqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(dir, up));
}

Transform::~Transform() {
  // Listeners leave first; this is for a queued transform whose listeners never did.
  Dequeue();
}

void Transform::AddListener(TransformListener* listener, TransformChanges* changes) {
  assert(changes_ == nullptr || changes_ == changes);
  listener->nextListener_ = listeners_;
  listeners_ = listener;
  changes_ = changes;
  RefreshQueueHint();
}

void Transform::RemoveListener(TransformListener* listener) {
  for (TransformListener** link = &listeners_; *link; link = &(*link)->nextListener_) {
    if (*link == listener) {
      *link = listener->nextListener_;
      listener->nextListener_ = nullptr;
      break;
    }
  }
  if (listeners_ == nullptr) {
    // Must come before changes_ is cleared, since Dequeue finds the queue through it.
    Dequeue();
    changes_ = nullptr;
  } else {
    RefreshQueueHint();
  }
}

void Transform::RefreshQueueHint() {
  if (changeIndex_ < 0) return;
  TransformChanges::Entry& entry = changes_->queued_[static_cast<std::size_t>(changeIndex_)];
  entry.listenerHint = listeners_;
  entry.note = 0;  // it was the word of a listener that has company now, or has gone
}

// Fills the gap with the last entry instead of shifting: leaving slot 1 of 4 moves entry 3 there
// and sets its index to 1. Writing -1 last keeps this right when the transform is itself the last
// entry.
void Transform::Dequeue() {
  if (changes_ == nullptr || changeIndex_ < 0) return;
  auto& q = changes_->queued_;
  const TransformChanges::Entry last = q.back();
  q[static_cast<std::size_t>(changeIndex_)] = last;
  last.transform->changeIndex_ = changeIndex_;
  q.pop_back();
  changeIndex_ = -1;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as its own child here, which is how SetParent also refuses to hang one under
// itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == other) return true;
  }
  return false;
}

void Transform::DetachChild(Transform* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // Read before the links change; afterwards they would come from the new parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  if (parent_) parent_->DetachChild(this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  // Everything below now hangs on another chain, whatever its caches held.
  positionDirty_ = false;
  axesDirty_ = false;
  MarkPositionDirty();
  MarkAxesDirty();
  if (keepWorld) {
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // World scale 6 under a parent of lossy scale 2 gives 3; under 0 no local scale could restore
    // it, so the world value is used as the local one.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    SetRotation(worldRot);
    SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    SetPosition(worldPos);
  }
  // Runs last, so the owner sees the new parent and the final local values; the early returns
  // above skip it.
  gameObject_->OnParentChanged();
}

}  // namespace wl
