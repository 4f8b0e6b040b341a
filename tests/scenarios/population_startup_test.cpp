/*
 * Checks the order and timing in which the arena fills: the snake pool first, then the food, then
 * waves of computer snakes from the largest type down, and afterwards a top-up that replaces
 * losses. Most tests step whole frames and count them, taking 60 frames as one second, so a
 * half-second wait appears as 30 frames. WatchSpawns turns the population's list into a log of
 * arrivals, which the tests compare with the tuning values. The others wait for a state, such as a
 * full list, and then check what the player or a newcomer does to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "food/food.h"
#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "population/population.h"
#include "snake/snake.h"
#include "snake/snake_manager.h"
#include "support/scenario.h"

namespace wl {
namespace {

// Pellets that are inactive or already being eaten do not count. The && binds tighter than the ?:,
// so both conditions decide the 1 or 0.
int LivePellets(Scenario& s) {
  int n = 0;
  for (Food* f : s.scene().FindObjectsOfType<Food>()) n += f->isActiveAndEnabled() && !f->beingEat ? 1 : 0;
  return n;
}

// Type, points and place are copied in the frame the snake is first seen, because the snake itself
// moves and changes afterwards.
struct Spawn {
  int64_t frame;
  Snake* snake;
  snakeType type;
  int32_t points;
  Vector3 at;
};

// Steps `frames` frames and notes every computer snake that joins the population.
std::vector<Spawn> WatchSpawns(Scenario& s, int frames) {
  // Arrivals are found by comparing the list after each step with the snakes already known, so a
  // snake is logged once for each stay on the list. The player is skipped.
  std::vector<Spawn> spawns;
  std::vector<Snake*> known;
  for (int i = 0; i < frames; ++i) {
    s.StepFrame();
    for (Snake* snake : Population::instance->allSnakes) {
      if (snake->isPlayer || std::find(known.begin(), known.end(), snake) != known.end()) continue;
      known.push_back(snake);
      spawns.push_back({Time::frameCount(), snake, snake->val, snake->points, snake->transform()->position()});
    }
    // A snake that left the list may come back in a later life: forget the ones that left.
    std::erase_if(known, [](Snake* k) {
      const auto& all = Population::instance->allSnakes;
      return std::find(all.begin(), all.end(), k) == all.end();
    });
  }
  return spawns;
}

TEST(PopulationStartup, PoolThenFoodThenWavesLargestFirstEveryHalfSecond) {
  Scenario s(ScenarioOptions::OneSnakeAFrame());
  ASSERT_NE(Population::instance, nullptr) << "the match objects are not in the game scene";
  SnakeManager* pool = SnakeManager::instance;
  const int total = s.tuning().totalSnakes;

  // The pool makes its first snake as it wakes, then one more at the end of every frame; the
  // food field is laid out 0.5 s after it starts (its start is in frame 1).
  EXPECT_EQ(pool->notUsedSnakes.size(), 1u);
  int64_t foodFrame = 0;
  // The pool wakes with one snake, so after frame n it holds n + 1; a pool of 100 would be full
  // after frame 99. None may be taken out during this time, or the count would fall behind.
  for (int frame = 1; frame < total; ++frame) {
    s.StepFrame();
    EXPECT_EQ(static_cast<int>(pool->notUsedSnakes.size()), frame + 1);
    if (foodFrame == 0 && LivePellets(s) > 0) foodFrame = Time::frameCount();
  }
  // The food starts in frame 1 and waits 0.5 s, which is 30 frames: 1 + 30 = 31, with one frame
  // allowed for rounding.
  EXPECT_NEAR(static_cast<double>(foodFrame), 31.0, 1.0);
  EXPECT_EQ(LivePellets(s), s.tuning().foodQuantity);

  // The population waits for the whole pool and its 1 s wait, then spawns its waves.
  const std::vector<Spawn> spawns = WatchSpawns(s, 60 * 20);
  const Tuning& t = s.tuning();
  const int waves =
      t.populationSuperbig + t.populationReallybig + t.populationBig + t.populationMedium + t.populationSmall;
  // More snakes may follow once the waves are done, so this is a minimum, and the checks below
  // stop at the last wave spawn.
  ASSERT_GE(static_cast<int>(spawns.size()), waves);
  // The pool needs about one frame per snake, and the 1 s wait adds 60 frames. This is a lower
  // bound; the gaps between spawns are checked exactly.
  EXPECT_GE(spawns[0].frame, total + 60);
  for (size_t i = 1; i < static_cast<size_t>(waves); ++i) EXPECT_EQ(spawns[i].frame - spawns[i - 1].frame, 30) << i;

  // The expected order is built from the tuning counts, so changed wave sizes need no change here.
  std::vector<snakeType> order;
  for (int i = 0; i < t.populationSuperbig; ++i) order.push_back(snakeType::superbig);
  for (int i = 0; i < t.populationReallybig; ++i) order.push_back(snakeType::reallybig);
  for (int i = 0; i < t.populationBig; ++i) order.push_back(snakeType::big);
  for (int i = 0; i < t.populationMedium; ++i) order.push_back(snakeType::medium);
  for (int i = 0; i < t.populationSmall; ++i) order.push_back(snakeType::small);
  for (size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE("spawn " + std::to_string(i + 1));
    EXPECT_EQ(spawns[i].type, order[i]);
    switch (order[i]) {
      // The three largest types start with fixed points; medium and small draw theirs from a
      // range, so their limits are checked instead.
      case snakeType::superbig: EXPECT_EQ(spawns[i].points, 25000); break;
      case snakeType::reallybig: EXPECT_EQ(spawns[i].points, 6000); break;
      case snakeType::big: EXPECT_EQ(spawns[i].points, 4000); break;
      case snakeType::medium:
        EXPECT_GE(spawns[i].points, 1000);
        EXPECT_LE(spawns[i].points, 1999);
        break;
      case snakeType::small:
        EXPECT_GE(spawns[i].points, 150);
        EXPECT_LE(spawns[i].points, 499);
        break;
    }
    // Every place lies in the arena disc.
    EXPECT_LE(std::hypot(spawns[i].at.x, spawns[i].at.z), t.spawnCircleLenght + 1e-3f);
  }
}

TEST(PopulationStartup, TheMenuShowsOnceAllButThirtyOfThePoolAreInPlay) {
  Scenario s;
  ASSERT_NE(GameManager::instance, nullptr);
  SnakeManager* pool = SnakeManager::instance;
  // For a pool of 100 the menu would be due once 70 snakes are in use.
  const size_t needed = static_cast<size_t>(s.tuning().totalSnakes - 30);
  ASSERT_TRUE(s.StepUntil([&] { return pool->usedSnakes.size() >= needed; }, 60 * 20));
  // The menu is still hidden in the frame that reaches the count; the next frame brings it.
  EXPECT_FALSE(GameManager::instance->mainMenuCanvas->activeSelf());
  s.StepFrame();
  EXPECT_TRUE(GameManager::instance->mainMenuCanvas->activeSelf());
  EXPECT_FALSE(s.objects().loadingUI->activeSelf());
}

TEST(PopulationStartup, AFullPopulationSkipsTheRestOfTheWavesWithoutDelay) {
  ScenarioOptions options;
  options.tuning.maxPopulation = 4;  // full during the big wave (1 + 2 + 1)
  Scenario s(options);
  ASSERT_NE(Population::instance, nullptr);
  Population* population = Population::instance;
  ASSERT_TRUE(s.StepUntil([&] { return population->allSnakes.size() == 4; }, 60 * 20));
  const int64_t full = Time::frameCount();
  // The list is full, but the wave routine is still inside the wait that follows its last spawn.
  EXPECT_TRUE(population->IsCoroutineRunning("spawnSnakePopulation"));
  // After the last spawn's 0.5 s wait every remaining repetition passes at once.
  s.StepFrames(30);
  // If a skipped repetition still waited its 0.5 s, the routine would be running beyond these 30
  // frames.
  EXPECT_FALSE(population->IsCoroutineRunning("spawnSnakePopulation"));
  EXPECT_TRUE(population->IsCoroutineRunning("checkSpawnSnake"));
  EXPECT_EQ(Time::frameCount() - full, 30);
  // Three seconds give the half-second top-up about six chances to exceed the limit.
  s.StepSeconds(3.0f);
  EXPECT_EQ(population->allSnakes.size(), 4u);  // the top-up respects the limit
}

TEST(PopulationStartup, TheTopUpRefillsEveryHalfSecondBehindTheMenu) {
  Scenario s;
  ASSERT_NE(Population::instance, nullptr);
  Population* population = Population::instance;
  const size_t limit = static_cast<size_t>(s.tuning().maxPopulation);
  ASSERT_TRUE(s.StepUntil([&] { return population->allSnakes.size() == limit; }, 60 * 30));
  s.StepSeconds(1.0f);
  ASSERT_TRUE(GameManager::instance->mainMenuCanvas->activeSelf());
  ASSERT_FALSE(GameManager::instance->isPlayerActive);

  // Snakes keep dying in the busy arena; every 0.5 s with room one small snake joins.
  Snake* victim = population->allSnakes.front();
  victim->DeathRoutine();
  ASSERT_TRUE(s.StepUntil([&] { return population->allSnakes.size() < limit; }, 120));
  for (int refill = 0; refill < 3; ++refill) {
    const float counter = population->snakeCounter;
    // The spawn counter is watched and not the list's size, since another death in the same period
    // could hide a refill. The 31 frames are the 0.5 s period plus one frame.
    ASSERT_TRUE(s.StepUntil([&] { return population->snakeCounter > counter; }, 31));
    const Snake* newcomer = population->allSnakes.back();
    EXPECT_EQ(newcomer->val, snakeType::small);
    EXPECT_GE(newcomer->points, 150);
    EXPECT_LE(newcomer->points, 499);
    // With the list full no further refill is due, and the next wait would run out.
    if (population->allSnakes.size() == limit) break;
  }
  EXPECT_FALSE(GameManager::instance->isPlayerActive);
}

TEST(PopulationStartup, SeeThroughAndMasklessOnlyTheFirstSpawns) {
  Scenario s;
  ASSERT_NE(Population::instance, nullptr);
  const Tuning& t = s.tuning();
  const std::vector<Spawn> spawns = WatchSpawns(s, 60 * 20);
  const float poolSize = static_cast<float>(t.totalSnakes);
  const int seeThrough = static_cast<int>(t.transparentPercent / 100.0f * poolSize);  // 1..3.5 -> spawns 1 to 3
  // Rounded to the nearest, while the see-through count above is cut off: 3.6 would give 4
  // maskless snakes but 3 see-through ones.
  const int maskless = Mathf::RoundToInt(t.noMaskPercent / 100.0f * poolSize);
  ASSERT_GE(spawns.size(), 10u);
  for (size_t i = 0; i < spawns.size(); ++i) {
    SCOPED_TRACE("spawn " + std::to_string(i + 1));
    EXPECT_EQ(spawns[i].snake->isTransparent, static_cast<int>(i) < seeThrough);
    EXPECT_EQ(spawns[i].snake->hasNoMask, static_cast<int>(i) < maskless);
  }
  // The counter stands one ahead of the spawns: after 10 of them it reads 11.
  EXPECT_FLOAT_EQ(Population::instance->snakeCounter, static_cast<float>(spawns.size() + 1));
}

TEST(PopulationStartup, NoSpawnWithin60OfThePlayersSnakeWhileThePlayerIsActive) {
  Scenario s(ScenarioOptions::OneSnakeAFrame());
  ASSERT_NE(GameManager::instance, nullptr);
  s.StepFrame();
  // Pressed after a single frame, long before the pool is complete, so the player is active before
  // the first wave spawns.
  GameManager::instance->OnPlayButton();  // active from the start: every spawn must keep away
  const std::vector<Spawn> spawns = WatchSpawns(s, 60 * 20);
  ASSERT_GE(spawns.size(), 20u);
  const Vector3 playerAt = Snake::player->transform()->position();
  for (const Spawn& spawn : spawns) EXPECT_GE(Vector3::Distance(spawn.at, playerAt), 60.0f);
  // The player joined before the population's list was made; it is still listed.
  const auto& all = Population::instance->allSnakes;
  EXPECT_NE(std::find(all.begin(), all.end(), Snake::player), all.end());
}

TEST(PopulationStartup, ThePlayerIsListedAgainWithinHalfASecondUnderTheStoredName) {
  ScenarioOptions options;
  // Stored before the scene is built, so the name is in place when the play button is pressed.
  options.beforeBuild = [](PreferenceStore& store) { store.SetString("PlayerName", "Zed"); };
  Scenario s(options);
  ASSERT_NE(Population::instance, nullptr);
  Population* population = Population::instance;
  // The player is put back by the routine that follows the waves, so that routine has to be
  // running before the removal.
  ASSERT_TRUE(s.StepUntil([&] { return population->IsCoroutineRunning("checkSpawnSnake"); }, 60 * 30));
  GameManager::instance->OnPlayButton();
  Snake* player = Snake::player;
  EXPECT_EQ(player->snakeName, "Zed");
  population->RemoveSnake(player);
  // Renamed as well as removed, to show that listing the player again also restores the stored
  // name.
  player->snakeName = "changed";
  const auto listed = [&] {
    return std::find(population->allSnakes.begin(), population->allSnakes.end(), player) != population->allSnakes.end();
  };
  // One half-second period is 30 frames; the extra one allows for where in the period the removal
  // fell.
  ASSERT_TRUE(s.StepUntil(listed, 31));
  EXPECT_EQ(player->snakeName, "Zed");
  EXPECT_EQ(std::count(population->allSnakes.begin(), population->allSnakes.end(), player), 1);
}

}  // namespace
}  // namespace wl

namespace wl {
namespace {

TEST(PopulationRemoteSnake, AFullPopulationMakesRoomByTakingOutAComputerSnakeNeverThePlayer) {
  Scenario s;
  ASSERT_NE(Population::instance, nullptr);
  Population* population = Population::instance;
  s.StepFrame();
  GameManager::instance->OnPlayButton();  // listed first, before any computer snake
  const size_t limit = static_cast<size_t>(s.tuning().maxPopulation);
  ASSERT_TRUE(s.StepUntil([&] { return population->allSnakes.size() == limit; }, 60 * 30));
  // The player must be first in the list: a rule that simply removed the first entry would then
  // take the player and fail the test.
  ASSERT_EQ(population->allSnakes.front(), Snake::player);
  Snake* firstComputer = population->allSnakes[1];

  Snake* remote = population->SpawnRemoteSnake("remote", 10.0f, -20.0f, 777);
  ASSERT_NE(remote, nullptr);
  // One snake leaves and one joins within the call, so the size stays at the limit without a frame
  // being stepped.
  EXPECT_EQ(population->allSnakes.size(), limit);
  EXPECT_EQ(population->allSnakes.front(), Snake::player);
  EXPECT_EQ(population->allSnakes.back(), remote);
  // The snake taken out is the first one in the list that is not the player, here at index 1.
  EXPECT_EQ(std::count(population->allSnakes.begin(), population->allSnakes.end(), firstComputer), 0);
  EXPECT_EQ(remote->snakeName, "remote");
  EXPECT_EQ(remote->points, 777);
  EXPECT_FALSE(remote->isPlayer);
  // No frame has passed since the spawn, so the snake has not moved and its place can be compared
  // directly.
  EXPECT_FLOAT_EQ(remote->transform()->position().x, 10.0f);
  EXPECT_FLOAT_EQ(remote->transform()->position().z, -20.0f);
}

}  // namespace
}  // namespace wl
