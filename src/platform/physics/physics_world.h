#pragma once
// Ties scene colliders to the contact world: after each fixed step it copies in the world
// spheres of the enabled colliders whose transforms or values changed since the last step
// (their transforms queue themselves), finds the pairs that started touching, and sends
// OnTriggerEnter to the components of both objects. A callback that disables a collider or
// deactivates an object makes the rest of that step skip every pair involving it.
#include <vector>

#include "platform/core/transform_listener.h"
#include "platform/physics/contact_world.h"

namespace wl {

class SphereCollider;

class PhysicsWorld {
 public:
  PhysicsWorld() = default;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Add(SphereCollider* collider);      // on enable
  void Remove(SphereCollider* collider);   // on disable: drops its pairs
  void Release(SphereCollider* collider);  // on destroy
  void Step();

  ContactWorld& contacts() { return contacts_; }
  size_t enabledCount() const { return enabled_.size(); }

 private:
  // The sensors reach 12 to 30 units and most other spheres are pieces and pellets below one:
  // cells this big keep the sensors' query plans short for a few more spheres tested.
  ContactWorld contacts_{8.0f};
  std::vector<SphereCollider*> enabled_;
  TransformChanges changed_;  // of enabled colliders
};

}  // namespace wl
