#pragma once
// A WebSocket server for the game's online arenas: it listens on an address and port, plain or
// TLS, and hands each client that completes its handshake to the owner as a ServerConnection.
// One Asio io_context on a few threads does the accepting, TLS, framing, reading and writing;
// the owners only poll and queue, so an arena's step never waits on the network.
//
// The defences against hostile clients are settings with defaults fit for the open internet:
// the largest message (checked from the frame header, before any payload is read), caps on
// connections in total and per address, a deadline on the whole handshake (TCP, TLS, HTTP
// upgrade), a timeout on silence, binary messages only, an allowed-origins list. A connection
// over a cap completes its handshake and is closed with 1013 and a text, so the client can say
// why; past a few dozen such refusals at once, new sockets are cut without a word.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/server_connection.h"

namespace wl::net {

struct ServerSettings {
  std::string address = "0.0.0.0";  // a numeric IPv4 or IPv6 address; "::" takes both
  uint16_t port = 0;                // 0: any free port (Port() tells which)
  // Both set: wss:// with this PEM certificate chain and private key. Both empty: ws://.
  std::string certificateFile;
  std::string privateKeyFile;
  int ioThreads = 2;

  size_t maxMessageBytes = 1024;
  size_t maxConnections = 1000;
  // Per IPv4 address, per IPv6 /64 (one host's usual share).
  size_t maxConnectionsPerAddress = 16;
  std::chrono::milliseconds handshakeTimeout{5000};
  // Nothing heard for this long closes a connection as timed out; it is pinged at half the
  // time, so a client that only listens stays.
  std::chrono::milliseconds idleTimeout{15000};
  size_t incomingQueueMessages = 32;
  size_t outgoingQueueMessages = 128;
  size_t outgoingQueueBytes = 256 * 1024;
  // Origins (as browsers send them: "https://example.org") allowed to connect; empty allows
  // all. A request without an Origin header (not a browser) is always allowed.
  std::vector<std::string> allowedOrigins;
};

class WebSocketServer {
 public:
  explicit WebSocketServer(ServerSettings settings);
  // Stops.
  ~WebSocketServer();
  WebSocketServer(const WebSocketServer&) = delete;
  WebSocketServer& operator=(const WebSocketServer&) = delete;

  // Binds, listens and starts the I/O threads. False with `error` set when the address, the
  // port, the certificate or the key cannot be used.
  bool Start(std::string& error);
  // Closes every connection with 1001 (waiting a moment for the handshakes), stops accepting,
  // and joins the I/O threads. The connections handed out stay valid, Closed.
  void Stop();

  // The port listened on, once started.
  uint16_t Port() const;
  // The next client that completed its handshake, or nullptr. Its owner polls it from then on.
  std::shared_ptr<ServerConnection> Accept();
  // Open connections, handed out or not yet.
  size_t ConnectionCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace wl::net
