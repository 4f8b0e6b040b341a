#pragma once
// Transform's inline members and the change queue's dispatch: the paths every body piece
// takes every frame, kept free of calls. Included at the end of transform.h only.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/core/prefetch.h"
#include "platform/core/transform.h"

namespace wl {

static_assert(alignof(Transform) == 64, "a transform starts a cache line: see transform_fields.h");

inline void Transform::SetLocalPosition(Vector3 p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  MarkPositionDirty();
}

inline void Transform::SetLocalRotation(Quaternion q) {
  if (q == localRotation_) return;
  localRotation_ = q;
  MarkAxesDirty();
}

inline void Transform::SetLocalScale(Vector3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  MarkAxesDirty();
}

inline Vector3 Transform::position() const {
  if (positionDirty_) RefreshPosition();
  return worldPosition_;
}

inline void Transform::SetPosition(Vector3 worldPosition) {
  if (parent_ && parent_->TranslatesOnly()) {
    SetPositionByTranslation(worldPosition - parent_->worldPosition_);
  } else {
    SetPositionThroughAxes(worldPosition);
  }
}

inline Quaternion Transform::rotation() const {
  if (axesDirty_) RecomputeAxes();
  return worldRotation_;
}

inline Vector3 Transform::lossyScale() const {
  if (axesDirty_) RecomputeAxes();
  return lossyScale_;
}

inline void Transform::PrefetchWorldValues() const {
  Prefetch(this);             // the position and the flags
  Prefetch(&worldRotation_);  // the axes and the rotation
  Prefetch(&lossyScale_);
}

inline bool Transform::ScaledAlone() const {
  return parent_ == nullptr || (parent_->parent_ == nullptr && parent_->UnitScale());
}

inline void Transform::QueueChange() {
  if (changes_ == nullptr) return;
  QueueReshape();
  changes_->queued_[static_cast<std::size_t>(changeIndex_)].note = 0;
}

// A change of the world position alone: the listeners are told it is only a move, unless
// something else changed too before the dispatch.
inline void Transform::QueueMove() {
  if (changes_ != nullptr && changeIndex_ < 0) Enqueue(false);
}

// A change of rotation or scale, here or up the chain; changes_ is set.
inline void Transform::QueueReshape() {
  if (changeIndex_ < 0) {
    Enqueue(true);
  } else {
    // Marked on the entry, not on the transform: a flag byte written here would share a
    // word with the queue place, which the move that follows reads whole.
    changes_->queued_[static_cast<std::size_t>(changeIndex_)].reshaped = true;
  }
}

inline void Transform::Enqueue(bool reshaped) {
  assert(changes_->queued_.size() < (std::size_t{1} << 24));  // what changeIndex_ can hold
  changeIndex_ = static_cast<std::int32_t>(changes_->queued_.size());
  changes_->queued_.push_back({this, listeners_, 0, reshaped});
}

// A child's cache only turns clean by recomputing, which tells the parent; until one does,
// the children are known stale and are not visited. A body piece's glow child, unread while
// hidden, would otherwise cost a cache miss every time the piece moves.
inline void Transform::MarkPositionDirty() {
  if (positionDirty_) return;  // its descendants are dirty already
  QueueMove();                 // first: see the note on the flags in transform_fields.h
  positionDirty_ = true;
  if (!childPositionClean_) return;
  childPositionClean_ = false;
  for (Transform* c : children_) c->MarkPositionDirty();
}

// Children's positions hang on this node's axes, so they go stale too.
inline void Transform::MarkAxesDirty() {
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
inline void Transform::SetPositionByTranslation(Vector3 local) {
  if (local == localPosition_) return;
  QueueMove();  // first: see the note on the flags in transform_fields.h
  const bool childClean = childPositionClean_;
  localPosition_ = local;
  worldPosition_ = local + parent_->worldPosition_;
  if (positionDirty_) positionDirty_ = false;  // a body piece's never is: no byte write at all
  // Nor the parent's, mostly: three hundred pieces writing one byte in turn, each reading it
  // first (TranslatesOnly), would each wait for the last one's write.
  if (!parent_->childPositionClean_) parent_->childPositionClean_ = true;
  if (childClean) MarkChildrenPositionDirty();
}

// localScale_ == Vector3::one(), as two integer compares of its bits (1 has but one way to be
// written): the contact sync asks it of a body piece's parent every step.
inline bool Transform::UnitScale() const {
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
inline bool Transform::TranslatesOnly() const { return !positionDirty_ && !axesDirty_ && axesIdentity_; }

// The translation-only case of RecomputePosition, the same to the bit, without a call: ten
// thousand body pieces under their snake's root are read and set every frame.
inline void Transform::RefreshPosition() const {
  if (parent_ && parent_->TranslatesOnly()) {
    worldPosition_ = localPosition_ + parent_->worldPosition_;
    positionDirty_ = false;
    if (!parent_->childPositionClean_) parent_->childPositionClean_ = true;
  } else {
    RecomputePosition();
  }
}

// Local-to-world of a direction or offset (no translation).
inline Vector3 Transform::ApplyAxes(Vector3 v) const {
  return axesIdentity_ ? v : axisX_ * v.x + axisY_ * v.y + axisZ_ * v.z;
}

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
