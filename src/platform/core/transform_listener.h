#pragma once
// Watching transforms for change. Something that keeps a copy of a transform's world values
// (a collider in the contact world, say, where most spheres are pellets lying still for
// thousands of steps) listens to it; a change queues the transform once on the listeners'
// TransformChanges, and the owner of that queue hands the changes out when it wants the
// copies fresh. A change costs the transform a flag test and at most a push, never a call.
#include <cstdint>
#include <vector>

namespace wl {

class Transform;

// A link in a transform's list of listeners, kept inside the listening object. It has no
// virtual call of its own: the queue's owner knows what its listeners are, so telling one
// reads nothing of it but the fields the owner wants.
class TransformListener {
 protected:
  TransformListener() = default;
  ~TransformListener() = default;
  TransformListener(const TransformListener&) = delete;  // a link belongs to one list
  TransformListener& operator=(const TransformListener&) = delete;

 private:
  friend class Transform;
  friend class TransformChanges;
  TransformListener* nextListener_ = nullptr;
};

class TransformChanges {
 public:
  TransformChanges() = default;
  TransformChanges(const TransformChanges&) = delete;
  TransformChanges& operator=(const TransformChanges&) = delete;

  std::size_t size() const { return queued_.size(); }
  // Tells the listeners of every queued transform, once each, that the world position,
  // rotation or scale of their transform may have changed (its own or up its chain) since the
  // last dispatch, so they read them now: `tell(listener, reshaped, note)` returns whether
  // the listener's copy changed, and must not change any transform. With `reshaped` false
  // only the world position changed: nothing changed the rotations or scales up the chain,
  // nor called QueueChange.
  //
  // `note` is given to a transform's only listener: a nonzero word it may leave there, kept
  // with the transform while it stays queued and dropped when its listeners change or when
  // QueueChange tells of a change to their own values. Where there is a note,
  // `byNote(transform, note, reshaped)` is asked first, and the listener is not read at all
  // unless it returns -1; else it returns whether the copy changed. A body piece's collider
  // notes its sphere: ten thousand of them each step then cost no visit.
  //
  // A transform whose listener's copy changed stays queued for the next dispatch, which tells
  // its listeners again whether or not it changes meanwhile; the others leave the queue and
  // are queued afresh by their next change. A body piece moves every frame: keeping it queued
  // saves a push a frame, and once it stops it costs one telling too many.
  //
  // Defined with Transform; inline, so that the owner's handling is one loop with no call per
  // change.
  template <class ByNote, class Tell>
  void Dispatch(ByNote&& byNote, Tell&& tell);

 private:
  friend class Transform;
  // A queued transform with its first listener, a hint for fetching the listener ahead
  // without first waiting for the transform to say where it is; its only listener's note; and
  // whether more than its position changed since it was last told.
  struct Entry {
    Transform* transform;
    const void* listenerHint;
    std::uint64_t note;
    bool reshaped;
  };
  std::vector<Entry> queued_;
};

}  // namespace wl
