#pragma once
// One client's connection on a WebSocketServer, as its owner (an arena's thread) holds it. Every
// call returns at once and may come from any one thread: the server's I/O threads do the reading
// and writing behind it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/net/close_reason.h"
#include "platform/net/connection_state.h"

namespace wl::net {

class ServerConnection {
 public:
  virtual ~ServerConnection() = default;

  // Unique within one server's run, never reused.
  virtual uint64_t Id() const = 0;
  // The peer's IP address as text ("127.0.0.1", "::1"), an IPv4 one never in IPv6 form.
  virtual const std::string& PeerAddress() const = 0;

  virtual ConnectionState State() const = 0;
  // Meaningful once State() is Closed.
  virtual CloseReason Reason() const = 0;
  // Moves the oldest received message into `message`; false when none waits. While the
  // connection's incoming queue is full the server reads no more from it.
  virtual bool Receive(std::vector<uint8_t>& message) = 0;
  // Queues a binary message and never waits: false when the connection is not open or is
  // closing; a full outgoing queue (a client too slow to read) closes it (1008) and fails, the
  // state Closed at once.
  virtual bool Send(std::span<const uint8_t> message) = 0;
  // Sends what is queued, then closes with this code and text (see close_code).
  virtual void Close(uint16_t code, std::string_view text) = 0;
};

}  // namespace wl::net
