/*
 * Follows single pellets from spawn to parking. Each test starts from an empty field, puts a
 * pellet down through SpawnFood and steps the frames by hand, since sinking and fading advance
 * only as frames run. MoveAndDisappear marks the pellet and turns its collider off at once; when
 * the sinking ends, the pellet is disabled, moved to (0, 1000, 0) and added to foodDiedList, where
 * the tests look for it.
 */
#include "food/food.h"

#include <gtest/gtest.h>

#include "food/food_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/sprite_renderer.h"
#include "support/food_field.h"

namespace wl {
namespace {

TEST(FoodTest, SizeScalesThePelletByPowerPlusOne) {
  FoodField w(0, false);
  Food* f = w.field->SpawnFood(2.0f, {1, 0, 0, 1}, Vector3::zero(), false);
  f->SetSize(4.5f);
  EXPECT_EQ(f->foodValue, 4.5f);
  EXPECT_EQ(f->transform()->localScale(), Vector3(5.5f, 5.5f, 5.5f));
}

TEST(FoodTest, SetColorKeepsAlphaButASpawnIsAlwaysOpaque) {
  FoodField w(0, false);
  Food* f = w.field->SpawnFood(2.0f, {0.2f, 0.4f, 0.6f, 0.3f}, Vector3::zero(), false);
  EXPECT_EQ(f->spriteRenderer->color, Color(0.2f, 0.4f, 0.6f, 1.0f));
  f->SetColor({0.1f, 0.2f, 0.3f, 0.25f});
  EXPECT_EQ(f->spriteRenderer->color, Color(0.1f, 0.2f, 0.3f, 0.25f));
}

// Sinking: the pellet aims one unit below its own (moving) position each frame, so it keeps
// X and Z and goes down, for about 0.3 s; then it is parked out of sight.
TEST(FoodTest, AnEatenPelletSinksForAboutAThirdOfASecondThenIsParked) {
  FoodField w(0, false);
  Food* f = w.field->SpawnFood(3.0f, {1, 0, 0, 1}, {5, 0, -7}, false);
  f->MoveAndDisappear(f->transform());
  EXPECT_TRUE(f->beingEat);
  EXPECT_FALSE(f->col->enabled());
  float lastY = f->transform()->position().y;
  int frames = 0;
  // The limit of 60 frames ends the loop even if beingEat never clears; the count check below then
  // fails instead of the test hanging.
  while (f->beingEat && frames < 60) {
    Vector3 p = f->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 5.0f);
    EXPECT_FLOAT_EQ(p.z, -7.0f);
    EXPECT_LE(p.y, lastY);
    // Taken before the step, so the jump to y = 1000 on parking never gets in, and after the loop
    // this is the last height seen while sinking.
    lastY = p.y;
    w.StepFrame();
    ++frames;
  }
  // 0.3 s is 18 frames; the last step runs past the end once.
  EXPECT_GE(frames, 18);
  EXPECT_LE(frames, 20);
  EXPECT_LT(lastY, -0.9f) << "it sank about one unit";
  EXPECT_FALSE(f->enabled());
  EXPECT_FALSE(f->col->enabled());
  EXPECT_EQ(f->transform()->position(), Vector3(0, 1000, 0));
  ASSERT_EQ(w.field->foodDiedList.size(), 1u);
  EXPECT_EQ(w.field->foodDiedList[0], f);
}

// A head-like trigger that eats whatever pellet it starts touching, as a head does.
class Eater : public Component {
 public:
  int eaten = 0;
  float power = 0.0f;
  void OnTriggerEnter(SphereCollider& other) override {
    Food* f = other.gameObject()->GetComponent<Food>();
    if (!f || !other.CompareTag("Food")) return;
    ++eaten;
    power += f->foodValue;
    // With its own transform as the target the pellet sinks where it lies; another target would
    // also draw it sideways.
    f->MoveAndDisappear(f->transform());
  }
};

TEST(FoodTest, APelletIsEatenOnceWhileItSinksUnderTheHead) {
  FoodField w(0, false);
  Eater* eater = nullptr;
  w.scene.Build([&] {
    GameObject* head = w.scene.CreateGameObject("Head");
    eater = head->AddComponent<Eater>();
    auto* c = head->AddComponent<SphereCollider>();
    c->SetTrigger(true);
    c->SetRadius(5.0f);  // reaches the pellet all the way down
  });
  w.field->SpawnFood(2.5f, {1, 0, 0, 1}, {0.5f, 0, 0}, false);
  // One second outlasts the 0.3 s of sinking, and the pellet stays within about 1.1 units of the
  // head (0.5 across, 1 down). Distance therefore does not end the contact: the count stays at 1
  // because the collider goes off with the first bite.
  w.StepSeconds(1.0f);
  EXPECT_EQ(eater->eaten, 1);
  EXPECT_FLOAT_EQ(eater->power, 2.5f);
}

TEST(FoodTest, AnEatenPelletWhoseTargetGoesIsParkedAtOnce) {
  FoodField w(0, false);
  GameObject* target = nullptr;
  w.scene.Build([&] { target = w.scene.CreateGameObject("Target"); });
  target->transform()->SetPosition({3, 0, 3});
  Food* f = w.field->SpawnFood(3.0f, {1, 0, 0, 1}, Vector3::zero(), false);
  f->MoveAndDisappear(target->transform());
  // Three frames of about 18, so the pellet is still on its way when its target is destroyed.
  w.StepFrames(3);
  Vector3 midway = f->transform()->position();
  EXPECT_GT(midway.x, 0.0f);
  EXPECT_TRUE(f->beingEat);
  Destroy(target);
  w.StepFrame();
  EXPECT_FALSE(f->beingEat);
  EXPECT_EQ(f->transform()->position(), Vector3(0, 1000, 0));
  EXPECT_EQ(w.field->foodDiedList.size(), 1u);
}

TEST(FoodTest, APelletRemovedByAFieldRebuildWhileSinkingIsNeverParked) {
  FoodField w(0, false);
  Food* f = w.field->SpawnFood(3.0f, {1, 0, 0, 1}, Vector3::zero(), false);
  f->MoveAndDisappear(f->transform());
  w.StepFrames(2);
  w.field->ResetAllFood();
  // Two frames of sinking have passed, and 30 more outlast the rest, so a sinking that survived
  // the reset would have parked the pellet by now. The pellet is gone from the field, so f is not
  // read again.
  w.StepFrames(30);
  EXPECT_TRUE(w.field->foodDiedList.empty());
  EXPECT_TRUE(w.Pellets().empty());
}

TEST(FoodTest, FadeStartEffectRaisesAlphaFromZeroToTheColourOverOneSecond) {
  FoodField w(0, false);
  Food* f = w.field->SpawnFood(3.0f, {0.5f, 0.25f, 1.0f, 1.0f}, Vector3::zero(), false);
  f->StartCoroutine(f->fadeStartEffect());
  EXPECT_NEAR(f->spriteRenderer->color.a, 0.0f, 0.02f);
  w.StepSeconds(0.5f);
  EXPECT_NEAR(f->spriteRenderer->color.a, 0.5f, 0.05f);
  // 1.1 s in all, past the end of the fade, so the colour must match exactly and not just nearly.
  w.StepSeconds(0.6f);
  EXPECT_EQ(f->spriteRenderer->color, Color(0.5f, 0.25f, 1.0f, 1.0f));
}

}  // namespace
}  // namespace wl
