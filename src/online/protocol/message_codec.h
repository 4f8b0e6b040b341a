#pragma once
// Encoders and decoders of the messages in messages.h. An encoder returns the whole message,
// type byte first. A decoder takes a message that passed CheckEnvelope and fills `out`
// only as far as it got: on any error other than None, `out` is not to be used.
#include <cstdint>
#include <span>
#include <vector>

#include "online/protocol/decode_error.h"
#include "online/protocol/message_type.h"
#include "online/protocol/messages.h"

namespace wl::protocol {

using Bytes = std::vector<uint8_t>;

Bytes EncodeHello(const Hello& m);
Bytes EncodeWelcome(const Welcome& m);
Bytes EncodeInput(const Input& m);
Bytes EncodeViewChange(const ViewChange& m);
Bytes EncodePing(const Ping& m);
Bytes EncodePong(const Pong& m);
Bytes EncodeClose(const Close& m);
Bytes EncodeEvents(const Events& m);

// A hello is checked for the protocol's mark first (NotProtocol), then for its version
// (UnsupportedVersion, with `out.protocolVersion` set so the server can say which).
DecodeError DecodeHello(std::span<const uint8_t> message, Hello& out);
DecodeError DecodeWelcome(std::span<const uint8_t> message, Welcome& out);
DecodeError DecodeInput(std::span<const uint8_t> message, Input& out);
DecodeError DecodeViewChange(std::span<const uint8_t> message, ViewChange& out);
DecodeError DecodePing(std::span<const uint8_t> message, Ping& out);
DecodeError DecodePong(std::span<const uint8_t> message, Pong& out);
DecodeError DecodeClose(std::span<const uint8_t> message, Close& out);
DecodeError DecodeEvents(std::span<const uint8_t> message, Events& out);

}  // namespace wl::protocol
