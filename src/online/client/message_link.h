#pragma once
// The connection an online session talks through: whole binary messages each way, polled
// once a frame, and why it ended. The game's is a WebSocket (MakeWebSocketLink); a test's
// can be anything that keeps these promises.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/net/close_reason.h"
#include "platform/net/connection_state.h"

namespace wl {

class MessageLink {
 public:
  MessageLink() = default;
  MessageLink(const MessageLink&) = delete;
  MessageLink& operator=(const MessageLink&) = delete;
  virtual ~MessageLink() = default;

  virtual net::ConnectionState State() const = 0;
  virtual net::CloseReason Reason() const = 0;  // once State() is Closed
  virtual bool Receive(std::vector<uint8_t>& message) = 0;
  virtual bool Send(std::span<const uint8_t> message) = 0;
  virtual void Close(uint16_t code, std::string_view text) = 0;
};

// A WebSocket to `url` (ws:// or wss://), connecting at once; nullptr in a build without
// the network.
std::unique_ptr<MessageLink> MakeWebSocketLink(std::string_view url);

}  // namespace wl
