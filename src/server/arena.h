#pragma once
// One arena: a match on a thread of its own, stepped at a fixed 60 a second on a steady clock,
// and the people playing in it. Each step it reads what their connections sent (polled, never
// waited for), steps the match, and every few steps sends each person a snapshot of their area
// of interest, delta-coded against the newest one they acknowledged; deaths and the scoreboard
// go out as events. The admission (server/admission.h) hands it people whose hello was read.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "online/protocol/messages.h"
#include "platform/net/server_connection.h"
#include "server/area_of_interest.h"
#include "server/tick_stats.h"

namespace wl::server {

struct ArenaOptions {
  uint8_t index = 0;  // its place among the server's arenas; the first byte of its tokens
  uint64_t seed = 1;
  int32_t population = 30;  // people and computer snakes together
  int32_t maxPlayers = 50;
  uint16_t snapshotsPerSecond = 20;  // divides the 60 steps a second
  uint32_t graceSteps = 120;         // how long a dropped person's snake waits for them
  InterestLimits interest;
  // A person's run ended (they died or left) with these points; called on the arena's thread,
  // so it must only hand the run over, never wait.
  std::function<void(const std::string& name, int64_t points)> onRunEnded;
};

// A person whose hello was read, for an arena to take in.
struct Arrival {
  std::shared_ptr<net::ServerConnection> connection;
  protocol::Hello hello;
  std::string name;  // cleaned
};

struct ArenaStatus {
  size_t players = 0;
  double tickMedianMs = 0;
  double tickP99Ms = 0;
  uint64_t bytesOut = 0;     // to people, since the arena started
  double clientSeconds = 0;  // connected people times the seconds they were, since then
  uint32_t tick = 0;
  bool ready = false;
};

class Arena {
 public:
  explicit Arena(ArenaOptions options);
  // Stops.
  ~Arena();
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  void Start();
  // Closes every connection (server shutdown) and joins the thread.
  void Stop();

  // Takes a person in on its next step; false when it is full (a reconnect always fits: its
  // place is kept). Any thread.
  bool Offer(Arrival arrival);
  // People playing or awaited back, and those offered but not yet taken in. Any thread.
  size_t Occupancy() const { return occupancy_.load(); }
  size_t capacity() const { return static_cast<size_t>(options_.maxPlayers); }
  uint8_t index() const { return options_.index; }
  ArenaStatus Status() const;

 private:
  struct Match;  // what lives on the arena's thread
  void Run();

  ArenaOptions options_;
  std::atomic<bool> stop_{false};
  std::atomic<size_t> occupancy_{0};
  mutable std::mutex mutex_;  // guards arrivals_ and status_
  std::vector<Arrival> arrivals_;
  ArenaStatus status_;
  std::thread thread_;
};

}  // namespace wl::server
