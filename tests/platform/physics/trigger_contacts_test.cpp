#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"

namespace wl {
namespace {

// Logs "<self> touched <other>" for every trigger contact its object gets.
class ContactLog : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(SphereCollider& other) override {
    log->push_back(gameObject()->name + ">" + other.gameObject()->name);
  }
};

class TriggerContactsTest : public ::testing::Test {
 protected:
  SphereCollider* Ball(const std::string& name, Vector3 at, bool trigger, float radius = 0.5f) {
    SphereCollider* c = nullptr;
    scene.Build([&] {
      GameObject* go = scene.CreateGameObject(name);
      go->transform()->SetPosition(at);
      c = go->AddComponent<SphereCollider>();
      c->SetRadius(radius);
      c->SetTrigger(trigger);
      go->AddComponent<ContactLog>()->log = &log;
    });
    return c;
  }
  void Step() { scene.Frame(0.02f); }
  // The radius the contact world holds for a collider (no sphere is destroyed in these tests, so
  // the ids run from 0).
  ProxyId ProxyOf(const SphereCollider* c) {
    ContactWorld& world = scene.physics().contacts();
    for (ProxyId id = 0; id < world.ProxyCount(); ++id) {
      if (world.User(id) == c) return id;
    }
    ADD_FAILURE() << "no sphere for the collider";
    return kNullProxy;
  }
  float ContactRadius(const SphereCollider* c) {
    const ProxyId id = ProxyOf(c);
    return id == kNullProxy ? -1.0f : scene.physics().contacts().Radius(id);
  }
  Vector3 ContactCenter(const SphereCollider* c) {
    const ProxyId id = ProxyOf(c);
    return id == kNullProxy ? Vector3{} : scene.physics().contacts().Center(id);
  }
  std::vector<std::string> log;
  Scene scene;
};

TEST_F(TriggerContactsTest, ReportedOnceOnBothSidesWhenTouchingStarts) {
  Ball("head", {0, 0, 0}, true);
  SphereCollider* body = Ball("body", {5, 0, 0}, false);
  Step();
  EXPECT_TRUE(log.empty());
  body->transform()->SetPosition({0.8f, 0, 0});
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"head>body", "body>head"}));
  Step();
  Step();
  EXPECT_EQ(log.size(), 2u);  // still touching: not again
  body->transform()->SetPosition({5, 0, 0});
  Step();
  body->transform()->SetPosition({0.8f, 0, 0});
  Step();
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(TriggerContactsTest, NeverBetweenTwoNonTriggers) {
  Ball("a", {0, 0, 0}, false);
  Ball("b", {0.1f, 0, 0}, false);
  Step();
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerContactsTest, DisableOrDeactivateDropsThePairAndComingBackReportsAgain) {
  SphereCollider* head = Ball("head", {0, 0, 0}, true);
  Ball("body", {0.5f, 0, 0}, false);
  Step();
  ASSERT_EQ(log.size(), 2u);
  head->SetEnabled(false);
  Step();
  head->SetEnabled(true);
  Step();
  EXPECT_EQ(log.size(), 4u);
  head->gameObject()->SetActive(false);
  Step();
  head->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(log.size(), 6u);
  Destroy(head->gameObject());
  Step();
  EXPECT_EQ(log.size(), 6u);
}

TEST_F(TriggerContactsTest, WorldRadiusFollowsLossyScale) {
  SphereCollider* head = Ball("head", {0, 0, 0}, true, 0.5f);
  Ball("far", {3, 0, 0}, false, 0.5f);
  Step();
  EXPECT_TRUE(log.empty());
  head->transform()->SetLocalScale({1, 1, 5});  // largest axis counts: radius 2.5
  Step();
  EXPECT_EQ(log.size(), 2u);
  EXPECT_FLOAT_EQ(head->worldRadius(), 2.5f);
}

// The radius comes from the scales up the chain, read every step without anyone asking the
// transforms for their axes: a parent that grows its child's sphere must start its contacts,
// and the figure must be the one the transform's own lossy scale gives, to the bit.
TEST_F(TriggerContactsTest, WorldRadiusFollowsTheScalesOfEveryAncestor) {
  GameObject* root = nullptr;
  GameObject* middle = nullptr;
  SphereCollider* sensor = nullptr;
  scene.Build([&] {
    root = scene.CreateGameObject("root");
    middle = scene.CreateGameObject("middle", root->transform());
    GameObject* leaf = scene.CreateGameObject("sensor", middle->transform());
    sensor = leaf->AddComponent<SphereCollider>();
    sensor->SetRadius(0.5f);
    sensor->SetTrigger(true);
    leaf->AddComponent<ContactLog>()->log = &log;
  });
  Ball("far", {3, 0, 0}, false);
  Step();
  EXPECT_TRUE(log.empty());
  root->transform()->SetLocalScale({5.2f, 1, 1});  // 2.6 + 0.5 reaches the ball at 3
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"sensor>far", "far>sensor"}));

  struct Chain {
    Vector3 root, middle, leaf;
    Vector3 middleEuler;
  };
  const Chain chains[] = {
      {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}},
      {{2.5f, 2.5f, 2.5f}, {0.3f, 0.3f, 0.3f}, {1.7f, 1.7f, 1.7f}, {0, 37, 0}},
      {{-1.1f, 0.9f, 3.3f}, {0.7f, -2.9f, 0.13f}, {1.9f, 0.37f, -0.61f}, {10, 200, -30}},
      {{1e-3f, 7.0f, 1e3f}, {0, 1, 1}, {3, 3, 3}, {90, 0, 0}},
  };
  for (const Chain& c : chains) {
    root->transform()->SetLocalScale(c.root);
    middle->transform()->SetLocalScale(c.middle);
    middle->transform()->SetLocalEulerAngles(c.middleEuler);
    sensor->transform()->SetLocalScale(c.leaf);
    const float worldRadius = sensor->worldRadius();
    const Vector3 s = sensor->transform()->lossyScale();
    EXPECT_EQ(worldRadius, sensor->radius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}));
    Step();
    EXPECT_EQ(ContactRadius(sensor), worldRadius);
  }
}

// A moved child is told of a move alone when its root's rescale stops at its stale cache, as
// happens when the child moves, then the root moves and then rescales: the radius must still
// follow the root's scale, there and back to 1.
TEST_F(TriggerContactsTest, MovedChildFollowsItsRootsRescaleThereAndBack) {
  GameObject* root = nullptr;
  SphereCollider* ball = nullptr;
  scene.Build([&] {
    root = scene.CreateGameObject("root");
    GameObject* child = scene.CreateGameObject("ball", root->transform());
    ball = child->AddComponent<SphereCollider>();
    ball->SetRadius(0.5f);
  });
  Step();
  ASSERT_EQ(ContactRadius(ball), 0.5f);
  float x = 0.0f;
  for (float scale : {2.0f, 1.0f, 3.0f, 1.0f}) {
    x += 1.0f;
    ball->transform()->SetLocalPosition({x, 0, 0});
    root->transform()->SetPosition({0, 0, x});
    root->transform()->SetLocalScale(Vector3::one() * scale);
    Step();
    EXPECT_EQ(ContactRadius(ball), 0.5f * scale) << "root scale " << scale;
    EXPECT_EQ(ContactCenter(ball), ball->worldCenter());
  }
}

// A collider that moves every step is kept watched from step to step. One that joins it on its
// object, and the one left when the other goes, must follow every later move.
TEST_F(TriggerContactsTest, CollidersJoiningOrLeavingAMovingObjectKeepFollowingIt) {
  SphereCollider* first = Ball("mover", {0, 0, 0}, false);
  GameObject* mover = first->gameObject();
  float x = 0.0f;
  auto moveAndStep = [&] {
    x += 0.25f;
    mover->transform()->SetPosition({x, 0, 0});
    Step();
  };
  for (int i = 0; i < 3; ++i) moveAndStep();
  SphereCollider* second = nullptr;
  scene.Build([&] { second = mover->AddComponent<SphereCollider>(); });
  for (int i = 0; i < 3; ++i) {
    moveAndStep();
    EXPECT_EQ(ContactCenter(first), mover->transform()->position());
    EXPECT_EQ(ContactCenter(second), mover->transform()->position());
  }
  first->SetEnabled(false);
  for (int i = 0; i < 3; ++i) {
    moveAndStep();
    EXPECT_EQ(ContactCenter(second), mover->transform()->position());
  }
}

// A collider that moves every step is updated from what the change queue keeps for it. Every
// change of its own, made while it keeps moving, must still reach its sphere: on a root and on
// a root's child.
TEST_F(TriggerContactsTest, AMovingColliderFollowsEveryChangeOfItsOwn) {
  struct Case {
    const char* name;
    void (*change)(SphereCollider&);
  };
  const Case cases[] = {
      {"rescaled",
       [](SphereCollider& c) {
         c.transform()->SetLocalScale({1.5f, 1, 2.25f});
       }},
      {"turned",
       [](SphereCollider& c) {
         c.transform()->SetLocalEulerAngles({0, 40, 0});
       }},
      {"new radius", [](SphereCollider& c) { c.SetRadius(0.8f); }},
      {"new centre",
       [](SphereCollider& c) {
         c.SetCenter({0.5f, 0, 0});
       }},
      {"made a trigger", [](SphereCollider& c) { c.SetTrigger(true); }},
  };
  for (bool underRoot : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (underRoot ? " under a root" : " as a root"));
      Scene s;
      SphereCollider* ball = nullptr;
      s.Build([&] {
        GameObject* root = underRoot ? s.CreateGameObject("root") : nullptr;
        GameObject* go = s.CreateGameObject("ball", root ? root->transform() : nullptr);
        ball = go->AddComponent<SphereCollider>();
      });
      ContactWorld& world = s.physics().contacts();
      const ProxyId id = 0;  // the only sphere
      float x = 0.0f;
      auto moveAndStep = [&] {
        x += 0.25f;
        ball->transform()->SetPosition({x, 0, 0});
        s.Frame(0.02f);
      };
      for (int i = 0; i < 3; ++i) moveAndStep();
      c.change(*ball);
      for (int i = 0; i < 2; ++i) {
        moveAndStep();
        EXPECT_EQ(world.Center(id), ball->worldCenter());
        EXPECT_EQ(world.Radius(id), ball->worldRadius());
        EXPECT_EQ(world.IsTrigger(id), ball->isTrigger());
      }
    }
  }
}

TEST_F(TriggerContactsTest, TheTriggerFlagTakesEffectAtTheNextStep) {
  SphereCollider* a = Ball("a", {0, 0, 0}, false);
  Ball("b", {0.5f, 0, 0}, false);
  Step();
  EXPECT_TRUE(log.empty());
  a->SetTrigger(true);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a>b", "b>a"}));
  a->SetTrigger(false);
  Step();
  a->SetTrigger(true);
  Step();
  EXPECT_EQ(log.size(), 4u);  // ended while both were plain spheres, so it started again
}

// Changed colliders wait in a queue for the next step. Colliders that leave while queued
// (destroyed, disabled, their object deactivated), from the middle of the queue and its end,
// must take their place with them; the others must still arrive.
TEST_F(TriggerContactsTest, CollidersThatLeaveWhileQueuedLeaveTheQueueIntact) {
  Ball("probe", {0, 0, 0}, true, 0.5f);
  std::vector<SphereCollider*> balls;
  for (int i = 0; i < 6; ++i) balls.push_back(Ball("ball" + std::to_string(i), {10.0f + 10.0f * i, 0, 0}, false, 0.1f));
  Step();
  for (SphereCollider* b : balls) b->transform()->SetPosition({0.3f, 0, 0});  // all queued
  Destroy(balls[1]->gameObject());
  balls[2]->SetEnabled(false);
  balls[3]->gameObject()->SetActive(false);
  Destroy(balls[5]->gameObject());  // the last one queued
  scene.Frame(0.0f);                // the destroys happen at the end of a frame with no step
  Step();
  std::vector<std::string> want = {"probe>ball0", "ball0>probe", "probe>ball4", "ball4>probe"};
  EXPECT_EQ(log, want);
  balls[2]->SetEnabled(true);  // comes back where it was put while away
  Step();
  want.insert(want.end(), {"probe>ball2", "ball2>probe"});
  EXPECT_EQ(log, want);
}

// Spheres are copied into the contact world only when something they hang on changes. A ball
// left alone for many steps must still be seen after any change that moves or grows it: its
// own or an ancestor's position, turn or scale, its own values, a new parent, and changes made
// while its transform was already stale (set twice, never read in between).
TEST_F(TriggerContactsTest, AStillSphereIsSeenAfterAnyChangeThatReachesIt) {
  struct Case {
    const char* name;
    Vector3 holderFromProbe, ballLocal;  // the ball starts 3 or more units from the probe
    void (*change)(Transform* holder, SphereCollider* ball, Transform* nearProbe);
  };
  const Case cases[] = {
      {"holder moved",
       {3, 0, 0},
       {},
       [](Transform* h, SphereCollider*, Transform*) {
         h->SetPosition(h->position() + Vector3{-2.5f, 0, 0});
       }},
      {"holder turned",
       {0, 0, 3},
       {3, 0, 0},
       [](Transform* h, SphereCollider*, Transform*) {
         h->SetLocalEulerAngles({0, 90, 0});
       }},
      {"holder grew",
       {3, 0, 0},
       {},
       [](Transform* h, SphereCollider*, Transform*) {
         h->SetLocalScale({30, 30, 30});
       }},
      {"ball moved twice unread",
       {3, 0, 0},
       {},
       [](Transform*, SphereCollider* b, Transform*) {
         b->transform()->SetLocalPosition({9, 0, 0});
         b->transform()->SetLocalPosition({-2.6f, 0, 0});
       }},
      {"ball grew",
       {3, 0, 0},
       {},
       [](Transform*, SphereCollider* b, Transform*) {
         b->transform()->SetLocalScale({30, 30, 30});
       }},
      {"radius set", {3, 0, 0}, {}, [](Transform*, SphereCollider* b, Transform*) { b->SetRadius(2.6f); }},
      {"center set",
       {3, 0, 0},
       {},
       [](Transform*, SphereCollider* b, Transform*) {
         b->SetCenter({-2.5f, 0, 0});
       }},
      {"new parent",
       {3, 0, 0},
       {},
       [](Transform*, SphereCollider* b, Transform* n) { b->transform()->SetParent(n, false); }},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    x += 100.0f;
    const Vector3 probe{x, 0, 0};
    log.clear();
    Ball("probe", probe, true);
    Transform* holder = nullptr;
    Transform* nearProbe = nullptr;
    SphereCollider* ball = nullptr;
    scene.Build([&] {
      holder = scene.CreateGameObject("holder")->transform();
      holder->SetPosition(probe + c.holderFromProbe);
      GameObject* b = scene.CreateGameObject("ball", holder);
      b->transform()->SetLocalPosition(c.ballLocal);
      ball = b->AddComponent<SphereCollider>();
      ball->SetRadius(0.1f);
      b->AddComponent<ContactLog>()->log = &log;
      nearProbe = scene.CreateGameObject("near")->transform();
      nearProbe->SetPosition(probe + Vector3{0, 0, 0.2f});
    });
    for (int i = 0; i < 5; ++i) Step();
    ASSERT_TRUE(log.empty()) << c.name;
    c.change(holder, ball, nearProbe);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"probe>ball", "ball>probe"})) << c.name;
  }
}

TEST_F(TriggerContactsTest, CallbackThatDisablesAColliderSkipsItsLaterPairs) {
  struct Disabler : Behaviour {
    void OnTriggerEnter(SphereCollider&) override { GetComponent<SphereCollider>()->SetEnabled(false); }
  };
  SphereCollider* head = Ball("head", {0, 0, 0}, true);
  head->gameObject()->AddComponent<Disabler>();
  Ball("b1", {0.5f, 0, 0}, false);
  Ball("b2", {-0.5f, 0, 0}, false);
  Step();
  // The head's first contact disables it: its other pair and the other side are skipped.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "head>b1");
}

// Logs each contact as the pair of colliders, the lower address first.
class PairLog : public Behaviour {
 public:
  std::set<std::pair<const SphereCollider*, const SphereCollider*>>* pairs = nullptr;
  void OnTriggerEnter(SphereCollider& other) override {
    const SphereCollider* self = GetComponent<SphereCollider>();
    pairs->insert(std::minmax(self, static_cast<const SphereCollider*>(&other)));
  }
};

// A small scene of nested objects with colliders, driven at random through every kind of
// change (moves, turns and rescales of any node, new parents, new radii, centres and trigger
// flags, colliders and objects switched off and on), must report, step after step, exactly the
// contacts that the world values of its colliders say started.
TEST(TriggerContactsRandomTest, ReportsWhatTheWorldValuesSayStarted) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    Scene scene;
    std::mt19937 rng(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    std::set<std::pair<const SphereCollider*, const SphereCollider*>> reported;
    std::vector<Transform*> nodes;
    std::vector<SphereCollider*> colliders;
    scene.Build([&] {
      for (int i = 0; i < 24; ++i) {
        Transform* parent = nodes.empty() || pick(3) == 0 ? nullptr : nodes[pick(nodes.size())];
        GameObject* go = scene.CreateGameObject("n" + std::to_string(i), parent);
        go->transform()->SetLocalPosition({uniform(-4, 4), 0, uniform(-4, 4)});
        nodes.push_back(go->transform());
        if (pick(4) == 0) continue;  // a node that only carries others
        SphereCollider* c = go->AddComponent<SphereCollider>();
        c->SetRadius(uniform(0.2f, 1.5f));
        c->SetTrigger(pick(2) == 0);
        go->AddComponent<PairLog>()->pairs = &reported;
        colliders.push_back(c);
      }
    });
    auto live = [](const SphereCollider* c) { return c->isActiveAndEnabled(); };
    auto touching = [&]() {
      std::set<std::pair<const SphereCollider*, const SphereCollider*>> now;
      for (size_t i = 0; i < colliders.size(); ++i) {
        for (size_t j = i + 1; j < colliders.size(); ++j) {
          const SphereCollider *a = colliders[i], *b = colliders[j];
          if (!live(a) || !live(b) || (!a->isTrigger() && !b->isTrigger())) continue;
          const Vector3 ca = a->worldCenter(), cb = b->worldCenter();
          const float dx = cb.x - ca.x, dy = cb.y - ca.y, dz = cb.z - ca.z, rr = a->worldRadius() + b->worldRadius();
          if (dx * dx + dy * dy + dz * dz <= rr * rr) now.insert(std::minmax(a, b));
        }
      }
      return now;
    };
    std::set<std::pair<const SphereCollider*, const SphereCollider*>> before;
    std::set<const SphereCollider*> switchedOff;  // since the last step: their pairs are forgotten
    for (int step = 0; step < 600; ++step) {
      for (int k = 0; k < 3; ++k) {
        Transform* t = nodes[pick(nodes.size())];
        SphereCollider* c = colliders[pick(colliders.size())];
        switch (pick(10)) {
          case 0: t->SetPosition(t->position() + Vector3{uniform(-1, 1), 0, uniform(-1, 1)}); break;
          case 1: t->SetLocalPosition({uniform(-4, 4), 0, uniform(-4, 4)}); break;
          case 2: t->SetLocalEulerAngles({0, uniform(0, 360), 0}); break;
          case 3: t->SetLocalScale(Vector3::one() * uniform(0.5f, 1.5f)); break;
          case 4: t->SetParent(pick(3) == 0 ? nullptr : nodes[pick(nodes.size())], pick(2) == 0); break;
          case 5: c->SetRadius(uniform(0.2f, 1.5f)); break;
          case 6: c->SetCenter(pick(2) == 0 ? Vector3::zero() : Vector3{uniform(-1, 1), 0, uniform(-1, 1)}); break;
          case 7: c->SetTrigger(!c->isTrigger()); break;
          case 8:  // unit axes: the node's children then move by translation alone
            t->SetLocalRotation(Quaternion::identity());
            t->SetLocalScale(Vector3::one());
            break;
          default:
            if (pick(2) == 0) {
              if (c->enabled()) switchedOff.insert(c);
              c->SetEnabled(!c->enabled());
            } else {
              GameObject* go = c->gameObject();
              if (go->activeSelf()) {
                for (SphereCollider* d : colliders) {
                  if (d->transform()->IsChildOf(go->transform())) switchedOff.insert(d);
                }
              }
              go->SetActive(!go->activeSelf());
            }
        }
      }
      reported.clear();
      scene.Frame(0.02f);
      const auto now = touching();
      std::set<std::pair<const SphereCollider*, const SphereCollider*>> started;
      for (const auto& p : now) {
        const bool lasted = before.count(p) != 0 && switchedOff.count(p.first) == 0 && switchedOff.count(p.second) == 0;
        if (!lasted) started.insert(p);
      }
      ASSERT_EQ(reported, started) << "at step " << step;
      before = now;
      switchedOff.clear();
    }
  }
}

}  // namespace
}  // namespace wl
