#pragma once
// What the fleet keeps about its arenas and its finished runs, the same whether it lives in a
// server's memory and data folder or in Redis.
#include <cstdint>
#include <string>

namespace wl::server {

// One arena as the registry lists it (in Redis: the hash wl:arena:<id>).
struct ArenaRecord {
  std::string id;       // "<server id>-<arena index>"
  std::string server;   // the server's id: its public host and port, the same after a restart
  std::string address;  // where clients connect: ws:// or wss://
  uint32_t players = 0;
  uint32_t capacity = 0;
  uint16_t version = 0;  // the protocol version it speaks
  int64_t beatMs = 0;    // wall clock of its last heartbeat, milliseconds since 1970
  friend bool operator==(const ArenaRecord&, const ArenaRecord&) = default;
};

// A person's run that ended, as the server that ran it reports it. The run id is made once, so
// a write retried after a lost answer lands once.
struct RunScore {
  std::string runId;
  std::string name;  // cleaned, as the arena knew the person
  int64_t points = 0;
  std::string day;  // the UTC calendar day it ended on, "YYYY-MM-DD"
};

}  // namespace wl::server
