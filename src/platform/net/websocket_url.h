#pragma once
// A WebSocket address taken apart: ws://HOST[:PORT][/PATH] or wss://…, HOST a name, an IPv4
// address or a bracketed IPv6 one ([::1]).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wl::net {

struct WebSocketUrl {
  bool secure = false;  // wss://
  std::string host;     // without brackets
  uint16_t port = 0;    // 80 or 443 when not given
  std::string target;   // the path and query, "/" when not given
};

// nullopt for another scheme, no host, a port outside 1-65535, or spaces and control characters.
std::optional<WebSocketUrl> ParseWebSocketUrl(std::string_view url);

}  // namespace wl::net
