/*
 * Chooses the arena a client is sent to and lists the other servers' addresses. Place filters the
 * registry's records by version and heartbeat, adds the clients that Sent finds still on their
 * way, and takes the fullest arena with room. Each placement goes into sent_, so the next choice
 * counts it before the registry does.
 */
#include "server/fleet/placement.h"

#include <algorithm>

namespace wl::server {

// With arrivalMs_ at 2000, a client sent at 10000 is added to a record beating at 11999, but no
// longer to one beating at 12000.
uint32_t Placer::Sent(const std::string& arena, int64_t beatMs) const {
  return static_cast<uint32_t>(std::count_if(sent_.begin(), sent_.end(), [&](const auto& s) {
    return s.second == arena && s.first + arrivalMs_ > beatMs;
  }));
}

protocol::PlaceOutcome Placer::Place(const std::vector<ArenaRecord>& arenas, uint16_t version, int64_t nowMs,
                                     int64_t readMs, ArenaRecord& chosen) {
  // Beyond a stale heartbeat's age no record that counts is older than a placement.
  while (!sent_.empty() && sent_.front().first + arrivalMs_ + staleMs_ < nowMs) sent_.pop_front();
  bool anyOfVersion = false;
  const ArenaRecord* best = nullptr;
  uint32_t bestPlayers = 0;
  for (const ArenaRecord& arena : arenas) {
    if (arena.version != version || arena.beatMs + staleMs_ < readMs) continue;
    anyOfVersion = true;
    const uint32_t players = arena.players + Sent(arena.id, arena.beatMs);
    // An arena listing 8 of 10 with 2 on the way is passed over, but anyOfVersion stays set, so
    // the answer is Full, not NoVersion.
    if (players >= arena.capacity) continue;
    // The fullest; among equals the first by id, so every lobby fills the same one first.
    if (best == nullptr || players > bestPlayers || (players == bestPlayers && arena.id < best->id)) {
      best = &arena;
      bestPlayers = players;
    }
  }
  if (best == nullptr) return anyOfVersion ? protocol::PlaceOutcome::Full : protocol::PlaceOutcome::NoVersion;
  chosen = *best;
  sent_.emplace_back(nowMs, best->id);
  return protocol::PlaceOutcome::Placed;
}

std::vector<std::string> OtherLobbies(const std::vector<ArenaRecord>& arenas, const std::string& own, size_t most) {
  std::vector<std::string> addresses;
  for (const ArenaRecord& arena : arenas) {
    if (arena.address == own || std::find(addresses.begin(), addresses.end(), arena.address) != addresses.end()) {
      continue;
    }
    addresses.push_back(arena.address);
  }
  // Sorted before the cut, so the addresses kept do not depend on the registry's order.
  std::sort(addresses.begin(), addresses.end());
  if (addresses.size() > most) addresses.resize(most);
  return addresses;
}

}  // namespace wl::server
