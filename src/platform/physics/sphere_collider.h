#pragma once
// A sphere on a scene object. Its world radius is the radius times the largest axis of the
// object's lossy scale, so a snake that grows grows its colliders with it. The contact world
// holds a copy of the world sphere, refreshed at the next fixed step after anything it
// depends on changes (the object's transform, or the values set here).
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/transform_listener.h"
#include "platform/math/vector3.h"
#include "platform/physics/contact_world.h"

namespace wl {

// Aligned so that what the contact sync reads (the component's transform, the sphere's
// values and its slot) sits on one cache line.
class alignas(64) SphereCollider : public Component, private TransformListener {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  Vector3 center() const { return center_; }  // in the object's local space
  void SetCenter(Vector3 center);
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool isTrigger);

  float worldRadius() const;
  Vector3 worldCenter() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  // Copies into `contacts` the spheres of the colliders whose transforms `changed` queued.
  static void SyncChanged(TransformChanges& changed, ContactWorld& contacts);
  // Hands the world sphere and the trigger flag to the contact world.
  void CopyTo(ContactWorld& contacts);
  // After a move of its transform alone, the radius can only have changed through the scales
  // above it (a change there is not always passed down as a reshape: stale children are not
  // visited); where nothing above scales it, now and at the last full copy, the centre is all.
  // Returns whether the copy may have changed.
  bool CopyMoveTo(ContactWorld& contacts);
  // What the change queue may keep for it, while it is centred on its transform and was last
  // copied with nothing above scaling it: its sphere's id + 1 and, above, its radius; else 0.
  std::uint64_t QueueNote() const;

  ProxyId proxy_ = kNullProxy;
  float radius_ = 0.5f;
  Vector3 center_{};
  bool isTrigger_ = false;
  bool scaledAloneAtCopy_ = false;  // the transform was ScaledAlone at the last CopyTo
  int listIndex_ = -1;              // place in the world's list of enabled colliders
};

}  // namespace wl
