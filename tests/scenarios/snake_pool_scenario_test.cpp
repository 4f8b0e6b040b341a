/*
 * Steps a whole game and watches the two lists of its snake pool, the idle snakes and those in
 * play. The tests follow the pool from its first frame through loading to the menu, then through a
 * death of the player's snake and of two computer snakes. A snake is found in a list by its
 * pointer, and the two list sizes together tell how many snakes the pool holds. Each scenario has
 * to reach the menu or finish loading before its later checks mean anything.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "snake/snake.h"
#include "snake/snake_manager.h"
#include "support/scenario.h"

namespace wl {
namespace {

bool Listed(const std::vector<GameObject*>& list, const GameObject* o) {
  return std::find(list.begin(), list.end(), o) != list.end();
}

TEST(SnakePoolScenarioTest, PoolMakesASnakePerFrameLoadsASecondLaterAndShowsTheMenuBehindFiveInPlay) {
  Scenario s(ScenarioOptions::OneSnakeAFrame());
  SnakeManager* pool = s.objects().snakeManager;
  // Taking a snake moves it from one list to the other, so only the sum shows how many were made.
  auto made = [&] { return pool->notUsedSnakes.size() + pool->usedSnakes.size(); };
  ASSERT_EQ(made(), 1u);
  for (size_t frame = 1; frame < 35; ++frame) {
    s.StepFrame();
    ASSERT_EQ(made(), frame + 1) << "frame " << frame;
    EXPECT_TRUE(pool->usedSnakes.empty()) << "nothing is taken while the pool loads";
  }
  const double lastMade = Time::timeAsDouble();
  ASSERT_TRUE(s.StepUntil([&] { return pool->isLoaded; }, 120));
  EXPECT_NEAR(Time::timeAsDouble() - lastMade, 1.0 + Scenario::kFrameTime, 2.5 * Scenario::kFrameTime);

  // The population takes snakes from here on; the menu waits for five of them.
  EXPECT_TRUE(s.objects().loadingUI->activeSelf());
  size_t inPlayWhenShown = 0;
  ASSERT_TRUE(s.StepUntil(
      [&] {
        // Stored at every check, so the value left is the count at the very check that found the
        // menu shown.
        inPlayWhenShown = pool->usedSnakes.size();
        return s.objects().menuUI->activeSelf();
      },
      60 * 10));
  EXPECT_GE(inPlayWhenShown, 5u);
  EXPECT_LE(inPlayWhenShown, 6u);
  EXPECT_TRUE(s.objects().lnf->activeSelf());
  EXPECT_FALSE(s.objects().loadingUI->activeSelf());
  EXPECT_EQ(made(), 35u);
}

TEST(SnakePoolScenarioTest, ThePlayersSnakeNeverJoinsThePoolLists) {
  Scenario s;
  ASSERT_TRUE(s.StepUntilMenu());
  SnakeManager* pool = s.objects().snakeManager;
  GameObject* player = s.objects().playerSnakeObject;
  s.StartMatch();
  ASSERT_TRUE(s.StepUntil([&] { return s.objects().playerSnake->isLoaded; }, 120));
  EXPECT_FALSE(Listed(pool->usedSnakes, player));
  EXPECT_FALSE(Listed(pool->notUsedSnakes, player));

  // Its death ends in the pool's removal of the snake: deactivated, listed nowhere.
  s.objects().playerSnake->DeathRoutine();
  ASSERT_TRUE(s.StepUntil([&] { return !player->activeSelf(); }, 120));
  EXPECT_FALSE(Listed(pool->usedSnakes, player));
  EXPECT_FALSE(Listed(pool->notUsedSnakes, player));
  EXPECT_EQ(pool->usedSnakes.size() + pool->notUsedSnakes.size(), 35u);
}

TEST(SnakePoolScenarioTest, DeadComputerSnakesGoBackToTheEndOfTheIdleListInTheOrderTheyDied) {
  Scenario s;
  ASSERT_TRUE(s.StepUntilMenu());
  SnakeManager* pool = s.objects().snakeManager;
  ASSERT_GE(pool->usedSnakes.size(), 2u);
  // Both pointers are copied before any death, because a returned snake leaves the used list and
  // shifts the indices behind it.
  GameObject* first = pool->usedSnakes[0];
  GameObject* second = pool->usedSnakes[1];
  first->GetComponent<Snake>()->DeathRoutine();
  // The gap keeps the two deaths in different frames, so the order of return can be told.
  s.StepFrames(2);
  second->GetComponent<Snake>()->DeathRoutine();
  ASSERT_TRUE(s.StepUntil([&] { return !first->activeSelf() && !second->activeSelf(); }, 120));
  // Both faded and were returned, the first one first, behind every snake idle before them.
  auto at = [&](const GameObject* o) {
    // A snake not in the list gives the list's size, not an error, so both are asserted to be
    // listed before their places are compared.
    return std::find(pool->notUsedSnakes.begin(), pool->notUsedSnakes.end(), o) - pool->notUsedSnakes.begin();
  };
  ASSERT_TRUE(Listed(pool->notUsedSnakes, first));
  ASSERT_TRUE(Listed(pool->notUsedSnakes, second));
  EXPECT_EQ(at(second), at(first) + 1);
  // With 12 idle snakes at the end, the second must be at 11 and the first at 10.
  EXPECT_EQ(static_cast<size_t>(at(second)), pool->notUsedSnakes.size() - 1);
  EXPECT_FALSE(Listed(pool->usedSnakes, first));
}

}  // namespace
}  // namespace wl
