#pragma once
// Watching transforms for change. Something that keeps a copy of a transform's world values
// (a collider in the contact world, say, where most spheres are pellets lying still for
// thousands of steps) listens to it; a change queues the transform once on the listeners'
// TransformChanges, and the owner of that queue hands the changes out when it wants the
// copies fresh. A change costs the transform a flag test and a push, never a call.
#include <cstdint>
#include <vector>

namespace wl {

class Transform;

class TransformListener {
 public:
  // The world position, rotation or scale may have changed (of this node or up its chain)
  // since the last dispatch: read them now.
  virtual void OnTransformChanged() = 0;

 protected:
  TransformListener() = default;
  ~TransformListener() = default;
  TransformListener(const TransformListener&) = default;
  TransformListener& operator=(const TransformListener&) = default;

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
  // Tells the listeners of every queued transform, once each, and empties the queue. A
  // transform changed again meanwhile is queued afresh for the next dispatch.
  void Dispatch();

 private:
  friend class Transform;
  std::vector<Transform*> queued_;
  std::vector<Transform*> dispatching_;
};

}  // namespace wl
