#pragma once
// What the server's tests share: a steady clock in seconds, and a bounded poll loop (network
// answers take however long they take; a test waits for an outcome, never for a duration, and
// gives up after a bounded number of rounds).
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace wl::server {

inline double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs `round` then checks `done`, with a millisecond's pause between rounds, at most
// `maxRounds` times; whether `done` came true.
inline bool PollUntil(const std::function<void()>& round, const std::function<bool()>& done, int maxRounds = 10000) {
  for (int i = 0; i < maxRounds; ++i) {
    round();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

inline std::string LoopbackUrl(uint16_t port) { return "ws://127.0.0.1:" + std::to_string(port) + "/"; }

}  // namespace wl::server
