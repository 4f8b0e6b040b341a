#pragma once
// One human's run: what it has done since its last run was closed (kills, time survived, time
// first) and what its next snake starts with. A run spans the lives of a rewarded continue and
// ends when it is closed (saved) or discarded (a duel left for the menu). Times are 100 ns
// ticks of the injectable clock.
#include <cstdint>

namespace wl {

class RunStats {
 public:
  static constexpr int32_t kFirstLifePoints = 50;

  int32_t kills = 0;
  int64_t survivalTicks = 0;
  int64_t topOneTicks = 0;
  bool topOneTracking = false;  // its snake wears the crown
  int64_t topOneStartTicks = 0;
  bool active = false;                        // a snake of this run is in play
  int32_t nextLifePoints = kFirstLifePoints;  // its points at its last contact with another snake
  bool gameOver = false;                      // its last snake died and no continue brought it back yet

  // A snake of the run came into play.
  void Begin();
  // Adds the time since `spawnTicks` to the survival time.
  void AddSurvivalSince(int64_t spawnTicks);
  void StartTopOne();
  // Ends a stretch first, if one is running.
  void StopTopOne();
  // Its snake died for good: the life's time is counted and no snake of the run is in play.
  void EndLife(int64_t spawnTicks);
  // After a close: a fresh run.
  void Reset();
  // A run that closes without counting: nothing of it carries into the next one.
  void Discard();
};

}  // namespace wl
