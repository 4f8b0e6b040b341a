/*
 * Answers the local and the universal time in ticks, from the clock installed on this thread or
 * else from the system's calendar. An installed clock answers both alike, with no zone offset
 * added.
 */
#include "platform/services/wall_clock.h"

#include <chrono>
#include <ctime>

namespace wl {
namespace {

constinit thread_local const Clock* gInstalled = nullptr;

// Ticks from 0001-01-01 to the Unix epoch.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;

int64_t SystemUtcTicks(std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  return kUnixEpochTicks +
         duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(now.time_since_epoch()).count();
}

}  // namespace

int64_t WallClock::LocalTicks() {
  if (gInstalled != nullptr) return gInstalled->NowTicks();
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff is in seconds east of UTC, with daylight saving included: 3600 puts local time one
  // hour of ticks ahead.
  return SystemUtcTicks(now) + static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

int64_t WallClock::UtcTicks() {
  if (gInstalled != nullptr) return gInstalled->NowTicks();
  return SystemUtcTicks(std::chrono::system_clock::now());
}

void WallClock::Install(const Clock* clock) { gInstalled = clock; }

}  // namespace wl
