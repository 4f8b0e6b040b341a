#include "scene/tuning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "food/food_manager.h"
#include "population/population.h"
#include "snake/snake_manager.h"
#include "support/scenario.h"

namespace wl {
namespace {

TEST(ScaledForPopulationTest, TheDefaultPopulationIsTheDefaultGame) {
  const Tuning base;
  const Tuning same = ScaledForPopulation(base, kDefaultPopulation);
  EXPECT_EQ(same.spawnCircleLenght, base.spawnCircleLenght);
  EXPECT_EQ(same.foodQuantity, base.foodQuantity);
  EXPECT_EQ(same.maxLiveFood, base.maxLiveFood);
  EXPECT_EQ(same.maxPopulation, base.maxPopulation);
  EXPECT_EQ(same.totalSnakes, base.totalSnakes);
  EXPECT_EQ(same.populationSmall, base.populationSmall);
  EXPECT_EQ(same.populationSuperbig, base.populationSuperbig);
  EXPECT_EQ(same.spawnsPerInterval, 1);
  EXPECT_EQ(same.poolSnakesPerFrame, 1);
}

// The arena's area, the food and the waves grow with the population, so each snake has as
// much room and food as in the default game, and the arena fills in the same time.
TEST(ScaledForPopulationTest, ArenaFoodPoolAndWavesKeepTheCrowdingOfTheDefaultGame) {
  struct Case {
    int32_t bots;
    float radius;
    int32_t food, liveFood, ticks;
  };
  const Case cases[] = {{300, 466.63f, 5806, 23226, 10},
                        {1000, 851.94f, 19355, 77419, 33},
                        {3000, 1475.61f, 58065, 232258, 97},
                        {1, 26.94f, 19, 77, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bots);
    const Tuning t = ScaledForPopulation(Tuning{}, c.bots);
    EXPECT_NEAR(t.spawnCircleLenght, 150.0f * std::sqrt(static_cast<float>(c.bots) / 31.0f), 0.01f);
    EXPECT_NEAR(t.spawnCircleLenght, c.radius, 0.01f);
    EXPECT_EQ(t.foodQuantity, c.food);
    EXPECT_EQ(t.maxLiveFood, c.liveFood);
    EXPECT_EQ(t.maxPopulation, c.bots);
    EXPECT_GE(t.totalSnakes, t.maxPopulation) << "the pool holds every snake of the population";
    EXPECT_EQ(t.spawnsPerInterval, c.ticks);
    EXPECT_EQ(t.poolSnakesPerFrame, c.ticks);
    const int32_t waves =
        t.populationSuperbig + t.populationReallybig + t.populationBig + t.populationMedium + t.populationSmall;
    EXPECT_NEAR(static_cast<double>(waves) / c.bots, 30.0 / 31.0, 0.05 + 5.0 / c.bots);
  }
}

// A scaled arena in play: the pool loads, the population fills the arena as fast as the
// default game fills its own, never past its limit, and the food field covers the scaled disc.
double ShareOfTheLimitAfter(const Tuning& tuning, float seconds) {
  ScenarioOptions options;
  options.tuning = tuning;
  Scenario s(options);
  size_t most = 0;
  for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
    s.StepFrame();
    if (Population::instance != nullptr) most = std::max(most, Population::instance->allSnakes.size());
  }
  EXPECT_LE(most, static_cast<size_t>(tuning.maxPopulation));
  EXPECT_EQ(SnakeManager::instance->totalSnakes, tuning.totalSnakes);
  EXPECT_FLOAT_EQ(FoodManager::instance->spawnRange, tuning.spawnCircleLenght);
  EXPECT_EQ(FoodManager::instance->foodQuantity, tuning.foodQuantity);
  return static_cast<double>(Population::instance->allSnakes.size()) / tuning.maxPopulation;
}

TEST(ScaledForPopulationTest, AScaledArenaFillsAsFastAsTheDefaultOne) {
  const double alone = ShareOfTheLimitAfter(Tuning{}, 20.0f);
  const double scaled = ShareOfTheLimitAfter(ScaledForPopulation(Tuning{}, 124), 20.0f);
  EXPECT_GT(alone, 0.8);
  EXPECT_GT(scaled, alone - 0.1) << "default " << alone << ", scaled " << scaled;
}

}  // namespace
}  // namespace wl
