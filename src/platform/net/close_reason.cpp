/*
 * Formats the end of a connection for logs and fits close codes and texts to what a closing
 * handshake may carry.
 */
#include "platform/net/close_reason.h"

namespace wl::net {

std::string_view CloseKindName(CloseKind kind) {
  switch (kind) {
    case CloseKind::Refused: return "refused";
    case CloseKind::TimedOut: return "timed out";
    case CloseKind::Lost: return "lost";
    case CloseKind::ClosedByPeer: return "closed by peer";
    case CloseKind::ClosedHere: return "closed here";
  }
  return "lost";
}

std::string Describe(const CloseReason& reason) {
  std::string line(CloseKindName(reason.kind));
  // Code 0 counts as no code, so the parentheses appear only when there is something to put in
  // them: code 1000 without text gives "closed here (1000)".
  if (reason.code == 0 && reason.text.empty()) return line;
  line += " (";
  if (reason.code != 0) line += std::to_string(reason.code);
  if (reason.code != 0 && !reason.text.empty()) line += ' ';
  line += reason.text;
  line += ')';
  return line;
}

std::string CloseText(std::string_view text) {
  constexpr size_t kLimit = 123;
  if (text.size() <= kLimit) return std::string(text);
  // text[end] is the first byte dropped. If a three-byte character starts at index 122, index 123
  // is a continuation byte, so end steps back to 122 and the whole character goes.
  size_t end = kLimit;
  // Back off continuation bytes so a multi-byte character is never split.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

uint16_t SendableCloseCode(uint16_t code) {
  // Codes from 1015 to 2999 match neither range, so 2500 is sent as 1000.
  const bool registered = code >= 1000 && code <= 1014 && code != 1004 && code != 1005 && code != 1006;
  const bool application = code >= 3000 && code <= 4999;
  return registered || application ? code : close_code::kNormal;
}

}  // namespace wl::net
