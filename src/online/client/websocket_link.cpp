/*
 * Adapts the platform's WebSocket client to the MessageLink interface by passing each call
 * straight on; a build without networking gets a factory that returns null instead.
 */
#include "online/client/message_link.h"

#if WRENLOOP_HAS_NET
#include "platform/net/websocket_client.h"
#endif

namespace wl {

#if WRENLOOP_HAS_NET
namespace {

class WebSocketLink final : public MessageLink {
 public:
  explicit WebSocketLink(std::string_view url) : client_(url) {}

  net::ConnectionState State() const override { return client_.State(); }
  net::CloseReason Reason() const override { return client_.Reason(); }
  bool Receive(std::vector<uint8_t>& message) override { return client_.Receive(message); }
  bool Send(std::span<const uint8_t> message) override { return client_.Send(message); }
  void Close(uint16_t code, std::string_view text) override { client_.Close(code, text); }

 private:
  net::WebSocketClient client_;
};

}  // namespace

std::unique_ptr<MessageLink> MakeWebSocketLink(std::string_view url) { return std::make_unique<WebSocketLink>(url); }
#else
// Keeps the same signature, so callers build either way, but they must check for null before using
// the link.
std::unique_ptr<MessageLink> MakeWebSocketLink(std::string_view) { return nullptr; }
#endif

}  // namespace wl
