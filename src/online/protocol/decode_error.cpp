/*
 * Maps each decode error to a fixed text; the returned views point at string literals, so they
 * stay valid for the whole run.
 */
#include "online/protocol/decode_error.h"

namespace wl::protocol {

std::string_view DecodeErrorName(DecodeError error) {
  switch (error) {
    case DecodeError::None: return "none";
    case DecodeError::Empty: return "empty message";
    case DecodeError::TooLarge: return "message too large";
    case DecodeError::Truncated: return "truncated";
    case DecodeError::TrailingBytes: return "trailing bytes";
    case DecodeError::UnknownType: return "unknown message type";
    case DecodeError::UnsupportedVersion: return "unsupported protocol version";
    case DecodeError::NotProtocol: return "not the wrenloop protocol";
    case DecodeError::BadValue: return "value out of range";
    case DecodeError::BadText: return "bad text";
    case DecodeError::UnknownBaseline: return "unknown baseline";
  }
  // Reached only by a value outside the enumerators. Leaving default out of the switch lets
  // compilers warn about an error without a name.
  return "unknown error";
}

}  // namespace wl::protocol
