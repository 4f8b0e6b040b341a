/*
 * Runs the food field in whole scenes: its layout shortly after start, one pellet from spawn to
 * eaten, and the reuse of eaten pellets over a long run. A pellet that is eaten is flagged while
 * it sinks, then disabled and parked, and new food should come from the parked ones before any
 * object is made. The tests watch this through the pellets' flags, the player's points and a
 * counting wrapper around the field's pellet factory.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "food/food.h"
#include "food/food_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "support/scenario.h"

namespace wl {
namespace {

// Parked pellets are disabled and sinking ones are flagged as being eaten, so both are left out.
std::vector<Food*> LivePellets(Scenario& s) {
  std::vector<Food*> out;
  for (Food* f : s.scene().FindObjectsOfType<Food>()) {
    if (f->enabled() && !f->beingEat) out.push_back(f);
  }
  return out;
}

TEST(FoodFieldScenarioTest, TheScenesFourThousandPelletsAreLaidOutOverTheArenaHalfASecondAfterStart) {
  Scenario s;
  s.StepSeconds(0.45f);
  // Checked at 0.45 s and again at 0.55 s, which brackets the half-second delay from both sides.
  EXPECT_TRUE(LivePellets(s).empty());
  s.StepSeconds(0.1f);
  std::vector<Food*> pellets = LivePellets(s);
  ASSERT_EQ(pellets.size(), 4000u);
  const float radius = s.tuning().spawnCircleLenght;
  int inner = 0;
  for (Food* f : pellets) {
    Vector3 p = f->transform()->position();
    float d = std::sqrt(p.x * p.x + p.z * p.z);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_LE(d, radius + 1e-3f);
    // A circle of radius / sqrt(2) covers half the area, so an even spread would put about 2000 of
    // the 4000 pellets inside it.
    if (d < radius / std::sqrt(2.0f)) ++inner;
  }
  EXPECT_LT(inner, 1600) << "the inner half of the area holds fewer than the outer";
}

TEST(FoodFieldScenarioTest, ThePlayersHeadEatsAPelletOnceAndItSinksAway) {
  Scenario s;
  ASSERT_TRUE(s.StepUntilMenu());
  Snake* player = s.StartMatch();
  ASSERT_TRUE(s.StepUntil([&] { return player->isLoaded; }, 120));
  Transform* head = player->snakeHead->transform();
  // Straight ahead, a second away.
  Vector3 ahead = head->position() + head->forward() * 5.0f;
  ahead.y = 0.0f;
  Food* pellet = s.objects().foodManager->SpawnFood(5.0f, {1, 0, 0, 1}, ahead, false);
  const int32_t before = player->points;
  ASSERT_TRUE(s.StepUntil([&] { return pellet->beingEat; }, 120));
  EXPECT_EQ(player->points, before + Mathf::RoundToInt(5.0f * 1.3f));  // 6.5 rounds to 6
  // Pins the number itself: 6.5 lies halfway and goes to the even neighbour, 6.
  EXPECT_EQ(player->points, before + 6);
  const double eatenAt = Time::timeAsDouble();
  ASSERT_TRUE(s.StepUntil([&] { return !pellet->beingEat; }, 60));
  // Both moments are seen only at frame ends, hence a tolerance of a few frames.
  EXPECT_NEAR(Time::timeAsDouble() - eatenAt, 0.3, 2.5 * Scenario::kFrameTime);
  EXPECT_EQ(pellet->transform()->position().y, 1000.0f);
  EXPECT_FALSE(pellet->enabled());
  EXPECT_EQ(player->points, before + 6) << "awarded once";
}

// A long match with the whole population eating and dying: every new pellet object is made
// at a moment when no parked pellet was waiting.
TEST(FoodFieldScenarioTest, ALongRunMakesNoNewPelletWhileParkedOnesWait) {
  Scenario s;
  FoodManager* field = s.objects().foodManager;
  int made = 0;
  int madeWhileParked = 0;
  Template pellet = field->foodPrefab;
  // The original factory is captured by copy, so the wrapper calls it and not itself. It is
  // installed before the first step, so the initial field is counted too.
  field->foodPrefab = [&, pellet](Scene& scene) {
    ++made;
    if (!field->foodDiedList.empty()) ++madeWhileParked;
    return pellet(scene);
  };
  ASSERT_TRUE(s.StepUntilMenu());
  size_t mostParked = 0;
  for (int second = 0; second < 40; ++second) {
    s.StepSeconds(1.0f);
    mostParked = std::max(mostParked, field->foodDiedList.size());
  }
  EXPECT_EQ(madeWhileParked, 0);
  EXPECT_GE(made, 4000) << "the field itself";
  // Without parked pellets the zero above would prove nothing.
  EXPECT_GT(mostParked, 0u) << "pellets were eaten and parked";
}

}  // namespace
}  // namespace wl
