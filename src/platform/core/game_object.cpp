/*
 * Ties components to their object and the scene, and spreads activation down the transform tree.
 * An object is active in the hierarchy when its own flag and its parent's result both hold;
 * SetActive and a change of parent both recompute that through PropagateActive, and ActiveChanged
 * then passes the result to the components.
 */
#include "platform/core/game_object.h"

#include "platform/core/scene.h"

namespace wl {

GameObject::GameObject(Scene* scene, std::string objectName)
    : name(std::move(objectName)), scene_(scene), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component, unsigned hooks) {
  Component* c = component.get();
  // The back pointers are set before the scene sees the component, since Refresh may run callbacks
  // that use them.
  c->gameObject_ = this;
  c->transform_ = &transform_;
  c->isBehaviour_ = dynamic_cast<Behaviour*>(c) != nullptr;
  components_.push_back(std::move(component));
  scene_->ComponentAdded(*this);
  scene_->Register(c, hooks);
  scene_->Refresh(c);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  PropagateActive();
}

void GameObject::OnParentChanged() { PropagateActive(); }

void GameObject::PropagateActive() {
  Transform* p = transform_.parent();
  const bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
  if (transform_.children().empty()) {
    // A leaf, as a body piece's glow is, shown and hidden by the thousand: no list to build.
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    ActiveChanged();
    return;
  }
  // Flags of the whole subtree settle before the first callback, so callbacks see a consistent
  // state and cannot disturb the walk over children. Parents come before their children in the
  // list.
  std::vector<GameObject*> changed;
  struct Walk {
    static void Run(GameObject* o, bool parentActive, std::vector<GameObject*>& out) {
      bool now = parentActive && o->activeSelf_;
      if (now == o->activeInHierarchy_) return;  // nothing below changes either
      o->activeInHierarchy_ = now;
      out.push_back(o);
      for (Transform* child : o->transform_.children()) Run(child->gameObject(), now, out);
    }
  };
  Walk::Run(this, parentActive, changed);
  for (GameObject* o : changed) o->ActiveChanged();
}

void GameObject::ActiveChanged() {
  if (!activeInHierarchy_) {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->isBehaviour_) scene_->routines().StopAll(static_cast<Behaviour*>(c));
    }
  }
  // Indexed, with the size read anew each time, because a callback may add a component and move
  // the vector's storage.
  for (size_t i = 0; i < components_.size(); ++i) scene_->Refresh(components_[i].get());
}

}  // namespace wl
