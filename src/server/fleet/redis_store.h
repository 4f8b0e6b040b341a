#pragma once
// The fleet in Redis, shared by every server (keys are wl:…):
//   wl:arena:<id>      a hash (server, address, players, capacity, version, beat) with a time
//                      to live, refreshed by each heartbeat: a server killed drops off by itself
//   wl:lb:all          a sorted set, each player's best (ZADD GT)
//   wl:lb:day:<date>   the same for one UTC day, kept a few days
//   wl:run:<server>:<run id>  set once (SET NX) in the same script as the run's score, so a retried
//                      write lands once; and only while the writing server's arena is listed
#include <memory>
#include <string>
#include <vector>

#include "server/fleet/fleet_store.h"
#include "server/fleet/redis_link.h"

namespace wl::server {

class RedisStore : public FleetStore {
 public:
  RedisStore(RedisAddress address, std::string password, double timeoutSeconds = 0.5, double retrySeconds = 0.5);

  bool Register(const std::vector<ArenaRecord>& arenas, double ttlSeconds) override;
  bool Unregister(const std::vector<ArenaRecord>& arenas) override;
  bool ReadRegistry(std::vector<ArenaRecord>& out) override;
  std::vector<WriteResult> WriteRuns(const std::vector<RunScore>& runs, const std::string& registeredArena) override;
  bool ReadBoards(const std::string& name, const std::string& day, protocol::ScoreBoard& allTime,
                  protocol::ScoreBoard& today) override;
  std::string Describe() const override { return link_.answering() ? "redis up" : "redis down"; }

  static std::string ArenaKey(const std::string& id) { return "wl:arena:" + id; }

 private:
  bool Ready();
  bool ReadBoard(const std::string& key, const std::string& name, protocol::ScoreBoard& out);

  RedisLink link_;
};

}  // namespace wl::server
