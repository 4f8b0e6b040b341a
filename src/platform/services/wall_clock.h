#pragma once
// The calendar's date and time, in 100 ns ticks since 0001-01-01: for what is shown as a date
// (the day of a score, of an unlocked achievement) and for what falls due across restarts (a
// scheduled notification). Run durations use Clock instead, which is monotonic and, in a
// headless run, game time; this one follows the calendar, so it moves when the date is set.
// Tests install a ManualClock.
#include <cstdint>

#include "platform/core/clock.h"

namespace wl {

class WallClock {
 public:
  // The local date and time, as the player reads a date.
  static int64_t LocalTicks();
  // The same moment in universal time: due dates kept in it do not move when the time zone or
  // daylight saving changes.
  static int64_t UtcTicks();
  // Installs `clock` (not owned) to answer both; nullptr goes back to the system's calendar.
  static void Install(const Clock* clock);
};

}  // namespace wl
