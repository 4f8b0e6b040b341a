#include "server/status_line.h"

#include <algorithm>
#include <cstdio>

namespace wl::server {

std::string StatusLine(std::string_view lead, const ServerStatus& before, const ServerStatus& now) {
  const double bits = static_cast<double>(now.bytesOut - std::min(before.bytesOut, now.bytesOut)) * 8.0;
  const double clientSeconds = now.clientSeconds - before.clientSeconds;
  const double perClient = clientSeconds > 0 ? bits / 1000.0 / clientSeconds : 0;
  char line[256];
  std::snprintf(line, sizeof line,
                "%.*s: players %zu, arenas %zu, tick median %.2f ms p99 %.2f ms, out %.1f kbit/s a client",
                static_cast<int>(lead.size()), lead.data(), now.players, now.arenas, now.tickMedianMs, now.tickP99Ms,
                perClient);
  return line;
}

}  // namespace wl::server
