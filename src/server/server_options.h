#pragma once
// wrenloop-server's command line (--help prints it):
//   --port P            7400, the port the game's online setting starts with; 0: any free port
//   --bots N            each arena's population, topped up with computer snakes
//   --arenas K          arenas, each on its own thread (1)
//   --max-players M     people an arena takes (256)
//   --max-per-address A connections from one address (an arena's players)
//   --data-dir DIR      the log's folder
//   --cert FILE --key FILE   wss:// with this certificate chain and key
//   --allow-origin O    browsers may join only from pages of origin O (repeatable)
//   --seconds S         stop after S seconds (0: until a stop signal)
//   --status-seconds T  a status line every T seconds (10; 0: none)
//   --redis redis://HOST:PORT   the fleet's registry and leaderboards in Redis (the password
//                       from WRENLOOP_REDIS_PASSWORD or --redis-password-file)
//   --redis-password-file FILE  the Redis password, the file's first line
//   --public-address URL  where clients reach this server (ws://127.0.0.1:PORT)
//   --registry-ttl S    a registry entry's time to live (5), --heartbeat S its refresh (1)
#include <string>
#include <vector>

#include "server/game_server.h"

namespace wl::server {

// Where a server listens when not told: the game's online setting starts at this local port.
inline constexpr uint16_t kDefaultServerPort = 7400;

struct ServerCommandLine {
  ServerCommandLine() { server.port = kDefaultServerPort; }
  GameServerOptions server;
  bool help = false;
  std::string dataDir;
  double seconds = 0;
  double statusSeconds = 10;
  std::string redisPasswordFile;
};

// The environment variable the Redis password is read from when no file is named.
inline constexpr char kRedisPasswordVariable[] = "WRENLOOP_REDIS_PASSWORD";

// False with `error` set on an unknown option or a bad value.
bool ParseServerCommandLine(const std::vector<std::string>& args, ServerCommandLine& out, std::string& error);
// What --help prints.
std::string ServerUsageText();

}  // namespace wl::server
