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
  // Calls `tell(listener, reshaped)` for the listeners of every queued transform, once each:
  // the world position, rotation or scale of the listener's transform may have changed (its
  // own or up its chain) since the last dispatch, so it reads them now. With `reshaped` false
  // only the world position did: nothing changed the rotations or scales up the chain, nor
  // called QueueChange. `tell` returns whether the listener's copy changed, and must not
  // change any transform.
  //
  // A transform whose listener's copy changed stays queued for the next dispatch, which tells
  // its listeners again whether or not it changes meanwhile; the others leave the queue and
  // are queued afresh by their next change. A body piece moves every frame: keeping it queued
  // saves a push a frame, and once it stops it costs one telling too many.
  //
  // Defined with Transform; inline, so that the owner's handling is one loop with no call per
  // change.
  template <class Tell>
  void Dispatch(Tell&& tell);

 private:
  friend class Transform;
  // A queued transform with its first listener as it was when queued: a hint for fetching
  // the listener ahead without first waiting for the transform to say where it is.
  struct Entry {
    Transform* transform;
    const void* listenerHint;
  };
  std::vector<Entry> queued_;
};

}  // namespace wl
