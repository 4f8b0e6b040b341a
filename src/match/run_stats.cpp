/*
 * Measures time as the difference of two clock readings and adds it to totals that grow over the
 * run's lives until Reset or Discard zeroes them. EndLife also stops the time spent first, so a
 * snake that dies in the lead keeps it.
 */
#include "match/run_stats.h"

#include "platform/core/clock.h"

namespace wl {

void RunStats::Begin() {
  active = true;
  gameOver = false;
}

void RunStats::AddSurvivalSince(int64_t spawnTicks) { survivalTicks += Clock::Current().NowTicks() - spawnTicks; }

void RunStats::StartTopOne() {
  topOneTracking = true;
  topOneStartTicks = Clock::Current().NowTicks();
}

void RunStats::StopTopOne() {
  // topOneStartTicks keeps its old value after a stop, so a second stop without this check would
  // count the stretch twice.
  if (!topOneTracking) return;
  topOneTracking = false;
  topOneTicks += Clock::Current().NowTicks() - topOneStartTicks;
}

void RunStats::EndLife(int64_t spawnTicks) {
  AddSurvivalSince(spawnTicks);
  StopTopOne();
  active = false;
  gameOver = true;
}

void RunStats::Reset() {
  kills = 0;
  nextLifePoints = kFirstLifePoints;
  survivalTicks = 0;
  topOneTicks = 0;
}

void RunStats::Discard() {
  active = false;
  topOneTracking = false;
  kills = 0;
  survivalTicks = 0;
  topOneTicks = 0;
}

}  // namespace wl
