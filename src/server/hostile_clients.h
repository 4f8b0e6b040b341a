#pragma once
// Hostile clients for a load run against a server of one's own (loopback or a test network
// only): connections that send random bytes instead of a handshake, stop halfway through the
// HTTP upgrade and wait, or complete it and then send random binary or frames over the
// message bound. Each is made again once the server has cut it, so `count` of them press on
// the server for the whole run. Driven by its owner's thread.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/net/websocket_client.h"

namespace wl::server {

struct HostileCounts {
  uint64_t opened = 0;
  uint64_t cutByServer = 0;  // closed from the server's side (or refused)
};

class HostileClients {
 public:
  // `host` must be a numeric IPv4 address.
  HostileClients(std::string url, std::string host, uint16_t port, int count, uint64_t seed);
  ~HostileClients();
  HostileClients(const HostileClients&) = delete;
  HostileClients& operator=(const HostileClients&) = delete;

  // Replaces those the server has cut.
  void Poll();
  const HostileCounts& counts() const { return counts_; }

 private:
  struct Raw;  // a socket that never completes the WebSocket handshake
  void OpenRaw(Raw& raw);
  void OpenWebSocket(std::unique_ptr<net::WebSocketClient>& client);

  std::string url_;
  std::string host_;
  uint16_t port_;
  std::mt19937_64 random_;
  std::vector<Raw> raws_;
  std::vector<std::unique_ptr<net::WebSocketClient>> sockets_;
  std::vector<bool> sentGarbage_;
  HostileCounts counts_;
};

}  // namespace wl::server
