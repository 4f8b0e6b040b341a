/*
 * Takes a ws or wss address apart from left to right: scheme, then target, then host and port from
 * what stands before the first slash or question mark. Each refusal returns nullopt, never a
 * half-filled result.
 */
#include "platform/net/websocket_url.h"

#include <charconv>

namespace wl::net {
namespace {

bool HasControlOrSpace(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and count as control characters
    // without the cast.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return true;
  }
  return false;
}

std::optional<uint16_t> ParsePort(std::string_view digits) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The end check refuses trailing characters, as in "80x"; a number too big for unsigned comes
  // back as an error.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (value == 0 || value > 65535) return std::nullopt;
  return static_cast<uint16_t>(value);
}

}  // namespace

std::optional<WebSocketUrl> ParseWebSocketUrl(std::string_view url) {
  if (HasControlOrSpace(url)) return std::nullopt;
  WebSocketUrl parsed;
  if (url.starts_with("ws://")) {
    url.remove_prefix(5);
  } else if (url.starts_with("wss://")) {
    parsed.secure = true;
    url.remove_prefix(6);
  } else {
    return std::nullopt;
  }
  const size_t slash = url.find_first_of("/?");
  std::string_view authority = url.substr(0, slash);
  parsed.target = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
  if (parsed.target.front() == '?') parsed.target.insert(0, "/");
  if (authority.find('@') != std::string_view::npos) return std::nullopt;  // no user names

  std::string_view portText;
  if (authority.starts_with('[')) {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    parsed.host = std::string(authority.substr(1, close - 1));
    // For "[::1]:8080" the host is "::1" and rest is ":8080".
    const std::string_view rest = authority.substr(close + 1);
    if (!rest.empty() && !rest.starts_with(':')) return std::nullopt;
    if (!rest.empty()) portText = rest.substr(1);
    // Without this, a bare colon would leave portText empty and pass as the default port.
    if (rest == ":") return std::nullopt;
  } else {
    const size_t colon = authority.find(':');
    parsed.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) {
      portText = authority.substr(colon + 1);
      if (portText.empty()) return std::nullopt;
    }
  }
  if (parsed.host.empty()) return std::nullopt;
  if (portText.empty()) {
    parsed.port = parsed.secure ? 443 : 80;
  } else {
    const std::optional<uint16_t> port = ParsePort(portText);
    if (!port) return std::nullopt;
    parsed.port = *port;
  }
  return parsed;
}

}  // namespace wl::net
