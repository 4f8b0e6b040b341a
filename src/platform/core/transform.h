#pragma once
// Position, rotation and scale of one scene object, local to its parent, and the world values
// they make.
//
// The caching contract: world values (position, rotation, lossy scale, the axes) are kept and
// worked out again only on the first read after a change here or up the chain, so reading
// them is cheap and always gives exactly what recomputing would, to the bit. Setting a value
// to what it is already changes nothing. A change never calls anyone: it queues the transform
// once on its listeners' TransformChanges (transform_listener.h), which tells them when its
// owner asks. The readers and setters are inline and cost no call on the common path (a child
// of a root that only translates, as a body piece is): thousands of pieces use them every
// frame. How, and the layout that relies on, lives in internal/, which game code never reads.
#include <vector>

#include "platform/core/internal/transform_fields.h"
#include "platform/core/transform_listener.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace wl {

class GameObject;

class Transform : private internal::TransformFields {
 public:
  explicit Transform(GameObject* owner) : TransformFields(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return gameObject_; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

  Vector3 position() const;
  void SetPosition(Vector3 worldPosition);
  Quaternion rotation() const;
  void SetRotation(Quaternion worldRotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  // Product of the local scales up to the root (rotation ignored): what colliders and
  // sprites are sized by.
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
  // Rotates about the object's own axes by Euler degrees.
  void Rotate(Vector3 deg) { SetLocalRotation((localRotation_ * Quaternion::Euler(deg)).normalized()); }
  void LookAt(Vector3 worldTarget, Vector3 up = Vector3::up());

  // Starts fetching what position(), rotation() and lossyScale() read, for a loop over many
  // transforms that lie apart in memory (the draw list's sprites).
  void PrefetchWorldValues() const;

  Transform* parent() const { return parent_; }
  // Its lossy scale is its local scale: it is a root, or the child of a root of unit scale.
  bool ScaledAlone() const;
  Transform* root();
  // keepWorld keeps the world position, rotation and scale; otherwise the local values stay.
  void SetParent(Transform* newParent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
  const std::vector<Transform*>& children() const { return children_; }
  bool IsChildOf(const Transform* other) const;

  // A listener hears, at the queue's next dispatch, of every change to the world values made
  // after its last read of position() (a read is what arms the transform again: a changed
  // value is marked stale only once). All listeners of a transform share one queue; each must
  // remove itself before it goes away.
  void AddListener(TransformListener* listener, TransformChanges* changes);
  void RemoveListener(TransformListener* listener);
  // Queues the transform for its listeners, as a change of its own would: for the values
  // they add to it (a collider's radius, say). The dispatch tells it as a reshape, and the
  // note a listener left, which those values may have outdated, is dropped.
  void QueueChange();

 private:
  friend class GameObject;
  friend class Scene;
  friend class TransformChanges;

  // The fast paths and their bookkeeping, in internal/transform_inline.h and transform.cpp.
  void DetachChild(Transform* child);
  void QueueMove();
  void QueueReshape();
  void Enqueue(bool reshaped);
  void Dequeue();
  void RefreshQueueHint();
  void MarkPositionDirty();
  void MarkAxesDirty();
  void SetPositionByTranslation(Vector3 local);
  void SetPositionThroughAxes(Vector3 worldPosition);
  void MarkChildrenPositionDirty();
  bool UnitScale() const;
  bool TranslatesOnly() const;
  void RefreshPosition() const;
  void RecomputePosition() const;
  void RecomputeAxes() const;
  Vector3 ApplyAxes(Vector3 v) const;
};

}  // namespace wl

#include "platform/core/internal/transform_inline.h"
