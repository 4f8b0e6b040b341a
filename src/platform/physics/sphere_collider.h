#pragma once
// A sphere on a scene object. Its world radius is `radius` times the largest axis of the
// object's lossy scale, so a snake that grows grows its colliders with it.
#include "platform/core/component.h"
#include "platform/math/vector3.h"
#include "platform/physics/contact_world.h"

namespace wl {

class SphereCollider : public Component {
 public:
  float radius = 0.5f;
  Vector3 center{};  // in the object's local space
  bool isTrigger = false;

  float worldRadius() const;
  Vector3 worldCenter() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  // Hands the world sphere and the trigger flag to the contact world, as every fixed step does.
  void CopyTo(ContactWorld& contacts) const;
  // A hint that CopyTo comes soon: starts loading what it reads and writes.
  void Prefetch(const ContactWorld& contacts) const;

  ProxyId proxy_ = kNullProxy;
  int listIndex_ = -1;  // place in the world's list of enabled colliders
};

}  // namespace wl
