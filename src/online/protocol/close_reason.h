#pragma once
// Why a connection ends, as a code a client can act on (its text is for people). A server
// closes a peer whose message does not decode with CloseReasonFor(error).
#include <cstdint>

#include "online/protocol/decode_error.h"

namespace wl::protocol {

enum class CloseReason : uint8_t {
  Normal = 0,           // the player left, or the server asked the client to go
  VersionMismatch = 1,  // the hello's protocol version is not the server's
  ArenaFull = 2,
  BadMessage = 3,  // a message that does not decode (truncated, out of range, bad text)
  TooLarge = 4,    // a message over the sender's length bound
  UnknownType = 5,
  RateLimited = 6,     // more messages than the connection's allowance
  Timeout = 7,         // no hello in time, or silence
  ServerShutdown = 8,  // the server is stopping
  TooManyConnections = 9,
  ReconnectRefused = 10,  // the token opens no snake (its grace period is over)
};
inline constexpr uint8_t kLastCloseReason = static_cast<uint8_t>(CloseReason::ReconnectRefused);

constexpr CloseReason CloseReasonFor(DecodeError error) {
  switch (error) {
    case DecodeError::TooLarge: return CloseReason::TooLarge;
    case DecodeError::UnknownType:
    case DecodeError::NotProtocol: return CloseReason::UnknownType;
    case DecodeError::UnsupportedVersion: return CloseReason::VersionMismatch;
    default: return CloseReason::BadMessage;
  }
}

}  // namespace wl::protocol
