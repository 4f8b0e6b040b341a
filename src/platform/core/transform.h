#pragma once
// Position, rotation and scale of one scene object, local to its parent. World values are
// cached: thousands of body pieces read and write world positions many times a frame.
//
// Two caches, because most changes only move a node: the world position (which depends on the
// parent's position and axes and the node's local position) and the axes, rotation and lossy
// scale (which depend only on rotations and scales up the chain). Each keeps one rule: a node
// whose cache is clean has a clean parent, so marking dirty stops at the first dirty node.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/prefetch.h"
#include "platform/core/transform_listener.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace wl {

class GameObject;

class alignas(64) Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return gameObject_; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    MarkPositionDirty();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    if (q == localRotation_) return;
    localRotation_ = q;
    MarkAxesDirty();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkAxesDirty();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

  Vector3 position() const {
    if (positionDirty_) RefreshPosition();
    return worldPosition_;
  }
  void SetPosition(Vector3 worldPosition) {
    if (parent_ && parent_->TranslatesOnly()) {
      SetPositionByTranslation(worldPosition - parent_->worldPosition_);
    } else {
      SetPositionThroughAxes(worldPosition);
    }
  }
  Quaternion rotation() const {
    if (axesDirty_) RecomputeAxes();
    return worldRotation_;
  }
  void SetRotation(Quaternion worldRotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  // Product of the local scales up to the root (rotation ignored): what colliders and
  // sprites are sized by.
  Vector3 lossyScale() const {
    if (axesDirty_) RecomputeAxes();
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
  // Its lossy scale is its local scale: it is a root, or the child of a root of unit scale.
  bool ScaledAlone() const { return parent_ == nullptr || (parent_->parent_ == nullptr && parent_->UnitScale()); }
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
  void QueueChange() {
    if (changes_ == nullptr) return;
    QueueReshape();
    changes_->queued_[static_cast<std::size_t>(changeIndex_)].note = 0;
  }

 private:
  friend class GameObject;
  friend class Scene;
  friend class TransformChanges;
  void DetachChild(Transform* child);
  // A change of the world position alone: the listeners are told it is only a move, unless
  // something else changed too before the dispatch.
  void QueueMove() {
    if (changes_ != nullptr && changeIndex_ < 0) Enqueue(false);
  }
  // A change of rotation or scale, here or up the chain; changes_ is set.
  void QueueReshape() {
    if (changeIndex_ < 0) {
      Enqueue(true);
    } else {
      // Marked on the entry, not on the transform: a flag byte written here would share a
      // word with the queue place, which the move that follows reads whole.
      changes_->queued_[static_cast<std::size_t>(changeIndex_)].reshaped = true;
    }
  }
  void Enqueue(bool reshaped) {
    assert(changes_->queued_.size() < (std::size_t{1} << 24));  // what changeIndex_ can hold
    changeIndex_ = static_cast<std::int32_t>(changes_->queued_.size());
    changes_->queued_.push_back({this, listeners_, 0, reshaped});
  }
  void Dequeue();
  // A queued transform's entry names its first listener, which changes as listeners come and go.
  void RefreshQueueHint();

  // A child's cache only turns clean by recomputing, which tells the parent; until one does,
  // the children are known stale and are not visited. A body piece's glow child, unread while
  // hidden, would otherwise cost a cache miss every time the piece moves.
  void MarkPositionDirty() {
    if (positionDirty_) return;  // its descendants are dirty already
    QueueMove();  // first: see the note on the flags
    positionDirty_ = true;
    if (!childPositionClean_) return;
    childPositionClean_ = false;
    for (Transform* c : children_) c->MarkPositionDirty();
  }
  // Children's positions hang on this node's axes, so they go stale too.
  void MarkAxesDirty() {
    // Queued even when already stale: a listener may size itself by the local scales alone.
    if (changes_ != nullptr) QueueReshape();
    if (axesDirty_) return;
    axesDirty_ = true;
    if (!childPositionClean_ && !childAxesClean_) return;
    childPositionClean_ = false;
    childAxesClean_ = false;
    for (Transform* c : children_) {
      c->MarkPositionDirty();
      c->MarkAxesDirty();
    }
  }
  // SetLocalPosition under a parent that TranslatesOnly. The world position is worked out at
  // once, as a recompute would give it, and the cache stays fresh: a body piece is read right
  // after it is set, by the piece behind it, and again by its collider. The listeners are
  // told as for any change; the children go stale.
  void SetPositionByTranslation(Vector3 local) {
    if (local == localPosition_) return;
    QueueMove();  // first: see the note on the flags
    const bool childClean = childPositionClean_;
    localPosition_ = local;
    worldPosition_ = local + parent_->worldPosition_;
    if (positionDirty_) positionDirty_ = false;  // a body piece's never is: no byte write at all
    // Nor the parent's, mostly: three hundred pieces writing one byte in turn, each reading it
    // first (TranslatesOnly), would each wait for the last one's write.
    if (!parent_->childPositionClean_) parent_->childPositionClean_ = true;
    if (childClean) MarkChildrenPositionDirty();
  }
  void SetPositionThroughAxes(Vector3 worldPosition);
  void MarkChildrenPositionDirty();
  // localScale_ == Vector3::one(), as two integer compares of its bits (1 has but one way to be
  // written): the contact sync asks it of a body piece's parent every step.
  bool UnitScale() const {
    constexpr std::uint64_t kOneOne = 0x3F8000003F800000u;
    constexpr std::uint32_t kOne = 0x3F800000u;
    std::uint64_t xy;
    std::uint32_t z;
    static_assert(sizeof(Vector3) == sizeof xy + sizeof z);
    std::memcpy(&xy, &localScale_, sizeof xy);
    std::memcpy(&z, reinterpret_cast<const char*>(&localScale_) + sizeof xy, sizeof z);
    return xy == kOneOne && z == kOne;
  }
  // Its caches are fresh and its axes the unit axes: children map by a translation alone.
  bool TranslatesOnly() const { return !positionDirty_ && !axesDirty_ && axesIdentity_; }
  // The translation-only case of RecomputePosition, the same to the bit, without a call: ten
  // thousand body pieces under their snake's root are read and set every frame.
  void RefreshPosition() const {
    if (parent_ && parent_->TranslatesOnly()) {
      worldPosition_ = localPosition_ + parent_->worldPosition_;
      positionDirty_ = false;
      if (!parent_->childPositionClean_) parent_->childPositionClean_ = true;
    } else {
      RecomputePosition();
    }
  }
  void RecomputePosition() const;
  void RecomputeAxes() const;
  // Local-to-world of a direction or offset (no translation).
  Vector3 ApplyAxes(Vector3 v) const { return axesIdentity_ ? v : axisX_ * v.x + axisY_ * v.y + axisZ_ * v.z; }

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

template <class ByNote, class Tell>
void TransformChanges::Dispatch(ByNote&& byNote, Tell&& tell) {
  // The queued transforms and their listeners lie all over the heap: fetching a few ahead
  // lets those cache misses overlap. A noted entry mostly needs only its transform.
  constexpr std::size_t kAhead = 8;
  const std::size_t n = queued_.size();
  Entry* list = queued_.data();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) {
      const Entry& ahead = list[i + kAhead];
      Prefetch(ahead.transform);
      if (ahead.note == 0) Prefetch(ahead.listenerHint);
    }
    Entry& entry = list[i];
    Transform* t = entry.transform;
    const bool reshaped = entry.reshaped;
    entry.reshaped = false;
    const int told = entry.note == 0 ? -1 : byNote(static_cast<const Transform&>(*t), entry.note, reshaped);
    bool changed = told > 0;
    if (told < 0) {
      TransformListener* l = t->listeners_;
      std::uint64_t* note = l != nullptr && l->nextListener_ == nullptr ? &entry.note : nullptr;
      for (; l; l = l->nextListener_) changed |= tell(*l, reshaped, note);
    }
    if (!changed) {
      t->changeIndex_ = -1;
    } else if (kept++ != i) {
      list[kept - 1] = entry;
      t->changeIndex_ = static_cast<std::int32_t>(kept - 1);
    }
  }
  assert(queued_.size() == n && "a listener changed a transform while being told");
  queued_.resize(kept);
}

}  // namespace wl
