#pragma once
// A FakeArena behind a real WebSocket server on loopback, for end-to-end runs of the game
// program: each connection gets an arena of its own, stepped at 60 ticks a second of wall
// time on the server's thread. Started on a free port by the constructor; the destructor
// stops it, so a test never leaves it behind.
#include <atomic>
#include <cstdint>
#include <thread>

#include "online/client/fake_arena.h"

namespace wl::testing {

class LoopbackArenaServer {
 public:
  explicit LoopbackArenaServer(FakeArena::Options options = {});
  ~LoopbackArenaServer();
  LoopbackArenaServer(const LoopbackArenaServer&) = delete;
  LoopbackArenaServer& operator=(const LoopbackArenaServer&) = delete;

  bool started() const { return port_ != 0; }
  uint16_t port() const { return port_; }
  int welcomed() const { return welcomed_.load(); }
  int inputsReceived() const { return inputs_.load(); }

 private:
  void Run(FakeArena::Options options);

  std::atomic<uint16_t> port_{0};
  std::atomic<bool> ready_{false};
  std::atomic<bool> stop_{false};
  std::atomic<int> welcomed_{0};
  std::atomic<int> inputs_{0};
  std::thread thread_;
};

}  // namespace wl::testing
