#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/bit_cast.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"

namespace wl {

namespace {

// The lossy scale from the local scales alone, multiplied from the root down as the transform's
// cache does, so it is the same to the bit. Asking the transform would rebuild its axes (the
// rotation matrix of the whole chain) after every change of scale, and the snakes rescale all
// their pieces every frame while nothing else reads those axes between two draws.
Vector3 LossyScale(const Transform& t) {
  const Transform* parent = t.parent();
  return parent ? Vector3::Scale(LossyScale(*parent), t.localScale()) : t.localScale();
}

inline float LargestAxis(Vector3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }

// The largest absolute axis of the lossy scale, with the usual chains (a root, a root's child)
// unrolled: every moving collider asks for it every fixed step.
inline float LargestScale(const Transform& t) {
  Vector3 s = t.localScale();
  if (const Transform* parent = t.parent()) {
    s = Vector3::Scale(parent->parent() ? LossyScale(*parent) : parent->localScale(), s);
  }
  return LargestAxis(s);
}

inline Vector3 WorldPoint(const Transform& t, Vector3 local) {
  return local == Vector3::zero() ? t.position() : t.TransformPoint(local);
}

}  // namespace

void SphereCollider::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  transform()->QueueChange();
}

void SphereCollider::SetCenter(Vector3 center) {
  if (center == center_) return;
  center_ = center;
  transform()->QueueChange();
}

void SphereCollider::SetTrigger(bool isTrigger) {
  if (isTrigger == isTrigger_) return;
  isTrigger_ = isTrigger;
  transform()->QueueChange();
}

std::uint64_t SphereCollider::QueueNote() const {
  if (!scaledAloneAtCopy_ || !(center_ == Vector3::zero())) return 0;
  return std::uint64_t{BitCast<std::uint32_t>(radius_)} << 32 | (std::uint64_t{proxy_} + 1);
}

inline bool SphereCollider::CopyMoveTo(ContactWorld& contacts) {
  if (scaledAloneAtCopy_ && transform()->ScaledAlone()) return contacts.SetCenter(proxy_, worldCenter());
  CopyTo(contacts);
  return true;
}

void SphereCollider::SyncChanged(TransformChanges& changed, ContactWorld& contacts) {
  changed.Dispatch(
      // The sphere of a collider centred on its transform, last copied with nothing above
      // scaling it: if that still holds, a move is a new centre, and a turn or rescale a new
      // radius as well, worked out as worldRadius would be.
      [&contacts](const Transform& t, std::uint64_t note, bool reshaped) {
        if (!t.ScaledAlone()) return -1;
        const auto id = static_cast<ProxyId>((note & 0xFFFFFFFFu) - 1);
        bool changed = contacts.SetCenter(id, t.position());
        if (reshaped) {
          const float radius = BitCast<float>(static_cast<std::uint32_t>(note >> 32));
          changed |= contacts.SetRadius(id, radius * LargestAxis(t.localScale()));
        }
        return changed ? 1 : 0;
      },
      [&contacts](TransformListener& listener, bool reshaped, std::uint64_t* note) {
        auto& c = static_cast<SphereCollider&>(listener);
        bool copyChanged = true;  // watched again at the next step either way
        if (reshaped) {
          c.CopyTo(contacts);
        } else {
          copyChanged = c.CopyMoveTo(contacts);
        }
        if (note != nullptr) *note = c.QueueNote();
        return copyChanged;
      });
}

float SphereCollider::worldRadius() const { return radius_ * LargestScale(*transform()); }

Vector3 SphereCollider::worldCenter() const { return WorldPoint(*transform(), center_); }

void SphereCollider::CopyTo(ContactWorld& contacts) {
  contacts.SetCenter(proxy_, worldCenter());
  contacts.SetRadius(proxy_, worldRadius());
  contacts.SetTrigger(proxy_, isTrigger_);
  scaledAloneAtCopy_ = transform()->ScaledAlone();
}

void SphereCollider::OnEnable() { scene()->physics().Add(this); }
void SphereCollider::OnDisable() { scene()->physics().Remove(this); }
void SphereCollider::OnDestroy() { scene()->physics().Release(this); }

}  // namespace wl
