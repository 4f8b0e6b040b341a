#pragma once
// Why a WebSocket connection ended, as its owner reads it once the connection is closed: the
// kind tells a player's message apart (the server was not there, went silent, dropped, or said
// why it closed), the code and text are the closing handshake's when there was one.
#include <cstdint>
#include <string>
#include <string_view>

namespace wl::net {

enum class CloseKind {
  Refused,       // never opened: nobody listening, an unknown host, TLS or the upgrade refused
  TimedOut,      // the connect or handshake took too long, or the peer fell silent
  Lost,          // the connection broke without a closing handshake
  ClosedByPeer,  // the peer closed it; code and text are the peer's
  ClosedHere,    // closed from this side, by the owner or by a defence; code and text are ours
};

struct CloseReason {
  CloseKind kind = CloseKind::Lost;
  uint16_t code = 0;  // 0 when no closing handshake took place
  std::string text;
};

// The codes the transport itself closes with (RFC 6455, 7.4.1). A browser may send only 1000
// and 3000-4999 itself, so a game's own reasons belong in 4000-4999.
namespace close_code {
inline constexpr uint16_t kNormal = 1000;
inline constexpr uint16_t kGoingAway = 1001;        // the server stops, the client quits
inline constexpr uint16_t kUnsupportedData = 1003;  // a text message where only binary is taken
inline constexpr uint16_t kPolicyViolation = 1008;  // too slow to read what it is sent
inline constexpr uint16_t kMessageTooBig = 1009;    // over the largest message taken
inline constexpr uint16_t kTryAgainLater = 1013;    // a connection cap is reached
}  // namespace close_code

// "refused", "timed out", "lost", "closed by peer", "closed here".
std::string_view CloseKindName(CloseKind kind);
// One line for a log: "closed by peer (1013 server full)", "refused (connection refused)".
std::string Describe(const CloseReason& reason);

// A closing handshake carries at most 123 bytes of text: longer text is cut at a character.
std::string CloseText(std::string_view text);
// A code that may go on the wire: the reserved ones (1004-1006, 1015, below 1000, above 4999)
// become 1000.
uint16_t SendableCloseCode(uint16_t code);

}  // namespace wl::net
