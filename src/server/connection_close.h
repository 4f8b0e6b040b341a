#pragma once
// Ends a client's connection with the protocol's reason: a close message the client reads,
// then the WebSocket's closing handshake with the same reason as a 4000 code (4000 + reason).
#include <string_view>

#include "online/protocol/close_reason.h"
#include "platform/net/server_connection.h"

namespace wl::server {

void CloseWith(net::ServerConnection& connection, protocol::CloseReason reason, std::string_view text);

}  // namespace wl::server
