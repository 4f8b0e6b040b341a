#pragma once
// Unlocks the game's achievements on the game-services platform and keeps the lifetime kill
// and continue counters. For now it takes the match's reports and does nothing with them.
#include <cstdint>

#include "platform/core/behaviour.h"

namespace wl {

class AchievementManager : public Behaviour {
 public:
  static AchievementManager* _instance;
  bool ifAchievementReportingEnabled = true;

  // Another snake's head touched the player's snake.
  void EnemySnakeKillCounter();
  // A signed-in game over with `points`.
  void CheckPointsAchievements(int32_t points);
  // A rewarded continue was requested.
  void PlaySessionCount();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace wl
