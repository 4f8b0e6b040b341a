/*
 * Cuts the text to the protocol's limit once, so message and handshake carry the same words; the
 * message goes first, while the connection is open.
 */
#include "server/connection_close.h"

#include <string>

#include "online/protocol/message_codec.h"
#include "online/protocol/protocol_limits.h"

namespace wl::server {

void CloseWith(net::ServerConnection& connection, protocol::CloseReason reason, std::string_view text) {
  const std::string cut(text.substr(0, protocol::kMaxCloseTextBytes));
  connection.Send(protocol::EncodeClose({reason, cut}));
  connection.Close(static_cast<uint16_t>(4000 + static_cast<uint16_t>(reason)), cut);
}

}  // namespace wl::server
