#pragma once
// A server's part of the fleet: its arenas in the registry, the lobby that tells a client where
// to play, and the finished runs' scores on the leaderboards. Everything that reaches the store
// (FleetStore: the data folder, or Redis) runs on the fleet's own worker thread; the arenas'
// threads only hand a finished run over (a bounded queue, a lock held for a push), and the
// lobby answers from the registry the worker last read, so neither ever waits on the store.
// With the store away, runs wait in the queue and are written, once each, when it is back.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "online/protocol/lobby_messages.h"
#include "server/fleet/fleet_records.h"
#include "server/fleet/fleet_store.h"
#include "server/fleet/placement.h"

namespace wl::server {

struct FleetOptions {
  std::string redisUrl;       // empty: the embedded fleet, in the data folder
  std::string redisPassword;  // from the environment or a file, never the command line
  std::string dataDir;        // the embedded leaderboard's folder (empty: memory only)
  std::string publicAddress;  // where clients reach this server; empty: loopback and the port
  double heartbeatSeconds = 1.0;
  double ttlSeconds = 5.0;  // of a registry entry; a killed server is gone from it within this
  size_t queueLimit = 10000;
};

struct FleetStatus {
  std::string store;     // "embedded", "redis up", "redis down"
  size_t listed = 0;     // arenas in the registry last read
  size_t waiting = 0;    // runs waiting to be written
  uint64_t written = 0;  // runs written (or found written) since the start
  uint64_t dropped = 0;  // runs the full queue had no room for
  uint64_t placed = 0;   // clients the lobby placed
};

// A leaderboard question the worker answers; poll ready() from the asking thread.
class BoardsQuery {
 public:
  explicit BoardsQuery(std::string name) : name_(std::move(name)) {}
  bool ready() const { return ready_.load(); }
  // Once ready: whether the store answered, and the boards.
  bool answered() const { return answered_; }
  const protocol::ScoreBoard& allTime() const { return allTime_; }
  const protocol::ScoreBoard& today() const { return today_; }

 private:
  friend class Fleet;
  std::string name_;
  std::atomic<bool> ready_{false};
  bool answered_ = false;
  protocol::ScoreBoard allTime_, today_;
};

class Fleet {
 public:
  Fleet(FleetOptions options, std::unique_ptr<FleetStore> store);
  // Stops.
  ~Fleet();
  Fleet(const Fleet&) = delete;
  Fleet& operator=(const Fleet&) = delete;

  // `serverId` names this server in the registry (the same after a restart).
  void Start(const std::string& serverId, const std::string& publicAddress);
  // Writes what it can of the queue, takes the arenas off the registry, joins the worker.
  void Stop();

  // Any thread, never waits on the store.
  void RecordRun(const std::string& name, int64_t points);
  // This server's arenas as they are now (ids and address are filled in here). Any thread.
  void UpdateArenas(std::vector<ArenaRecord> arenas);
  // Where a client of `version` plays, from the registry last read. Any thread.
  protocol::LobbyAnswer Place(uint16_t version);
  // nullptr when too many questions wait already (a flood of them never piles up on the store).
  std::shared_ptr<BoardsQuery> AskBoards(const std::string& name);
  FleetStatus Status() const;
  const std::string& serverId() const { return serverId_; }
  const std::string& publicAddress() const { return address_; }

  // Today's UTC date as the boards name days.
  static std::string Today();
  static int64_t WallMs();

 private:
  void Run();
  void Beat();
  void WriteRuns();
  void AnswerQueries();
  // The registry last read, with this server's own arenas as they are now. Under the lock.
  std::vector<ArenaRecord> KnownArenas() const;

  FleetOptions options_;
  std::unique_ptr<FleetStore> store_;
  std::string serverId_, address_;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;  // guards everything below
  std::condition_variable wake_;
  std::vector<ArenaRecord> own_;
  std::vector<ArenaRecord> registry_;  // as last read
  int64_t registryReadMs_ = 0;
  std::deque<RunScore> runs_;
  std::vector<std::shared_ptr<BoardsQuery>> queries_;
  Placer placer_;
  std::mt19937_64 runIds_;
  FleetStatus status_;
};

// Builds the fleet --redis asks for (or the embedded one); nullptr with `error` set when the
// address is malformed.
std::unique_ptr<Fleet> MakeFleet(const FleetOptions& options, std::string& error);

}  // namespace wl::server
