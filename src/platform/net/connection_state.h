#pragma once
// Where a WebSocket connection stands, as its owner polls it.
namespace wl::net {

enum class ConnectionState {
  Connecting,  // the TCP, TLS and WebSocket handshakes are under way
  Open,        // messages go both ways
  Closed,      // over for good; its CloseReason says why (received messages can still be read)
};

}  // namespace wl::net
