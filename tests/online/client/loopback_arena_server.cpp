/*
 * Runs one FakeArena per WebSocket client, all on a single background thread. The constructor
 * starts that thread and waits for its ready flag, so the port is settled before a caller can ask
 * for it. The loop then accepts, receives, steps and sends once a tick, until the destructor
 * raises the stop flag and joins. Clients and arenas are local to the loop; other threads see only
 * the atomic port, flags and counters.
 */
#include "online/client/loopback_arena_server.h"

#if WRENLOOP_HAS_NET && !defined(__EMSCRIPTEN__)
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/server_connection.h"
#include "platform/net/websocket_server.h"

namespace wl::testing {

LoopbackArenaServer::LoopbackArenaServer(FakeArena::Options options) {
  thread_ = std::thread([this, options = std::move(options)] { Run(options); });
  while (!ready_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackArenaServer::~LoopbackArenaServer() {
  stop_ = true;
  thread_.join();
}

void LoopbackArenaServer::Run(FakeArena::Options options) {
  net::ServerSettings settings;
  settings.address = "127.0.0.1";
  settings.maxMessageBytes = 256;
  net::WebSocketServer server(settings);
  std::string error;
  if (server.Start(error)) port_ = server.Port();
  // Set even when Start failed, or the constructor would wait forever; a port still at 0 is what
  // tells of the failure.
  ready_ = true;
  if (port_ == 0) return;
  options.address = "ws://127.0.0.1:" + std::to_string(port_.load());
  struct Client {
    std::shared_ptr<net::ServerConnection> connection;
    FakeArena arena;
    bool counted = false;
  };
  std::vector<std::unique_ptr<Client>> clients;
  const auto tick = std::chrono::microseconds(16667);
  auto next = std::chrono::steady_clock::now();
  while (!stop_.load()) {
    while (auto connection = server.Accept()) {
      clients.push_back(std::make_unique<Client>(Client{std::move(connection), FakeArena(options)}));
    }
    for (auto& c : clients) {
      std::vector<uint8_t> message;
      while (c->connection->Receive(message)) c->arena.Receive(message);
      c->arena.Step();
      for (const auto& out : c->arena.TakeOutbox()) c->connection->Send(out);
      if (c->arena.refused()) c->connection->Close(1000, "refused");
      if (c->arena.welcomed() && !c->counted) {
        c->counted = true;
        ++welcomed_;
      }
    }
    int inputs = 0;
    for (const auto& c : clients) inputs += c->arena.inputsReceived();
    inputs_ = inputs;
    // The deadline moves on by a whole tick from the last deadline, not from the current time, so
    // a slow pass is made up by shorter sleeps.
    next += tick;
    std::this_thread::sleep_until(next);
  }
  server.Stop();
}

}  // namespace wl::testing
#endif
