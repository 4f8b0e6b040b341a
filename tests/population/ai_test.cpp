/*
 * Tests the steering of a computer-run snake through its sensor, a trigger sphere hung two levels
 * below the snake. Contacts are not simulated: the tests call the trigger and escape methods
 * directly and read the resulting direction, sprint flag and contact counter. Only the roaming and
 * random sprint tests rely on scene time, counting frames at 60 a second. A direction is the
 * horizontal offset between sensor and target times 1.2, which is where most expected numbers come
 * from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/sphere_collider.h"
#include "population/ai.h"
#include "snake/snake.h"

namespace wl {
namespace {

class AITest : public ::testing::Test {
 protected:
  AITest() {
    // A fixed seed makes the chance-based counts below come out the same on each run.
    Random::InitState(3);
    scene.Build([&] {
      gm = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
      GameObject* root = scene.CreateGameObject("Self");
      root->SetActive(false);  // its Snake never lives; the sensor only needs to find it
      self = root->AddComponent<Snake>();
      root->SetActive(true);
      GameObject* head = scene.CreateGameObject("Head", root->transform());
      sensorObject = scene.CreateGameObject("Sensor", head->transform());
      sensorObject->AddComponent<SphereCollider>()->SetTrigger(true);
      ai = sensorObject->AddComponent<AI>();
      // Both pieces carry the same tag; what marks this one as the sensor's own body is that it
      // hangs under root.
      ownPiece = Collider("OwnPiece", "Snake", root, {3, 0, 0});
      otherPiece = Collider("OtherPiece", "Snake", scene.CreateGameObject("Other"), {10, 0, 0});
      pellet = Collider("Pellet", "Food", nullptr, {0, 0, -5});
      plain = Collider("Rock", "Untagged", nullptr, {4, 0, 4});
    });
  }
  // The player pointer is static and outlives the scene, so it is cleared before the snakes are
  // destroyed with it.
  ~AITest() override { Snake::player = nullptr; }

  SphereCollider* Collider(const std::string& name, const std::string& tag, GameObject* parent, Vector3 at) {
    GameObject* o = scene.CreateGameObject(name, parent ? parent->transform() : nullptr);
    o->tag = tag;
    o->transform()->SetPosition(at);
    return o->AddComponent<SphereCollider>();
  }

  // A direction none of the contacts here would produce, so finding it unchanged shows that the
  // contact did not steer.
  static constexpr Vector3 kUntouched{0, 0, 7};
  Scene scene;
  GameManager* gm = nullptr;
  Snake* self = nullptr;
  GameObject* sensorObject = nullptr;
  AI* ai = nullptr;
  SphereCollider* ownPiece = nullptr;
  SphereCollider* otherPiece = nullptr;
  SphereCollider* pellet = nullptr;
  SphereCollider* plain = nullptr;
};

TEST_F(AITest, TheSensorFindsItsSnakeTwoLevelsUp) {
  scene.Frame(1.0f / 60.0f);
  EXPECT_EQ(ai->snake, self);
}

TEST_F(AITest, OutsideTheDuelContactsWithOtherSnakesFleeChaseOrChangeNothingByTurn) {
  // The sensor is at the origin and the other piece at x = 10, so the offset times 1.2 is 12,
  // negative when fleeing.
  const Vector3 flee{-12, 0, 0};
  const Vector3 chase{12, 0, 0};
  // 17 contacts cover two full rounds of eight and the start of a third: 1, 9 and 17 flee, 7 and
  // 15 chase, the rest leave the direction alone. The counter itself keeps the running total and
  // does not wrap.
  for (int contact = 1; contact <= 17; ++contact) {
    SCOPED_TRACE("contact " + std::to_string(contact));
    ai->direction = kUntouched;
    ai->OnTriggerEnter(*otherPiece);
    const int n = (contact - 1) % 8;
    EXPECT_EQ(ai->direction, n == 0 ? flee : (n == 6 ? chase : kUntouched));
    EXPECT_EQ(ai->counter, contact);
  }
}

TEST_F(AITest, PelletsAlwaysAttractAndTheirContactsAreNotCounted) {
  for (int i = 0; i < 10; ++i) {
    ai->direction = kUntouched;
    ai->OnTriggerEnter(*pellet);
    EXPECT_EQ(ai->direction, (Vector3{0, 0, -6}));
  }
  EXPECT_EQ(ai->counter, 0);
}

TEST_F(AITest, OwnBodyAndUntaggedObjectsChangeNothing) {
  ai->direction = kUntouched;
  ai->OnTriggerEnter(*ownPiece);
  ai->OnTriggerEnter(*plain);
  EXPECT_EQ(ai->direction, kUntouched);
  EXPECT_EQ(ai->counter, 0);
}

TEST_F(AITest, TheSteeringKeepsTheSensorsHeightInY) {
  sensorObject->transform()->SetPosition({0, 2, 0});
  ai->OnTriggerEnter(*pellet);
  // The height is the sensor's own times 1.2, not a difference. Subtracting it from the pellet's
  // height of 0 would give -2.4 here.
  EXPECT_FLOAT_EQ(ai->direction.y, 2.0f * 1.2f);
  EXPECT_FLOAT_EQ(ai->direction.z, -6.0f);
}

TEST_F(AITest, FleeingSprintsAboutOneTimeInThree) {
  int sprints = 0;
  const int escapes = 3000;
  for (int i = 0; i < escapes; ++i) {
    ai->Escape(*otherPiece);
    sprints += ai->sprint ? 1 : 0;
  }
  // The spread of such a count is about 26, so 100 leaves nearly four times that.
  EXPECT_NEAR(sprints, escapes / 3.0, 100);
  // An escape can also end a sprint in progress.
  ai->sprint = true;
  while (ai->sprint) ai->Escape(*otherPiece);
  EXPECT_FALSE(ai->sprint);
}

TEST_F(AITest, ActivationPlacesAndSizesTheSensorByMode) {
  SphereCollider* sensor = sensorObject->GetComponent<SphereCollider>();
  EXPECT_FLOAT_EQ(sensor->radius(), 12.52f);
  EXPECT_EQ(sensorObject->transform()->localPosition(), Vector3::zero());
  EXPECT_FALSE(ai->isDuelOn);

  gm->isDuelModeOn = true;
  // The mode is read on activation, so the sensor is switched off and on after the flag changes.
  sensorObject->SetActive(false);
  sensorObject->SetActive(true);
  EXPECT_TRUE(ai->isDuelOn);
  EXPECT_FLOAT_EQ(sensor->radius(), 20.0f);
  EXPECT_EQ(sensorObject->transform()->localPosition(), (Vector3{-0.5f, 0, -9}));

  // In the duel every contact with another snake flees, and the count stands still.
  for (int i = 0; i < 3; ++i) {
    ai->direction = kUntouched;
    ai->OnTriggerEnter(*otherPiece);
    // The duel offset moves the sensor to x = -0.5, so fleeing gives -10.5 * 1.2 = -12.6 rather
    // than -12.
    EXPECT_EQ(ai->direction.x, (sensorObject->transform()->position().x - 10.0f) * 1.2f);
  }
  EXPECT_EQ(ai->counter, 0);
}

TEST_F(AITest, RoamingTargetsLieWithin350OfTheOriginAndChangeEvery5Seconds) {
  sensorObject->transform()->SetPosition({500, 0, -200});  // far outside any arena
  scene.Frame(1.0f / 60.0f);
  Vector3 last = ai->direction;
  int changes = 0;
  // 26 seconds hold the changes at 5, 10, 15, 20 and 25; the extra second keeps the fifth clear of
  // rounding in the summed frame times.
  for (int frame = 0; frame < 60 * 26; ++frame) {
    // Undoes the steering to get the target back: divide by 1.2, then add the sensor's position.
    // Only x and z are meaningful, as y is not an offset.
    const Vector3 target = ai->direction / 1.2f + sensorObject->transform()->position();
    EXPECT_LE(std::hypot(target.x, target.z), 350.0f + 1e-2f);
    scene.Frame(1.0f / 60.0f);
    if (!(ai->direction == last)) ++changes;
    last = ai->direction;
  }
  EXPECT_EQ(changes, 5);
}

TEST_F(AITest, RandomSprintIsRedecidedEvery3SecondsAboutOneTimeInFour) {
  scene.Frame(1.0f / 60.0f);
  int decisions = 0, sprints = 0;
  for (int frame = 0; frame < 60 * 3 * 200; ++frame) {
    // Samples the flag once in each 180-frame period, shortly after its start, so each sample sees
    // a new decision.
    if (frame % (60 * 3) == 1) {
      ++decisions;
      sprints += ai->sprint ? 1 : 0;
    }
    scene.Frame(1.0f / 60.0f);
  }
  EXPECT_EQ(decisions, 200);
  // A quarter of 200 is 50, with a spread of about 6, so 20 is a little over three times that.
  EXPECT_NEAR(sprints, 50, 20);
}

}  // namespace
}  // namespace wl
