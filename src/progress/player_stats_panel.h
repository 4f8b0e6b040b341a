#pragma once
// The statistics panel: last and best score, kills, survival time and time spent first,
// read afresh from the store each time the panel is shown. The eight labels hold the values
// as the records keep them (times as "hh:mm:ss" on a clock's face); the player reads the times
// in the `shown` labels, as durations ("0:11", "1:02:03": ReadableDuration).
#include <cstdint>
#include <string>

#include "platform/core/behaviour.h"

namespace wl {

class PlayerStatsManager;
class Text;

class PlayerStatsPanel : public Behaviour {
 public:
  PlayerStatsManager* _playerStatsManager = nullptr;
  Text* _bestScore = nullptr;
  Text* _bestKills = nullptr;
  Text* _bestTopOne = nullptr;
  Text* _bestTime = nullptr;
  Text* _lastScore = nullptr;
  Text* _lastKills = nullptr;
  Text* _lastTopOne = nullptr;
  Text* _lastTime = nullptr;
  Text* shownBestTopOne = nullptr;
  Text* shownBestTime = nullptr;
  Text* shownLastTopOne = nullptr;
  Text* shownLastTime = nullptr;

  // "hh:mm:ss" of a tick count: whole days are dropped, and so are fractions of a second.
  static std::string FormatTimeSpan(int64_t ticks);

  void OnEnable() override;
};

}  // namespace wl
