#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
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
      c->radius = radius;
      c->isTrigger = trigger;
      go->AddComponent<ContactLog>()->log = &log;
    });
    return c;
  }
  void Step() { scene.Frame(0.02f); }
  // The radius the contact world holds for a collider (no sphere is destroyed in these tests, so
  // the ids run from 0).
  float ContactRadius(const SphereCollider* c) {
    ContactWorld& world = scene.physics().contacts();
    for (ProxyId id = 0; id < world.ProxyCount(); ++id) {
      if (world.User(id) == c) return world.Radius(id);
    }
    ADD_FAILURE() << "no sphere for the collider";
    return -1.0f;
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
    sensor->radius = 0.5f;
    sensor->isTrigger = true;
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
    EXPECT_EQ(worldRadius, sensor->radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}));
    Step();
    EXPECT_EQ(ContactRadius(sensor), worldRadius);
  }
}

TEST_F(TriggerContactsTest, TheTriggerFlagIsReadEveryStep) {
  SphereCollider* a = Ball("a", {0, 0, 0}, false);
  Ball("b", {0.5f, 0, 0}, false);
  Step();
  EXPECT_TRUE(log.empty());
  a->isTrigger = true;
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a>b", "b>a"}));
  a->isTrigger = false;
  Step();
  a->isTrigger = true;
  Step();
  EXPECT_EQ(log.size(), 4u);  // ended while both were plain spheres, so it started again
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

}  // namespace
}  // namespace wl
