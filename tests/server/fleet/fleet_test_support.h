#pragma once
// What the fleet's tests run for real: a redis-server on a free loopback port with a password,
// started and stopped by the test, and wrenloop-server processes on it, killed as a crash
// would. Every wait is for an outcome, bounded in rounds, never a duration asserted.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/fleet/redis_link.h"
#include "support/game_process.h"

namespace wl::server::testing {

// The redis-server program on the PATH, or "" when there is none.
std::string FindRedisServer();
// A loopback port nobody listens on at the moment of asking.
uint16_t FreeLoopbackPort();

class RedisProcess {
 public:
  static constexpr const char* kPassword = "fleet-test-password";

  RedisProcess(std::string program, std::string folder);
  // Starts it (again, on the same port, empty) and waits until it answers; false if it never did.
  bool Start();
  void Stop();  // SIGTERM, then waits for it to end
  uint16_t port() const { return port_; }
  std::string url() const { return "redis://127.0.0.1:" + std::to_string(port_); }
  // A command's answer as text ("" for none, integers in decimal, arrays joined by spaces).
  std::string Ask(const std::vector<std::string>& command);
  // Every key matching `pattern`.
  std::vector<std::string> Keys(const std::string& pattern);

 private:
  std::string program_, folder_;
  uint16_t port_;
  std::unique_ptr<GameProcess> process_;
  std::unique_ptr<RedisLink> link_;
};

class ServerProcess {
 public:
  // A wrenloop-server of 10 bots on a free port, on `redisUrl` with a short time to live.
  ServerProcess(const std::string& redisUrl, const std::string& folder);
  // Waits for its "listening on port" line; 0 when it never came.
  uint16_t WaitForPort();
  // Whether a line holding `text` came (reading on until the process ends or the bound).
  bool WaitForLine(const std::string& text);
  void Kill();  // SIGKILL: no goodbye, no cleanup
  uint16_t port() const { return port_; }
  std::string url() const { return "ws://127.0.0.1:" + std::to_string(port_); }
  // Its id in the registry: host and port.
  std::string id() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  std::string output_;
  std::unique_ptr<GameProcess> process_;
  std::unique_ptr<LogFollower> lines_;
  uint16_t port_ = 0;
};

}  // namespace wl::server::testing
