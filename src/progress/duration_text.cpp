/*
 * Splits a tick count into clock parts by whole-number division and leaves out the hours when
 * there are none.
 */
#include "progress/duration_text.h"

#include <cstdio>

#include "platform/core/clock.h"

namespace wl {

std::string ReadableDuration(int64_t ticks) {
  const long long totalSeconds = ticks > 0 ? static_cast<long long>(ticks / kTicksPerSecond) : 0;
  const long long hours = totalSeconds / 3600;
  // For 3723 s this is 62 % 60 = 2, which with 1 hour and 3 seconds gives "1:02:03".
  const long long minutes = (totalSeconds / 60) % 60;
  const long long seconds = totalSeconds % 60;
  char buffer[32];
  if (hours > 0) {
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", hours, minutes, seconds);
  } else {
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld", minutes, seconds);
  }
  return buffer;
}

}  // namespace wl
