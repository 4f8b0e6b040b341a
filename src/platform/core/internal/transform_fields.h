#pragma once
// What a Transform holds, laid out for the walk over thousands of body pieces each frame.
// Only transform.h includes this; the fields are reached through Transform's API.
//
// Two caches, because most changes only move a node: the world position (which depends on the
// parent's position and axes and the node's local position) and the axes, rotation and lossy
// scale (which depend only on rotations and scales up the chain). Each keeps one rule: a node
// whose cache is clean has a clean parent, so marking dirty stops at the first dirty node.
#include <cstdint>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace wl {

class GameObject;
class Transform;
class TransformChanges;
class TransformListener;

namespace internal {

struct alignas(64) TransformFields {
  explicit TransformFields(GameObject* owner) : gameObject_(owner) {}

  // What a moving node's every-frame reads and writes touch fills the first cache line, so
  // walking thousands of nodes costs one line each: hence the flags packed as bits beside the
  // queue place. (The contact sync prefetches it.) The queue place is read and written as a
  // whole word and a flag as one byte of it, so code that touches both does the queue place
  // first: a wide read just after a narrow write to the same word waits for the write to land,
  // and that wait was half the time of moving a body piece.
  Transform* parent_ = nullptr;
  TransformChanges* changes_ = nullptr;  // the listeners' queue, while there are listeners
  TransformListener* listeners_ = nullptr;
  Vector3 localPosition_{};
  Vector3 localScale_ = Vector3::one();
  std::int32_t changeIndex_ : 25 = -1;  // place in changes_, while queued
  mutable bool positionDirty_ : 1 = true;
  mutable bool axesDirty_ : 1 = true;
  mutable bool inverseDirty_ : 1 = true;
  mutable bool invertible_ : 1 = true;
  mutable bool childPositionClean_ : 1 = false;  // some child's position cache may be clean
  mutable bool childAxesClean_ : 1 = false;      // some child's axes cache may be clean
  // The axes are exactly the unit axes (no turn, no scale up the chain), as for a snake's
  // root: its children then map between local and world by a translation alone, without
  // reading the axes, which lie on another cache line.
  mutable bool axesIdentity_ : 1 = false;
  mutable Vector3 worldPosition_;

  GameObject* gameObject_;
  std::vector<Transform*> children_;
  Quaternion localRotation_{};

  // Columns of the local-to-world matrix (rotation and scale of the whole chain).
  mutable Vector3 axisX_, axisY_, axisZ_;
  // Rows of its inverse; valid only when invertible_.
  mutable Vector3 inverseX_, inverseY_, inverseZ_;
  mutable Quaternion worldRotation_;
  mutable Vector3 lossyScale_;
};

static_assert(sizeof(Vector3) == 12, "the first cache line is counted in floats");

}  // namespace internal
}  // namespace wl
