/*
 * Owns the objects and steps them through frames, calling components back as their state changes.
 * Build holds waking back; Refresh turns changed flags into Awake, OnEnable and OnDisable and
 * queues Start; Frame then calls the registered behaviours that are started and enabled.
 * Destruction goes in stages: Destroy queues, DestroyNow runs the callbacks and marks the tree,
 * and FreeGone releases the memory. Objects and list entries stay in place until that flush, so
 * callbacks may create or destroy objects while a loop walks by index.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/physics/physics_world.h"

namespace wl {
namespace {

constinit thread_local Scene* g_current = nullptr;

// Accumulated float frame times may fall a hair short of a whole fixed step.
constexpr double kStepSlack = 1e-9;

}  // namespace

Scene::Scene() : physics_(std::make_unique<PhysicsWorld>()) {
  // Scenes on a thread nest like a stack: the destructor makes this earlier scene current again,
  // so the newer one must be destroyed first.
  previous_ = g_current;
  g_current = this;
  Time::Install(&time_);
}

Scene::~Scene() {
  // Tear down with the usual callbacks so singletons clear themselves.
  for (auto& o : objects_) {
    // Only roots are queued, since DestroyNow takes their children along. Queuing leaves objects_
    // unchanged under this loop.
    if (o && !o->transform_.parent()) Destroy(o.get());
  }
  FlushDestroys();
  g_current = previous_;
  Time::Install(previous_ ? &previous_->time_ : nullptr);
}

Scene* Scene::current() { return g_current; }

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
  auto o = std::make_unique<GameObject>(this, std::move(name));
  GameObject* raw = o.get();
  raw->creationIndex_ = nextCreationIndex_++;
  // Must equal the object's index in objects_: FreeGone empties the slot through it, and
  // ComponentAdded compares it with the watermark.
  raw->slot_ = objects_.size();
  objects_.push_back(std::move(o));
  if (parent) {
    raw->transform_.parent_ = parent;
    parent->children_.push_back(&raw->transform_);
    raw->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  }
  return raw;
}

void Scene::Build(const std::function<void()>& build) {
  ++buildDepth_;
  build();
  // Only the outermost Build wakes anything. The depth has to be back at 0 by then, because
  // Refresh queues instead of waking while it is higher.
  if (--buildDepth_ > 0) return;
  // Wake in creation order; waking may create more objects, which wake in turn.
  for (size_t i = 0; i < pendingWake_.size(); ++i) Refresh(pendingWake_[i]);
  pendingWake_.clear();
}

GameObject* Scene::Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation, Transform* parent) {
  GameObject* root = nullptr;
  Build([&] {
    root = tmpl(*this);
    if (!root) return;
    if (parent) root->transform()->SetParent(parent, false);
    root->transform()->SetPosition(position);
    root->transform()->SetRotation(rotation);
  });
  return root;
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o && !o->destroyRequested_ && o->activeInHierarchy_ && o->name == name) return o.get();
  }
  return nullptr;
}

void Scene::Register(Component* c, unsigned hooks) {
  if (!c->isBehaviour_) return;
  auto* b = static_cast<Behaviour*>(c);
  // Behaviours stay listed while disabled; the frame loops test their flags before each call. List
  // order is call order.
  if (hooks & GameObject::kHookUpdate) updaters_.push_back(b);
  if (hooks & GameObject::kHookFixedUpdate) fixedUpdaters_.push_back(b);
  if (hooks & GameObject::kHookLateUpdate) lateUpdaters_.push_back(b);
  if (hooks & GameObject::kHookQuit) quitters_.push_back(b);
}

// Compares what the flags ask for with what was already called, so calling it again with nothing
// changed does nothing. Awake needs an active object but not an enabled component; OnEnable needs
// both.
void Scene::Refresh(Component* c) {
  if (c->destroyed_) return;
  if (buildDepth_ > 0) {
    pendingWake_.push_back(c);
    return;
  }
  GameObject* go = c->gameObject_;
  if (go->activeInHierarchy_ && !c->awoken_) {
    // Set before the call, so a Refresh made from inside Awake does not wake the component twice.
    c->awoken_ = true;
    c->Awake();
    if (c->destroyed_) return;
  }
  // Read afresh: Awake may have changed the flags.
  bool want = c->awoken_ && go->activeInHierarchy_ && c->enabled_;
  if (want && !c->onEnabled_) {
    c->onEnabled_ = true;
    c->OnEnable();
    if (c->isBehaviour_ && !c->started_ && !c->startQueued_) {
      c->startQueued_ = true;
      startQueue_.push_back(c);
    }
  } else if (!want && c->onEnabled_) {
    c->onEnabled_ = false;
    c->OnDisable();
  }
}

void Scene::RunPendingStarts() {
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    // Cleared before the skip below, or Refresh would never queue the component again when it is
    // next enabled.
    c->startQueued_ = false;
    // A component disabled before its first frame starts when it is next enabled.
    if (c->destroyed_ || c->started_ || !c->onEnabled_) continue;
    c->started_ = true;
    c->Start();
  }
  startQueue_.clear();
}

void Scene::FixedStep() {
  time_.inFixedStep = true;
  time_.fixedTime += time_.fixedDeltaTime;
  ++time_.fixedStepCount;
  // Starts run before and after the whole group of fixed steps, not between them, so a behaviour
  // woken in one step gets no FixedUpdate in the frame's remaining steps.
  for (size_t i = 0; i < fixedUpdaters_.size(); ++i) {
    Behaviour* b = fixedUpdaters_[i];
    if (b && b->started_ && b->onEnabled_) b->FixedUpdate();
  }
  physics_->Step();
  routines_.AfterFixedStep();
  time_.inFixedStep = false;
}

void Scene::Frame(float deltaSeconds) {
  Time::Install(&time_);
  if (deltaSeconds < 0.0f) deltaSeconds = 0.0f;
  time_.unscaledDeltaTime = deltaSeconds;
  time_.unscaledTime += deltaSeconds;
  // The cap applies before the scale and limits how many fixed steps a long frame can cause: with
  // a maximum of 0.1 and a scale of 0.5, a 0.5 s frame advances scaled time by 0.05 and unscaled
  // time by 0.5.
  float scaled = std::min(deltaSeconds, time_.maximumDeltaTime) * time_.timeScale;
  time_.deltaTime = scaled;
  time_.time += scaled;
  ++time_.frameCount;

  RunPendingStarts();
  fixedAccumulator_ += scaled;
  // The remainder carries over: with a fixed step of 0.02, a scaled 0.05 runs two steps and leaves
  // 0.01. fixedDeltaTime must be above 0 for the loop to end, and a timeScale of 0 adds no steps.
  while (fixedAccumulator_ + kStepSlack >= time_.fixedDeltaTime) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    FixedStep();
  }
  RunPendingStarts();

  // The size is read afresh, so a behaviour added by an Update is reached here, but it has not
  // started and is skipped until the next frame.
  for (size_t i = 0; i < updaters_.size(); ++i) {
    Behaviour* b = updaters_[i];
    if (b && b->started_ && b->onEnabled_) b->Update();
  }
  routines_.AfterUpdate();
  for (size_t i = 0; i < lateUpdaters_.size(); ++i) {
    Behaviour* b = lateUpdaters_[i];
    if (b && b->started_ && b->onEnabled_) b->LateUpdate();
  }
  if (onDraw) onDraw();
  routines_.AtEndOfFrame();
  FlushDestroys();
}

void Scene::Quit() {
  if (quitSent_) return;
  // Set before the calls, so a Quit made from a callback returns at once. Unlike the frame loops,
  // this one does not require Start to have run.
  quitSent_ = true;
  for (size_t i = 0; i < quitters_.size(); ++i) {
    Behaviour* b = quitters_[i];
    if (b && b->onEnabled_) b->OnApplicationQuit();
  }
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->destroyRequested_) return;
  // Keeps the object from being queued twice and hides it from Find. It stays active and receives
  // its callbacks until the flush.
  object->destroyRequested_ = true;
  // Always at the end of a frame, even when asked for between frames (a click handler, a
  // test): whoever asked may still be using the object further up the stack.
  pendingDestroy_.push_back(object);
}

void Scene::FlushDestroys() {
  if (pendingDestroy_.empty()) return;
  // Destroys asked for by OnDestroy join this flush.
  for (size_t i = 0; i < pendingDestroy_.size(); ++i) DestroyNow(pendingDestroy_[i]);
  pendingDestroy_.clear();
  // Must come before FreeGone, because it reads destroyed_ through pointers to the components
  // about to be freed.
  CompactLists();
  FreeGone();
}

Scene::TypeLookup& Scene::LookupOf(const void* typeKey) const { return lookups_[typeKey]; }

void Scene::ComponentAdded(const GameObject& object) {
  // With a watermark of 100, a component joining slot 40 may have been missed by a finished scan,
  // so the lookups go; slot 100 has not been scanned and needs nothing.
  if (object.slot_ < lookupWatermark_) ForgetLookups();
}

void Scene::ForgetLookups() {
  lookups_.clear();
  lookupWatermark_ = 0;
}

void Scene::FreeGone() {
  for (GameObject* o : goneNow_) objects_[o->slot_].reset();
  freedSlots_ += goneNow_.size();
  goneNow_.clear();
  // With 10 slots, 4 freed ones are left as gaps (8 < 10) and the fifth closes the list up. Slots
  // then move, so each slot_ is rewritten and the lookups, which store slot numbers, are dropped.
  if (freedSlots_ * 2 < objects_.size()) return;
  std::erase(objects_, nullptr);
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
  ForgetLookups();
  freedSlots_ = 0;
}

void Scene::DestroyNow(GameObject* object) {
  if (object->gone_) return;  // already went with its parent
  std::vector<GameObject*> tree;
  struct Walk {
    static void Run(GameObject* o, std::vector<GameObject*>& out) {
      out.push_back(o);
      for (Transform* child : o->transform_.children()) Run(child->gameObject(), out);
    }
  };
  Walk::Run(object, tree);
  // The whole tree is disabled before any OnDestroy runs. Clearing activeInHierarchy_ first is
  // what makes Refresh call OnDisable.
  for (GameObject* o : tree) {
    o->destroyRequested_ = true;
    o->activeInHierarchy_ = false;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->isBehaviour_) routines_.StopAll(static_cast<Behaviour*>(c));
      Refresh(c);  // OnDisable
    }
  }
  for (GameObject* o : tree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      // A component that never woke gets no OnDestroy.
      if (c->awoken_) c->OnDestroy();
      c->destroyed_ = true;
      if (c->isBehaviour_) {
        auto* b = static_cast<Behaviour*>(c);
        // Stopped a second time because OnDisable or OnDestroy may have started routines since the
        // first pass.
        routines_.StopAll(b);
        routines_.CancelAllInvokes(b);
      }
    }
  }
  // Only the top of the tree is detached: its parent lives on and would keep a pointer to freed
  // memory, while the children go together with it.
  if (Transform* p = object->transform_.parent_) {
    p->DetachChild(&object->transform_);
    object->transform_.parent_ = nullptr;
  }
  // The lists lose their destroyed behaviours in one pass once the flush is over, before the
  // objects are freed: nothing walks them in between.
  for (GameObject* o : tree) {
    o->gone_ = true;
    goneNow_.push_back(o);
  }
}

void Scene::CompactLists() {
  auto compact = [](std::vector<Behaviour*>& list) {
    std::erase_if(list, [](const Behaviour* b) { return static_cast<const Component*>(b)->destroyed_; });
  };
  compact(updaters_);
  compact(fixedUpdaters_);
  compact(lateUpdaters_);
  compact(quitters_);
  std::erase_if(startQueue_, [](Component* c) { return c->destroyed_; });
  std::erase_if(pendingWake_, [](Component* c) { return c->destroyed_; });
}

GameObject* Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation, Transform* parent) {
  // Needs a current scene on this thread; the pointer is used without a check.
  return Scene::current()->Instantiate(tmpl, position, rotation, parent);
}

void Destroy(GameObject* object) {
  // Goes to the object's own scene, which need not be the current one. A null object is ignored.
  if (object && object->scene()) object->scene()->Destroy(object);
}

}  // namespace wl
