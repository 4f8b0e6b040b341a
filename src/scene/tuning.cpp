/*
 * Resizes a tuning for another number of computer snakes while keeping the crowding about the
 * same. One factor, the asked population over the one the base was sized for, drives the arena,
 * the waves and the pace of filling.
 */
#include "scene/tuning.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "food/food_manager.h"

namespace wl {
namespace {

int32_t Scaled(int32_t count, double factor) {
  return static_cast<int32_t>(std::lround(static_cast<double>(count) * factor));
}

}  // namespace

Tuning ScaledForPopulation(Tuning base, int32_t bots) {
  Tuning t = std::move(base);
  bots = std::max<int32_t>(1, bots);
  const int32_t sizedFor = t.maxPopulation > 0 ? t.maxPopulation : kDefaultPopulation;
  const double factor = static_cast<double>(bots) / static_cast<double>(sizedFor);
  // The radius and food counts come from the scaled-arena constants, not from the base, so a base
  // already at this population keeps its own. Four times the snakes double the radius.
  if (bots != sizedFor) {
    t.spawnCircleLenght = kScaledArenaRadius * static_cast<float>(std::sqrt(factor));
    constexpr int32_t resetField = FoodManager::kMatchResetFoodQuantity;
    t.foodQuantity = Scaled(resetField, factor);
    t.maxLiveFood = Scaled(kScaledArenaLiveFoodPerResetPellet * resetField, factor);
  }
  t.populationSuperbig = Scaled(t.populationSuperbig, factor);
  t.populationReallybig = Scaled(t.populationReallybig, factor);
  t.populationBig = Scaled(t.populationBig, factor);
  t.populationMedium = Scaled(t.populationMedium, factor);
  t.populationSmall = Scaled(t.populationSmall, factor);
  // The pool keeps its spare snakes beyond the limit.
  t.totalSnakes = bots + std::max<int32_t>(0, t.totalSnakes - t.maxPopulation);
  // Overwritten only after the spares are counted against the old limit: by default 35 - 31 = 4,
  // so 62 bots get a pool of 66.
  t.maxPopulation = bots;
  const auto faster = static_cast<int32_t>(std::ceil(factor));
  t.spawnsPerInterval = std::max<int32_t>(1, faster);
  t.poolSnakesPerFrame = std::max<int32_t>(1, faster);
  return t;
}

}  // namespace wl
