/*
 * Ties together the listener, the arenas, the admission of new connections and the fleet. Poll
 * moves accepted connections from the listener to admission_, which was given plain pointers to
 * the arenas and the fleet. Finished runs reach the fleet through a callback set on each arena,
 * and head counts through ListArenas. The constructor only builds the parts; Poll may follow only
 * a successful Start, since ListArenas uses fleet_ unchecked.
 */
#include "server/game_server.h"

#include <algorithm>
#include <utility>

#include "online/protocol/protocol_limits.h"

namespace wl::server {
namespace {

// How often the registry's view of the arenas is refreshed from them.
constexpr double kListingSeconds = 0.1;

net::ServerSettings ListenerSettings(const GameServerOptions& options) {
  net::ServerSettings settings;
  settings.address = options.address;
  settings.port = options.port;
  settings.certificateFile = options.certificateFile;
  settings.privateKeyFile = options.privateKeyFile;
  settings.allowedOrigins = options.allowedOrigins;
  settings.maxMessageBytes = protocol::kMaxClientMessageBytes;
  // Four arenas of 100 players allow 464 connections, so some can be open beyond the seats.
  settings.maxConnections = static_cast<size_t>(options.maxPlayers * options.arenas) + 64;
  // Zero or less means no separate limit: one address may then hold as many connections as an
  // arena has players.
  settings.maxConnectionsPerAddress =
      static_cast<size_t>(options.maxPerAddress > 0 ? options.maxPerAddress : options.maxPlayers);
  return settings;
}

}  // namespace

std::string DefaultPublicAddress(const GameServerOptions& options, uint16_t port) {
  const bool any = options.address == "0.0.0.0" || options.address == "::" || options.address.empty();
  const std::string host = any ? "127.0.0.1" : options.address;
  const bool v6 = host.find(':') != std::string::npos;
  return std::string(options.certificateFile.empty() ? "ws://" : "wss://") + (v6 ? "[" + host + "]" : host) + ":" +
         std::to_string(port);
}

std::string ServerIdOf(const std::string& publicAddress) {
  std::string id = publicAddress;
  if (const size_t scheme = id.find("://"); scheme != std::string::npos) id = id.substr(scheme + 3);
  while (id.ends_with('/')) id.pop_back();
  return id;
}

GameServer::GameServer(GameServerOptions options)
    : options_(std::move(options)), listener_(ListenerSettings(options_)) {
  // May return null; the reason waits in fleetError_ until Start reports it.
  fleet_ = MakeFleet(options_.fleet, fleetError_);
  std::vector<Arena*> doors;
  for (int i = 0; i < options_.arenas; ++i) {
    ArenaOptions arena;
    arena.index = static_cast<uint8_t>(i);
    // Seed 7 gives the arenas 7, 8 and 9, so they do not share one.
    arena.seed = options_.seed + static_cast<uint64_t>(i);
    arena.population = options_.population;
    arena.maxPlayers = options_.maxPlayers;
    arena.graceSteps = options_.graceSteps;
    // The callback keeps a bare pointer, so the fleet must outlive the arenas' last runs.
    if (fleet_)
      arena.onRunEnded = [fleet = fleet_.get()](const std::string& name, int64_t points) {
        fleet->RecordRun(name, points);
      };
    arenas_.push_back(std::make_unique<Arena>(arena));
    doors.push_back(arenas_.back().get());
  }
  admission_ = std::make_unique<Admission>(std::move(doors), options_.helloTimeoutSeconds, fleet_.get());
}

GameServer::~GameServer() { Stop(); }

bool GameServer::Start(std::string& error) {
  if (!fleet_) {
    error = fleetError_;
    return false;
  }
  // Comes first: a failure here leaves the arenas and fleet unstarted, and the default address
  // below needs Port().
  if (!listener_.Start(error)) return false;
  for (auto& arena : arenas_) arena->Start();
  const std::string address =
      options_.fleet.publicAddress.empty() ? DefaultPublicAddress(options_, Port()) : options_.fleet.publicAddress;
  fleet_->Start(ServerIdOf(address), address);
  ListArenas();
  return true;
}

// Fills in only the counts, in the order of arenas_; the other fields keep their defaults.
void GameServer::ListArenas() {
  std::vector<ArenaRecord> records;
  for (const auto& arena : arenas_) {
    ArenaRecord record;
    record.players = static_cast<uint32_t>(arena->Occupancy());
    record.capacity = static_cast<uint32_t>(arena->capacity());
    records.push_back(record);
  }
  fleet_->UpdateArenas(std::move(records));
}

void GameServer::Poll(double now) {
  while (std::shared_ptr<net::ServerConnection> connection = listener_.Accept()) {
    admission_->Take(std::move(connection), now);
  }
  admission_->Poll(now);
  // What the registry says of the arenas is refreshed a few times a heartbeat.
  if (now >= nextListing_) {
    nextListing_ = now + kListingSeconds;
    ListArenas();
  }
}

// The destructor calls this too, so it can run twice, or without a successful Start.
void GameServer::Stop() {
  for (auto& arena : arenas_) arena->Stop();
  // After the arenas: the runs they ended are written, then the arenas leave the registry.
  if (fleet_) fleet_->Stop();
  listener_.Stop();
}

FleetStatus GameServer::FleetState() const { return fleet_ ? fleet_->Status() : FleetStatus{}; }

ServerStatus GameServer::Status() const {
  ServerStatus status;
  status.arenas = arenas_.size();
  for (const auto& arena : arenas_) {
    const ArenaStatus a = arena->Status();
    status.players += a.players;
    // Times show the slowest arena, while players and bytes are sums: medians of 3 and 9 ms report
    // 9.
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
