/*
 * Derives a loading fraction from the snake pool's lists and eases the shown bar towards it.
 * Update uses unscaled time, so the bar moves even while game time is stopped.
 */
#include "menus/loading_progress.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "snake/snake_manager.h"

namespace wl {

float LoadingProgress::Target() const {
  const SnakeManager* pool = SnakeManager::instance;
  if (pool == nullptr || pool->totalSnakes <= 0) return 0.0f;
  const float total = static_cast<float>(pool->totalSnakes);
  const float made = static_cast<float>(pool->notUsedSnakes.size() + pool->usedSnakes.size());
  // At least 1, so the division below holds for a small pool.
  const float needed = static_cast<float>(std::max(1, pool->totalSnakes - SnakeManager::kSnakesBehindMenu));
  const float inPlay = static_cast<float>(pool->usedSnakes.size());
  // With poolShare 0.7, 10 of 20 snakes made and none in play gives 0.35.
  return poolShare * std::min(1.0f, made / total) + (1.0f - poolShare) * std::min(1.0f, inPlay / needed);
}

void LoadingProgress::OnEnable() {
  shown_ = 0.0f;
  Apply();
}

void LoadingProgress::Update() {
  const float dt = Time::unscaledDeltaTime();
  // Creeping stops at 0.98, so only real progress fills the bar; the test below keeps it from
  // moving back.
  const float target = std::max(Target(), std::min(0.98f, shown_ + creepSpeed * dt));
  if (target > shown_) shown_ = std::min(target, shown_ + glideSpeed * dt);
  Apply();
}

void LoadingProgress::Apply() {
  if (fill == nullptr) return;
  fill->anchorMin = {0.0f, 0.0f};
  fill->anchorMax = {shown_, 1.0f};
  fill->sizeDelta = {0.0f, 0.0f};
  fill->anchoredPosition = {0.0f, 0.0f};
}

}  // namespace wl
