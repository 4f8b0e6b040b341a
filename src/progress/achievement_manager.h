#pragma once
// Unlocks the game's nine achievements on the game-services platform and keeps the lifetime
// kill and continue counters in the preference store.
//
// An achievement is reported at each of its triggers until the platform confirms it; then its
// done key ("PREFS_FIRST_KILL", ...) is stored and it is never reported again. A report that
// fails (signed out, platform error) stores nothing, so a later trigger tries again: the kill
// achievements only at the next of the counts 1, 5, 10 and 100.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "match/match_listener.h"
#include "platform/core/behaviour.h"

namespace wl {

class AchievementManager : public Behaviour {
 public:
  static constinit thread_local AchievementManager* _instance;
  // Off: nothing is reported; the counters still count and the praise texts still show.
  bool ifAchievementReportingEnabled = true;
  // The platform's identifier of each achievement, by its done key; set per build.
  std::map<std::string, std::string, std::less<>> identifiers;

  // The reporters, one per achievement.
  void FirstSnakeKill();
  void Kill5Snakes();
  void Kill10Snakes();
  void Kill100Snakes();
  void SnakeEdit();
  void SocialMediaShare();
  void GetTwoHundredPoints();
  void GetOneLakhPoints();
  void PlaySecondTime();

  // Another snake's head touched the player's snake: a praise text now and then, one more on
  // the kill counter, and the kill achievements at 1, 5, 10 and 100.
  void EnemySnakeKillCounter();
  // A signed-in game over with `points`: 200 to 99999 is one achievement, above that another.
  void CheckPointsAchievements(int32_t points);
  // The look check: once a mask was chosen in this run of the game, a stored look that differs
  // from the first one unlocks the edited-snake achievement.
  void CheckIfColorAndMaskChanged();
  // A rewarded continue was requested.
  void PlaySessionCount();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Kills and game-over scores, as the match reports them.
  MatchListener match_;

  void Report(std::string_view doneKey);
  // Adds one to the counter under `key` (absent counts as 0), stores and saves it.
  static int32_t CountUp(std::string_view key);
};

}  // namespace wl
