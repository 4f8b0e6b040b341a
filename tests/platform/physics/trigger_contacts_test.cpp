#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"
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
