#pragma once
// A scene object: a name, a tag, an activation flag, a transform and its components.
// Objects are made and owned by the Scene.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/component.h"
#include "platform/core/component_cast.h"
#include "platform/core/object_heap.h"
#include "platform/core/transform.h"

namespace wl {

class Scene;

class GameObject : public OnObjectHeap {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  // True once Destroy has been asked for (the object goes at the end of the frame).
  bool destroyRequested() const { return destroyRequested_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* c = owned.get();
    static_cast<Component*>(c)->typeKey_ = &internal::kComponentTypeKey<T>;
    unsigned hooks = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) hooks |= kHookUpdate;
      if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) hooks |= kHookFixedUpdate;
      if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) hooks |= kHookLateUpdate;
      if constexpr (!std::is_same_v<decltype(&T::OnApplicationQuit), void (Behaviour::*)()>) hooks |= kHookQuit;
    }
    Attach(std::move(owned), hooks);
    return c;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Depth first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  static constexpr unsigned kHookUpdate = 1, kHookFixedUpdate = 2, kHookLateUpdate = 4, kHookQuit = 8;

 private:
  friend class Scene;
  friend class Transform;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    for (Transform* child : transform_.children()) child->gameObject()->CollectInChildren(out, includeInactive);
  }

  void Attach(std::unique_ptr<Component> component, unsigned hooks);
  void OnParentChanged();
  // Brings activeInHierarchy of this subtree in line with the flags, then runs callbacks.
  void PropagateActive();
  // Stops the routines of a deactivated object and brings its components' callbacks in line.
  void ActiveChanged();

  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  bool gone_ = false;  // destroyed; freed once the flush of destroys is over
  uint64_t creationIndex_ = 0;
  size_t slot_ = 0;  // where the scene's list holds it
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace wl
