/*
 * Checks that ComponentCast gives the same pointer as dynamic_cast over a small class tree: a
 * chain three deep, a side interface and one component outside Behaviour. The same tree then goes
 * through GetComponent, GetComponents and FindObjectsOfType, which must find bases and interfaces
 * too.
 */
#include "platform/core/component_cast.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "platform/core/scene.h"

namespace wl {
namespace {

class Shape : public Behaviour {};
class Disc : public Shape {};
class Wheel final : public Disc {};
// A side interface that is not the first base: a cast to it moves the pointer.
class Clickable {
 public:
  virtual ~Clickable() = default;
  virtual int Clicks() = 0;
};
class Dial : public Shape, public Clickable {
 public:
  int Clicks() override { return 3; }
};
class Plain : public Component {};

template <class T>
void ExpectLikeDynamicCast(Component* c) {
  // The second ask is answered from what the first one learnt.
  for (int ask = 0; ask < 2; ++ask) EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c)) << typeid(T).name();
}

TEST(ComponentCastTest, GivesWhatDynamicCastGivesForEveryPairOfClasses) {
  Scene scene;
  std::vector<Component*> all;
  scene.Build([&] {
    GameObject* o = scene.CreateGameObject("o");
    // The order fixes the index used below: all[3] is the Dial.
    all = {o->AddComponent<Shape>(), o->AddComponent<Disc>(), o->AddComponent<Wheel>(), o->AddComponent<Dial>(),
           o->AddComponent<Plain>()};
  });
  for (Component* c : all) {
    ExpectLikeDynamicCast<Component>(c);
    ExpectLikeDynamicCast<Behaviour>(c);
    ExpectLikeDynamicCast<Shape>(c);
    ExpectLikeDynamicCast<Disc>(c);
    ExpectLikeDynamicCast<Wheel>(c);
    ExpectLikeDynamicCast<Dial>(c);
    ExpectLikeDynamicCast<Clickable>(c);
    ExpectLikeDynamicCast<Plain>(c);
  }
  // Calling through the result proves the pointer was moved to the Clickable part of the Dial; an
  // unmoved one would not lead to Clicks().
  EXPECT_EQ(ComponentCast<Clickable>(all[3])->Clicks(), 3);
  // Null in gives null out, whatever class is asked for.
  EXPECT_EQ(ComponentCast<Shape>(static_cast<Component*>(nullptr)), nullptr);
}

TEST(ComponentCastTest, GetComponentFindsBasesAndInterfacesInTheOrderAdded) {
  Scene scene;
  GameObject* o = nullptr;
  Dial* dial = nullptr;
  Wheel* wheel = nullptr;
  scene.Build([&] {
    o = scene.CreateGameObject("o");
    o->AddComponent<Plain>();
    dial = o->AddComponent<Dial>();
    wheel = o->AddComponent<Wheel>();
  });
  // Plain was added first but is no Shape, so the search passes over it to the Dial.
  EXPECT_EQ(o->GetComponent<Shape>(), dial);
  EXPECT_EQ(o->GetComponent<Disc>(), wheel);
  EXPECT_EQ(o->GetComponent<Clickable>(), static_cast<Clickable*>(dial));
  EXPECT_EQ(o->GetComponents<Shape>(), (std::vector<Shape*>{dial, wheel}));
  EXPECT_EQ(scene.FindObjectsOfType<Disc>(), (std::vector<Disc*>{wheel}));
}

}  // namespace
}  // namespace wl
