#pragma once
// Encoders and decoders of the lobby's messages (lobby_messages.h), as message_codec.h's.
#include <cstdint>
#include <span>

#include "online/protocol/decode_error.h"
#include "online/protocol/lobby_messages.h"
#include "online/protocol/message_codec.h"

namespace wl::protocol {

Bytes EncodeLobbyAsk(const LobbyAsk& m);
Bytes EncodeLobbyAnswer(const LobbyAnswer& m);

// Checks the protocol's mark (NotProtocol), never the version.
DecodeError DecodeLobbyAsk(std::span<const uint8_t> message, LobbyAsk& out);
DecodeError DecodeLobbyAnswer(std::span<const uint8_t> message, LobbyAnswer& out);

}  // namespace wl::protocol
