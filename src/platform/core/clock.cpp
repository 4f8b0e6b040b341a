#include "platform/core/clock.h"

#include <chrono>
#include <ctime>

namespace wl {
namespace {

const Clock* g_installed = nullptr;

// Ticks from 0001-01-01 to the Unix epoch.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;

}  // namespace

const Clock& Clock::Current() {
  static const SystemClock system;
  return g_installed ? *g_installed : system;
}

void Clock::Install(const Clock* clock) { g_installed = clock; }

int64_t SystemClock::NowTicks() const {
  using namespace std::chrono;
  auto now = system_clock::now();
  int64_t unixTicks = duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(now.time_since_epoch()).count();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  return kUnixEpochTicks + unixTicks + static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

}  // namespace wl
