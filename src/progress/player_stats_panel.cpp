/*
 * On being shown, the panel pulls every record from the statistics manager and writes it out as
 * label text. Each time is loaded once and goes to two labels through two formatters, which part
 * ways past a day: 90061 s is "01:01:01" from FormatTimeSpan but "25:01:01" from ReadableDuration.
 */
#include "progress/player_stats_panel.h"

#include <cstdio>

#include "match/player_stats_manager.h"
#include "platform/core/clock.h"
#include "platform/ui/text.h"
#include "progress/duration_text.h"

namespace wl {

namespace {
// Labels are optional: one that is not set is skipped and the rest are still filled.
void SetLabel(Text* label, const std::string& value) {
  if (label != nullptr) label->text = value;
}
}  // namespace

std::string PlayerStatsPanel::FormatTimeSpan(int64_t ticks) {
  // Components of the span as a clock shows them; a negative span shows its components negated.
  const int64_t totalSeconds = ticks / kTicksPerSecond;
  // Division and remainder round towards zero, so for a negative span each part is negative or
  // zero.
  const int64_t hours = (totalSeconds / 3600) % 24;
  const int64_t minutes = (totalSeconds / 60) % 60;
  const int64_t seconds = totalSeconds % 60;
  char buffer[48];
  // The sign is printed apart from the digits so that the two-digit padding holds: -3661 s reads
  // "-01:-01:-01".
  std::snprintf(buffer, sizeof buffer, "%s%02lld:%s%02lld:%s%02lld", hours < 0 ? "-" : "",
                static_cast<long long>(hours < 0 ? -hours : hours), minutes < 0 ? "-" : "",
                static_cast<long long>(minutes < 0 ? -minutes : minutes), seconds < 0 ? "-" : "",
                static_cast<long long>(seconds < 0 ? -seconds : seconds));
  return buffer;
}

void PlayerStatsPanel::OnEnable() {
  // Without a manager the labels keep whatever text they had.
  if (_playerStatsManager == nullptr) return;
  const PlayerStatsManager& stats = *_playerStatsManager;
  const int64_t bestSurvival = stats.LoadBestSurvivalTime();
  const int64_t lastSurvival = stats.LoadLastSurvivalTime();
  const int64_t bestTop = stats.LoadBestTopOneTime();
  const int64_t lastTop = stats.LoadLastTopOneTime();
  SetLabel(_bestScore, std::to_string(stats.LoadBestScore()));
  SetLabel(_bestKills, std::to_string(stats.LoadBestKills()));
  SetLabel(_bestTime, FormatTimeSpan(bestSurvival));
  SetLabel(_bestTopOne, FormatTimeSpan(bestTop));
  SetLabel(_lastScore, std::to_string(stats.LoadLastScore()));
  SetLabel(_lastKills, std::to_string(stats.LoadLastKills()));
  SetLabel(_lastTime, FormatTimeSpan(lastSurvival));
  SetLabel(_lastTopOne, FormatTimeSpan(lastTop));
  SetLabel(shownBestTime, ReadableDuration(bestSurvival));
  SetLabel(shownBestTopOne, ReadableDuration(bestTop));
  SetLabel(shownLastTime, ReadableDuration(lastSurvival));
  SetLabel(shownLastTopOne, ReadableDuration(lastTop));
}

}  // namespace wl
