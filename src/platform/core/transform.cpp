#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace wl {

void Transform::Recompute() const {
  // Columns of this node's own rotation-and-scale, then placed in the parent's frame.
  Vector3 x = localRotation_ * Vector3(localScale_.x, 0, 0);
  Vector3 y = localRotation_ * Vector3(0, localScale_.y, 0);
  Vector3 z = localRotation_ * Vector3(0, 0, localScale_.z);
  if (parent_) {
    if (parent_->dirty_) parent_->Recompute();
    const Transform& p = *parent_;
    auto apply = [&p](Vector3 v) { return p.axisX_ * v.x + p.axisY_ * v.y + p.axisZ_ * v.z; };
    axisX_ = apply(x);
    axisY_ = apply(y);
    axisZ_ = apply(z);
    worldPosition_ = apply(localPosition_) + p.worldPosition_;
    worldRotation_ = p.worldRotation_ * localRotation_;
    lossyScale_ = Vector3::Scale(p.lossyScale_, localScale_);
  } else {
    axisX_ = x;
    axisY_ = y;
    axisZ_ = z;
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  dirty_ = false;
}

void Transform::SetPosition(Vector3 worldPosition) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
  MarkDirty();
}

void Transform::SetRotation(Quaternion worldRotation) {
  localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * worldRotation).normalized() : worldRotation;
  MarkDirty();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  if (dirty_) Recompute();
  return axisX_ * local.x + axisY_ * local.y + axisZ_ * local.z + worldPosition_;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Quaternion::Inverse(localRotation_) * (p - localPosition_);
  auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
  return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
  Vector3 dir = worldTarget - position();
  if (dir.sqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(dir, up));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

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
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  if (parent_) parent_->DetachChild(this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  dirty_ = false;  // let MarkDirty reach the whole subtree, whatever it held before
  MarkDirty();
  gameObject_->OnParentChanged();
}

}  // namespace wl
