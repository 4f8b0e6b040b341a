#pragma once
// What a decoder found wrong with a message. Each kind is its own value so a server can close
// with a reason that says which (an old client's version is not the same as garbage).
#include <cstdint>
#include <string_view>

namespace wl::protocol {

enum class DecodeError : uint8_t {
  None,
  Empty,               // no bytes at all
  TooLarge,            // longer than its direction's bound; not parsed
  Truncated,           // a field runs past the end
  TrailingBytes,       // bytes (or set padding bits) after the last field
  UnknownType,         // a type byte this version does not know, or one the sender may not send
  UnsupportedVersion,  // a hello of another protocol version
  NotProtocol,         // a hello without the protocol's mark: not one of our clients
  BadValue,            // a field out of its range, or a count past its bound
  BadText,             // a name or text that is not well-formed UTF-8, or too long
  UnknownBaseline,     // a snapshot coded against a baseline the decoder was not given
};

// A short lower-case name for logs and close texts, e.g. "truncated".
std::string_view DecodeErrorName(DecodeError error);

}  // namespace wl::protocol
