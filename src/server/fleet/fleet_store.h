#pragma once
// Where the fleet's registry and leaderboards live: a server's own memory and data folder
// (LocalStore), or Redis shared by every server (RedisStore). Called only from the fleet's
// worker thread, never an arena's; each call gives up rather than wait long when the store
// cannot be reached, and says so.
#include <string>
#include <vector>

#include "online/protocol/lobby_messages.h"
#include "server/fleet/fleet_records.h"

namespace wl::server {

class FleetStore {
 public:
  enum class WriteResult {
    Written,
    AlreadyWritten,  // this run id landed before (a retry whose first answer was lost)
    NotRegistered,   // the server's arenas are not listed: no score is taken from it yet
    Unreachable,
  };

  virtual ~FleetStore() = default;
  // Lists (or refreshes) this server's arenas for the time to live.
  virtual bool Register(const std::vector<ArenaRecord>& arenas, double ttlSeconds) = 0;
  // Takes them off the list (a clean stop).
  virtual bool Unregister(const std::vector<ArenaRecord>& arenas) = 0;
  // Every arena listed by any server.
  virtual bool ReadRegistry(std::vector<ArenaRecord>& out) = 0;
  // Each run's score on the all-time and the day's board, once, in one exchange with the store
  // (one result a run); `registeredArena` is one of this server's own arena ids, which must be
  // listed for a score to be taken.
  virtual std::vector<WriteResult> WriteRuns(const std::vector<RunScore>& runs, const std::string& registeredArena) = 0;
  WriteResult WriteRun(const RunScore& run, const std::string& registeredArena) {
    return WriteRuns({run}, registeredArena).front();
  }
  // The top rows of both boards and where `name` stands on each.
  virtual bool ReadBoards(const std::string& name, const std::string& day, protocol::ScoreBoard& allTime,
                          protocol::ScoreBoard& today) = 0;
  // What the status line says of the store ("embedded", "redis up", "redis down").
  virtual std::string Describe() const = 0;
};

}  // namespace wl::server
