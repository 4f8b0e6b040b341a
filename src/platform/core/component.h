#pragma once
// A component lives on one scene object. The scene calls its lifecycle in this order:
// Awake once (when its object is first active), OnEnable / OnDisable whenever it becomes
// enabled-and-active or stops being so, Start once before its first Update, OnDestroy when
// its object is destroyed (only if it had awoken).
#include <string>
#include <string_view>

#include "platform/core/object_heap.h"

namespace wl {

class GameObject;
class Transform;
class Scene;
class SphereCollider;

class Component : public OnObjectHeap {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const { return transform_; }
  Scene* scene() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return onEnabled_; }

  template <class T>
  T* GetComponent() const;
  // Stands for the component's own class (set when it is added); see component_cast.h.
  const void* typeKey() const { return typeKey_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void OnDestroy() {}
  // Sent to every component of both objects when a pair with a trigger starts touching.
  virtual void OnTriggerEnter(SphereCollider& /*other*/) {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // its object's, kept here: thousands of pieces ask every frame
  const void* typeKey_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnabled_ = false;  // OnEnable has run without a matching OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool isBehaviour_ = false;
};

}  // namespace wl
