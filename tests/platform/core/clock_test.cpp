#include "platform/core/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace wl {
namespace {

// Puts the time zone back as it was when it goes.
class TimeZoneScope {
 public:
  TimeZoneScope() {
    if (const char* tz = std::getenv("TZ")) before_ = tz, had_ = true;
  }
  ~TimeZoneScope() {
    if (had_) {
      ::setenv("TZ", before_.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  static void Use(const char* zone) {
    ::setenv("TZ", zone, 1);
    ::tzset();
  }

 private:
  std::string before_;
  bool had_ = false;
};

TEST(SystemClockTest, ATimeZoneOrDaylightSavingChangeDoesNotMoveIt) {
  TimeZoneScope scope;
  const SystemClock clock;
  // Winter time, then an hour later by the wall clock (summer time), then five hours east.
  for (const char* zone : {"CET-1", "CEST-2", "XXX-7"}) {
    TimeZoneScope::Use("UTC0");
    const int64_t before = clock.NowTicks();
    TimeZoneScope::Use(zone);
    const int64_t after = clock.NowTicks();
    SCOPED_TRACE(zone);
    // Only the real moment between the two reads passes: far less than the minute allowed here,
    // and never the zone's hours.
    EXPECT_GE(after, before);
    EXPECT_LT(after - before, 60 * kTicksPerSecond);
  }
}

}  // namespace
}  // namespace wl
