#include "progress/achievement_manager.h"

namespace wl {

AchievementManager* AchievementManager::_instance = nullptr;

void AchievementManager::Awake() { _instance = this; }

void AchievementManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

// The achievements themselves (counters, reports to the platform) are not built yet; the
// match already reports its moments here.
void AchievementManager::EnemySnakeKillCounter() {}

void AchievementManager::CheckPointsAchievements(int32_t /*points*/) {}

void AchievementManager::PlaySessionCount() {}

}  // namespace wl
