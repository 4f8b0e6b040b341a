#pragma once
// wrenloop-server's command line:
//   --port P            0: any free port (the port taken is printed)
//   --bots N            each arena's population, topped up with computer snakes
//   --arenas K          arenas, each on its own thread (1)
//   --max-players M     people an arena takes (256)
//   --max-per-address A connections from one address (an arena's players)
//   --data-dir DIR      the log's folder
//   --cert FILE --key FILE   wss:// with this certificate chain and key
//   --seconds S         stop after S seconds (0: until a stop signal)
//   --status-seconds T  a status line every T seconds (10; 0: none)
#include <string>
#include <vector>

#include "server/game_server.h"

namespace wl::server {

struct ServerCommandLine {
  GameServerOptions server;
  std::string dataDir;
  double seconds = 0;
  double statusSeconds = 10;
};

// False with `error` set on an unknown option or a bad value.
bool ParseServerCommandLine(const std::vector<std::string>& args, ServerCommandLine& out, std::string& error);

}  // namespace wl::server
