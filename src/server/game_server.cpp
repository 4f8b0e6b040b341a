#include "server/game_server.h"

#include <algorithm>
#include <utility>

#include "online/protocol/protocol_limits.h"

namespace wl::server {
namespace {

net::ServerSettings ListenerSettings(const GameServerOptions& options) {
  net::ServerSettings settings;
  settings.address = options.address;
  settings.port = options.port;
  settings.certificateFile = options.certificateFile;
  settings.privateKeyFile = options.privateKeyFile;
  settings.allowedOrigins = options.allowedOrigins;
  settings.maxMessageBytes = protocol::kMaxClientMessageBytes;
  settings.maxConnections = static_cast<size_t>(options.maxPlayers * options.arenas) + 64;
  settings.maxConnectionsPerAddress =
      static_cast<size_t>(options.maxPerAddress > 0 ? options.maxPerAddress : options.maxPlayers);
  return settings;
}

}  // namespace

GameServer::GameServer(GameServerOptions options)
    : options_(std::move(options)), listener_(ListenerSettings(options_)) {
  std::vector<Arena*> doors;
  for (int i = 0; i < options_.arenas; ++i) {
    ArenaOptions arena;
    arena.index = static_cast<uint8_t>(i);
    arena.seed = options_.seed + static_cast<uint64_t>(i);
    arena.population = options_.population;
    arena.maxPlayers = options_.maxPlayers;
    arena.graceSteps = options_.graceSteps;
    arenas_.push_back(std::make_unique<Arena>(arena));
    doors.push_back(arenas_.back().get());
  }
  admission_ = std::make_unique<Admission>(std::move(doors), options_.helloTimeoutSeconds);
}

GameServer::~GameServer() { Stop(); }

bool GameServer::Start(std::string& error) {
  if (!listener_.Start(error)) return false;
  for (auto& arena : arenas_) arena->Start();
  return true;
}

void GameServer::Poll(double now) {
  while (std::shared_ptr<net::ServerConnection> connection = listener_.Accept()) {
    admission_->Take(std::move(connection), now);
  }
  admission_->Poll(now);
}

void GameServer::Stop() {
  for (auto& arena : arenas_) arena->Stop();
  listener_.Stop();
}

ServerStatus GameServer::Status() const {
  ServerStatus status;
  status.arenas = arenas_.size();
  for (const auto& arena : arenas_) {
    const ArenaStatus a = arena->Status();
    status.players += a.players;
    status.tickMedianMs = std::max(status.tickMedianMs, a.tickMedianMs);
    status.tickP99Ms = std::max(status.tickP99Ms, a.tickP99Ms);
    status.bytesOut += a.bytesOut;
    status.clientSeconds += a.clientSeconds;
  }
  return status;
}

bool GameServer::Ready() const {
  return std::all_of(arenas_.begin(), arenas_.end(), [](const auto& arena) { return arena->Status().ready; });
}

}  // namespace wl::server
