#pragma once
// The world: owns every object, runs the frame, and is the "current scene" that the engine's
// free functions (Instantiate, Destroy, FindObjectsOfType) and Time reach. One scene is
// current at a time on each thread, so scenes stepped on different threads never meet; each
// test builds its own, so every test starts clean. A scene is built, stepped and destroyed on
// one thread.
//
// A frame runs: pending Starts → fixed steps (each: FixedUpdate of all, contacts and
// OnTriggerEnter, fixed-step routines) → pending Starts → Update → routines and delayed
// calls → LateUpdate → draw → end-of-frame routines → destroys asked for during the frame.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/component_cast.h"
#include "platform/core/game_object.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/time.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace wl {

class PhysicsWorld;

// A template (prefab) builds an object tree and returns its root.
using Template = std::function<GameObject*(Scene&)>;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  static Scene* current();

  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // Builds the template; its components wake (Awake, then OnEnable when active) only once the
  // whole tree exists and stands at `position`.
  GameObject* Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
  // Runs `build` with waking deferred until it returns, as loading a scene does: components
  // may wire references to each other before any of them wakes.
  void Build(const std::function<void()>& build);
  // Takes effect at the end of the current frame, or of the next one when asked for between
  // frames; the scene's own teardown destroys whatever is left.
  void Destroy(GameObject* object);

  // In creation order. What an earlier call found is kept, so a call reads only the objects
  // made since: each snake made asks for the colour templates, among hundreds of thousands of
  // objects once there are thousands of snakes.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    TypeLookup& lookup = LookupOf(&internal::kComponentTypeKey<T>);
    for (; lookup.scannedTo < objects_.size(); ++lookup.scannedTo) {
      const GameObject* o = objects_[lookup.scannedTo].get();
      if (!o) continue;
      for (const auto& c : o->components_) {
        if (T* t = ComponentCast<T>(c.get())) lookup.found.push_back({lookup.scannedTo, t});
      }
    }
    lookupWatermark_ = std::max(lookupWatermark_, lookup.scannedTo);
    std::vector<T*> out;
    size_t kept = 0;
    for (const TypeLookup::Found& f : lookup.found) {
      const GameObject* o = objects_[f.slot].get();
      if (!o) continue;  // freed; its slot stays empty until the list closes up
      lookup.found[kept++] = f;
      if (o->destroyRequested_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      out.push_back(static_cast<T*>(f.component));
    }
    lookup.found.resize(kept);
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (!o || o->destroyRequested_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  GameObject* Find(std::string_view name) const;

  // Simulates one frame of `deltaSeconds` real time.
  void Frame(float deltaSeconds);
  // Sends OnApplicationQuit to every behaviour that listens, once.
  void Quit();

  // Called between LateUpdate and the end-of-frame routines.
  std::function<void()> onDraw;

  TimeState& time() { return time_; }
  RoutineScheduler& routines() { return routines_; }
  PhysicsWorld& physics() { return *physics_; }
  size_t objectCount() const { return objects_.size() - freedSlots_; }
  bool building() const { return buildDepth_ > 0; }

 private:
  friend class GameObject;
  friend class Component;

  void Register(Component* c, unsigned hooks);
  // Runs whatever callbacks the component's state now calls for.
  void Refresh(Component* c);
  void RunPendingStarts();
  void FixedStep();
  void DestroyNow(GameObject* object);
  void FlushDestroys();
  void CompactLists();
  // Frees the objects that went in this flush; their slots stay empty, and the list closes up
  // (keeping creation order) only once empty slots are half of it, so a frame that destroys a
  // few objects among a hundred thousand touches only those few.
  void FreeGone();

  // What FindObjectsOfType<T> found in objects_[0, scannedTo), for one T: places stay valid
  // until the list closes up, and an object scanned gains components only through Attach, so
  // either forgets every lookup.
  struct TypeLookup {
    struct Found {
      size_t slot;
      void* component;  // a T*
    };
    size_t scannedTo = 0;
    std::vector<Found> found;
  };
  TypeLookup& LookupOf(const void* typeKey) const;
  // Called as a component joins `object`.
  void ComponentAdded(const GameObject& object);
  void ForgetLookups();

  // In creation order; nullptr where an object was freed.
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> goneNow_;
  size_t freedSlots_ = 0;
  std::vector<Behaviour*> updaters_, fixedUpdaters_, lateUpdaters_, quitters_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> pendingWake_;
  std::vector<GameObject*> pendingDestroy_;
  TimeState time_;
  RoutineScheduler routines_;
  std::unique_ptr<PhysicsWorld> physics_;
  double fixedAccumulator_ = 0.0;
  uint64_t nextCreationIndex_ = 0;
  int buildDepth_ = 0;
  bool quitSent_ = false;
  bool listsDirty_ = false;
  Scene* previous_ = nullptr;
  mutable std::unordered_map<const void*, TypeLookup> lookups_;
  mutable size_t lookupWatermark_ = 0;  // the highest scannedTo of them
};

// The current scene's operations, as game code calls them.
GameObject* Instantiate(const Template& tmpl, Vector3 position = Vector3::zero(),
                        Quaternion rotation = Quaternion::identity(), Transform* parent = nullptr);
void Destroy(GameObject* object);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Scene::current()->FindObjectsOfType<T>(includeInactive);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Scene::current()->FindObjectOfType<T>(includeInactive);
}

}  // namespace wl
