#pragma once
// What the player is told when an online game ends other than by leaving: the server's own
// close reason when it gave one, else what became of the connection. One sentence each,
// with what to do about it.
#include <optional>
#include <string>

#include "online/protocol/messages.h"
#include "platform/net/close_reason.h"

namespace wl {

struct SessionEnd {
  net::CloseReason transport;
  std::optional<protocol::Close> serverClose;  // the close message the server sent, if any
  bool joined = false;                         // a welcome had come
};

std::string EndMessage(const SessionEnd& end);

}  // namespace wl
