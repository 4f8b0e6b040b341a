#pragma once
// A WebSocket client for the game's frame loop: it connects to a ws:// or wss:// address, sends
// and receives binary messages, and closes with a code and a text. Nothing calls back into the
// game: the owner polls State(), Receive() and Reason() on its own thread, once a frame.
//
// On the desktop the connection runs on a thread of its own (Boost.Beast over Asio, OpenSSL for
// wss://); in a browser on the page's WebSocket, whose events arrive between frames. One owner
// thread uses a client; a client connects once (reconnecting is a new client).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/close_reason.h"
#include "platform/net/connection_state.h"

namespace wl::net {

struct ClientSettings {
  // A larger message from the server closes the connection (1009) before it is read.
  size_t maxMessageBytes = 1 << 20;
  // Received messages waiting for Receive(). When full, the desktop stops reading (the server's
  // sending then backs up); a browser cannot stop, so there a full queue closes the connection.
  size_t incomingQueueMessages = 1024;
  // Messages waiting to be written; when full, Send fails and the connection closes (1008).
  size_t outgoingQueueMessages = 256;
  size_t outgoingQueueBytes = 1 << 20;
  // For the TCP, TLS and WebSocket handshakes together.
  std::chrono::milliseconds connectTimeout{10000};
  // Nothing heard from the server for this long closes the connection as timed out. The desktop
  // pings it at half the time, so a quiet but live server stays; a page sees no pings, so there
  // only messages count (the game's own ping and snapshots keep it alive).
  std::chrono::milliseconds idleTimeout{15000};
  // wss:// on the desktop: a PEM file of certificates to trust in place of the system's (a
  // local server's own certificate). The browser trusts what the browser trusts.
  std::string trustedCertificatesFile;
};

class WebSocketClient {
 public:
  // Starts connecting at once. An address that is not ws://HOST[:PORT][/PATH] or wss://… ends
  // Refused without touching the network.
  explicit WebSocketClient(std::string_view url, ClientSettings settings = {});
  // Closes an open connection with 1001 (waiting a moment for the handshake), then stops.
  ~WebSocketClient();
  WebSocketClient(const WebSocketClient&) = delete;
  WebSocketClient& operator=(const WebSocketClient&) = delete;

  ConnectionState State() const;
  // Meaningful once State() is Closed.
  CloseReason Reason() const;
  // Moves the oldest received message into `message`; false when none waits.
  bool Receive(std::vector<uint8_t>& message);
  // Queues a binary message; false when the connection is not open or is closing, or when the
  // outgoing queue is full (which closes it).
  bool Send(std::span<const uint8_t> message);
  // Sends what is queued, then closes with this code and text (see close_code).
  void Close(uint16_t code, std::string_view text);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace wl::net
