#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"

namespace wl {

float SphereCollider::worldRadius() const {
  Vector3 s = transform()->lossyScale();
  return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Vector3 SphereCollider::worldCenter() const {
  return center == Vector3::zero() ? transform()->position() : transform()->TransformPoint(center);
}

void SphereCollider::OnEnable() { scene()->physics().Add(this); }
void SphereCollider::OnDisable() { scene()->physics().Remove(this); }
void SphereCollider::OnDestroy() { scene()->physics().Release(this); }

}  // namespace wl
