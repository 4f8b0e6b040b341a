#pragma once
// Ties scene colliders to the contact world: after each fixed step it copies every enabled
// collider's world sphere in, finds the pairs that started touching, and sends
// OnTriggerEnter to the components of both objects. A callback that disables a collider or
// deactivates an object makes the rest of that step skip every pair involving it.
#include <vector>

#include "platform/physics/contact_world.h"

namespace wl {

class SphereCollider;

class PhysicsWorld {
 public:
  void Add(SphereCollider* collider);     // on enable
  void Remove(SphereCollider* collider);  // on disable: drops its pairs
  void Release(SphereCollider* collider); // on destroy
  void Step();

  ContactWorld& contacts() { return contacts_; }
  size_t enabledCount() const { return enabled_.size(); }

 private:
  ContactWorld contacts_;
  std::vector<SphereCollider*> enabled_;
};

}  // namespace wl
