#pragma once
// The whole server: the WebSocket listener, the door where hellos are read, and the arenas,
// each on its own thread. Its owner calls Poll from one thread (accepting and admitting take
// no more than that thread), and reads the status for its status line.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/websocket_server.h"
#include "server/admission.h"
#include "server/arena.h"
#include "server/fleet/fleet.h"

namespace wl::server {

struct GameServerOptions {
  uint16_t port = 0;
  std::string address = "0.0.0.0";
  std::string certificateFile;
  std::string privateKeyFile;
  int arenas = 1;
  int32_t population = 30;  // each arena's, people included
  int32_t maxPlayers = 256;
  // Connections from one IPv4 address (or IPv6 /64); 0: an arena's players, so that one host
  // can fill at most one arena.
  int32_t maxPerAddress = 0;
  uint64_t seed = 1;
  double helloTimeoutSeconds = 3.0;
  uint32_t graceSteps = 120;  // 2 s at 60 steps a second
  // Pages (origins as browsers send them, "https://play.example.org") whose browsers may join;
  // empty: any. The game's own clients send no origin and always may.
  std::vector<std::string> allowedOrigins;
  FleetOptions fleet;  // the registry, lobby and leaderboard: embedded, or in Redis
};

struct ServerStatus {
  size_t players = 0;
  size_t arenas = 0;
  double tickMedianMs = 0;  // the slowest arena's
  double tickP99Ms = 0;
  uint64_t bytesOut = 0;
  double clientSeconds = 0;
};

class GameServer {
 public:
  explicit GameServer(GameServerOptions options);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Listens and starts the arenas; false with `error` set when it cannot listen.
  bool Start(std::string& error);
  // Accepts new connections and reads their hellos; `now` in seconds on a steady clock.
  void Poll(double now);
  // Tells every player the server is stopping, then stops the arenas and the listener.
  void Stop();

  uint16_t Port() const { return listener_.Port(); }
  ServerStatus Status() const;
  // Every arena has stepped at least once (its match is built).
  bool Ready() const;
  FleetStatus FleetState() const;

 private:
  void ListArenas();

  GameServerOptions options_;
  net::WebSocketServer listener_;
  std::vector<std::unique_ptr<Arena>> arenas_;
  std::unique_ptr<Fleet> fleet_;
  std::string fleetError_;
  std::unique_ptr<Admission> admission_;
  double nextListing_ = 0;
};

// Where clients reach a server listening on `port` when no public address was given, and the
// id that names it in the registry (host and port: the same after a restart).
std::string DefaultPublicAddress(const GameServerOptions& options, uint16_t port);
std::string ServerIdOf(const std::string& publicAddress);

}  // namespace wl::server
