#pragma once
// Position, rotation and scale of one scene object, local to its parent. World values are
// cached and recomputed only after something above or at this node changed: thousands of body
// pieces read and write world positions many times a frame. The cache keeps one rule: a clean
// node's parent is clean, so marking a node dirty can stop at the first dirty descendant.
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace wl {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return gameObject_; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    MarkDirty();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

  Vector3 position() const {
    if (dirty_) Recompute();
    return worldPosition_;
  }
  void SetPosition(Vector3 worldPosition);
  Quaternion rotation() const {
    if (dirty_) Recompute();
    return worldRotation_;
  }
  void SetRotation(Quaternion worldRotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  // Product of the local scales up to the root (rotation ignored): what colliders and
  // sprites are sized by.
  Vector3 lossyScale() const {
    if (dirty_) Recompute();
    return lossyScale_;
  }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
  // Rotates about the object's own axes by Euler degrees.
  void Rotate(Vector3 deg) { SetLocalRotation((localRotation_ * Quaternion::Euler(deg)).normalized()); }
  void LookAt(Vector3 worldTarget, Vector3 up = Vector3::up());

  Transform* parent() const { return parent_; }
  Transform* root();
  // keepWorld keeps the world position, rotation and scale; otherwise the local values stay.
  void SetParent(Transform* newParent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
  const std::vector<Transform*>& children() const { return children_; }
  bool IsChildOf(const Transform* other) const;

 private:
  friend class GameObject;
  friend class Scene;
  void DetachChild(Transform* child);
  void MarkDirty() {
    if (dirty_) return;  // its descendants are dirty already
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
  }
  void Recompute() const;

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_ = Vector3::one();

  // World cache: the local-to-world matrix (3x3 part by columns, then the translation),
  // and the rotation and lossy scale it was made of.
  mutable bool dirty_ = true;
  mutable Vector3 axisX_, axisY_, axisZ_;
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable Vector3 lossyScale_;
};

}  // namespace wl
