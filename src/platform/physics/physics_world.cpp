/*
 * Add and Remove keep a collider's list slot, contact sphere and transform listener in agreement,
 * a listIndex_ of -1 marking one that is out. The contact sphere outlives a disable and is given
 * up in Release. Step copies changes in, finds new pairs, then runs callbacks.
 */
#include "platform/physics/physics_world.h"

#include "platform/core/game_object.h"
#include "platform/physics/sphere_collider.h"

namespace wl {

void PhysicsWorld::Add(SphereCollider* c) {
  if (c->listIndex_ >= 0) return;
  // Reading the world values here arms the transform to tell of the next change.
  if (c->proxy_ == kNullProxy) {
    c->proxy_ = contacts_.CreateProxy(c->worldCenter(), c->worldRadius(), c->isTrigger_, c);
    // CreateProxy stands in for CopyTo here, so the flag CopyTo would record is set too;
    // CopyMoveTo relies on it to skip the radius.
    c->scaledAloneAtCopy_ = c->transform()->ScaledAlone();
  } else {
    c->CopyTo(contacts_);
    contacts_.SetEnabled(c->proxy_, true);
  }
  c->listIndex_ = static_cast<int>(enabled_.size());
  enabled_.push_back(c);
  c->transform()->AddListener(c, &changed_);
}

void PhysicsWorld::Remove(SphereCollider* c) {
  if (c->listIndex_ < 0) return;
  contacts_.SetEnabled(c->proxy_, false);
  SphereCollider* last = enabled_.back();
  // The last entry fills the gap: removing index 1 of 4 moves index 3 to 1.
  enabled_[static_cast<size_t>(c->listIndex_)] = last;
  last->listIndex_ = c->listIndex_;
  enabled_.pop_back();
  // Must follow the write to last->listIndex_, since last is c itself when c is at the end.
  c->listIndex_ = -1;
  c->transform()->RemoveListener(c);
}

void PhysicsWorld::Release(SphereCollider* c) {
  Remove(c);
  if (c->proxy_ != kNullProxy) contacts_.DestroyProxy(c->proxy_);
  c->proxy_ = kNullProxy;
}

void PhysicsWorld::Step() {
  SphereCollider::SyncChanged(changed_, contacts_);
  // Copied: callbacks may enable colliders, which must not disturb this step's list.
  std::vector<ContactPair> pairs = contacts_.Step();
  auto live = [](SphereCollider* c) { return c->isActiveAndEnabled(); };
  auto send = [&](SphereCollider* to, SphereCollider* other) {
    GameObject* go = to->gameObject();
    // The size is read afresh each pass, and both colliders are checked again, because the
    // previous callback may have changed either.
    for (size_t i = 0; i < go->components().size(); ++i) {
      if (!live(to) || !live(other)) return;
      go->components()[i]->OnTriggerEnter(*other);
    }
  };
  for (const ContactPair& p : pairs) {
    auto* a = static_cast<SphereCollider*>(p.userA);
    auto* b = static_cast<SphereCollider*>(p.userB);
    if (!live(a) || !live(b)) continue;
    send(a, b);
    send(b, a);
  }
}

}  // namespace wl
