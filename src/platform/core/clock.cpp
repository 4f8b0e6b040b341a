/*
 * Supplies the current clock from a pointer kept per thread, so Install affects the calling thread
 * alone; a thread without one reads a shared steady clock.
 */
#include "platform/core/clock.h"

#include <chrono>

namespace wl {
namespace {

constinit thread_local const Clock* g_installed = nullptr;

}  // namespace

const Clock& Clock::Current() {
  static const SystemClock system;
  return g_installed ? *g_installed : system;
}

void Clock::Install(const Clock* clock) { g_installed = clock; }

int64_t SystemClock::NowTicks() const {
  using namespace std::chrono;
  return duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace wl
