/*
 * Formats two status lines: one averages traffic between two readings of running totals, the other
 * prints the fleet's figures as they stand.
 */
#include "server/status_line.h"

#include <algorithm>
#include <cstdio>

namespace wl::server {

std::string StatusLine(std::string_view lead, const ServerStatus& before, const ServerStatus& now) {
  // A total lower than before counts as nothing sent, not as a negative or wrapped difference.
  const double bits = static_cast<double>(now.bytesOut - std::min(before.bytesOut, now.bytesOut)) * 8.0;
  const double clientSeconds = now.clientSeconds - before.clientSeconds;
  // 10 clients over 10 s are 100 client seconds; 476250 bytes then make 38.1 kbit/s. With nobody
  // connected it is 0.
  const double perClient = clientSeconds > 0 ? bits / 1000.0 / clientSeconds : 0;
  char line[256];
  // The length goes along because a string_view need not end in a null.
  std::snprintf(line, sizeof line,
                "%.*s: players %zu, arenas %zu, tick median %.2f ms p99 %.2f ms, out %.1f kbit/s a client",
                static_cast<int>(lead.size()), lead.data(), now.players, now.arenas, now.tickMedianMs, now.tickP99Ms,
                perClient);
  return line;
}

std::string FleetStatusLine(const FleetStatus& fleet) {
  char line[256];
  std::snprintf(line, sizeof line,
                "fleet: %s, arenas listed %zu, runs waiting %zu, written %llu, dropped %llu, placed %llu",
                fleet.store.c_str(), fleet.listed, fleet.waiting, static_cast<unsigned long long>(fleet.written),
                static_cast<unsigned long long>(fleet.dropped), static_cast<unsigned long long>(fleet.placed));
  return line;
}

}  // namespace wl::server
