#pragma once
// The lobby's choice: where a client of a protocol version plays. The fullest arena with room
// of that version, so arenas fill before empty ones open; never an arena whose heartbeat has
// gone quiet (its server is likely gone and its entry not yet expired). The registry is read
// about once a second, so the lobby also remembers whom it sent where lately and counts them
// in until an arena's record is fresh enough to show them (its heartbeat came well after).
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "online/protocol/lobby_messages.h"
#include "server/fleet/fleet_records.h"

namespace wl::server {

class Placer {
 public:
  // `staleMs`: a heartbeat older than this is a server gone; `arrivalMs`: how long a client
  // placed takes to arrive, after which a heartbeat counts it.
  Placer(int64_t staleMs, int64_t arrivalMs) : staleMs_(staleMs), arrivalMs_(arrivalMs) {}

  // Fills `chosen` when Placed. `nowMs` on the wall clock the heartbeats use; `readMs` when the
  // registry was read (a heartbeat is stale against that: with the store away, the last read
  // still places).
  protocol::PlaceOutcome Place(const std::vector<ArenaRecord>& arenas, uint16_t version, int64_t nowMs, int64_t readMs,
                               ArenaRecord& chosen);

 private:
  // Those sent to `arena` that a heartbeat at `beatMs` would not show yet.
  uint32_t Sent(const std::string& arena, int64_t beatMs) const;

  int64_t staleMs_;
  int64_t arrivalMs_;
  std::deque<std::pair<int64_t, std::string>> sent_;  // (when, arena id), oldest first
};

// Other servers' addresses in the registry, for a client to ask when its server is lost; at
// most `most`, never `own`.
std::vector<std::string> OtherLobbies(const std::vector<ArenaRecord>& arenas, const std::string& own, size_t most);

}  // namespace wl::server
