#pragma once
// The stored statistics of the player's runs: score, kills, survival time and time spent
// first, each as the last run's value and the best so far. Times are 64-bit counts of 100 ns
// ticks kept as decimal strings, since the store's integers are 32-bit.
//
// A run still open when the program quits (its game-over card not yet left, a continue
// pending, a match in progress) is closed then, as leaving it would: its game over has gone
// to the leaderboard already, and the statistics must not miss it. A duel closes no run so.
#include <cstdint>
#include <string_view>

#include "platform/core/behaviour.h"

namespace wl {

class PlayerStatsManager : public Behaviour {
 public:
  static constexpr const char* KEY_BEST_SCORE = "KEY_BEST_SCORE";
  static constexpr const char* KEY_BEST_KILLS = "KEY_BEST_KILS";  // the stored key has always been spelt so
  static constexpr const char* KEY_BEST_TOP = "KEY_BEST_TOP";
  static constexpr const char* KEY_BEST_SURVIVAL_TIME = "KEY_BEST_SURVIVAL_TIME";
  static constexpr const char* KEY_LAST_SCORE = "KEY_LAST_SCORE";
  static constexpr const char* KEY_LAST_KILLS = "KEY_LAST_KILLS";
  static constexpr const char* KEY_LAST_TOP = "KEY_LAST_TOP";
  static constexpr const char* KEY_LAST_SURVIVAL_TIME = "KEY_LAST_SURVIVAL_TIME";

  // Each stores the last value, and the best one only when strictly greater. None saves the store.
  void SaveScore(int32_t score);
  void SaveKills(int32_t kills);
  void SaveSurvivalTime(int64_t time);
  void SaveTopOneTime(int64_t time);

  int32_t LoadBestScore() const;
  int32_t LoadBestKills() const;
  int32_t LoadLastScore() const;
  int32_t LoadLastKills() const;
  int64_t LoadBestSurvivalTime() const;
  int64_t LoadBestTopOneTime() const;
  int64_t LoadLastSurvivalTime() const;
  int64_t LoadLastTopOneTime() const;

  void OnApplicationQuit() override;

  // A stored tick count; text that is not a decimal 64-bit integer is logged and read as 0.
  static int64_t LoadTicks(std::string_view key);
};

}  // namespace wl
