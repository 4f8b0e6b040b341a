#pragma once
// The server's status line, printed every few seconds and once more at exit:
//   status: players 12, arenas 1, tick median 0.84 ms p99 1.92 ms, out 38.1 kbit/s a client
#include <string>
#include <string_view>

#include "server/game_server.h"

namespace wl::server {

// The rate is over what was sent between `before` and `now`, for the time clients were connected.
std::string StatusLine(std::string_view lead, const ServerStatus& before, const ServerStatus& now);
// The fleet's line beside it:
//   fleet: redis up, arenas listed 6, runs waiting 0, written 41, dropped 0, placed 120
std::string FleetStatusLine(const FleetStatus& fleet);

}  // namespace wl::server
