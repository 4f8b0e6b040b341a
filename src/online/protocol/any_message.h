#pragma once
// One entry point a side: checks the envelope (length bound, type the sender may send), then
// decodes whichever message it is. A server closes on any error with CloseReasonFor(error).
#include <cstdint>
#include <functional>
#include <span>
#include <variant>

#include "online/protocol/decode_error.h"
#include "online/protocol/lobby_messages.h"
#include "online/protocol/messages.h"
#include "online/protocol/snapshot_codec.h"

namespace wl::protocol {

using ClientMessage = std::variant<Hello, Input, ViewChange, Ping, Pong, Close, LobbyAsk>;
using ServerMessage = std::variant<Welcome, DecodedSnapshot, Events, Ping, Pong, Close, LobbyAnswer>;

// The view the client rebuilt at a tick, or nullptr when it no longer has it.
using BaselineLookup = std::function<const ViewState*(uint32_t tick)>;

DecodeError DecodeClientMessage(std::span<const uint8_t> message, ClientMessage& out);
DecodeError DecodeServerMessage(std::span<const uint8_t> message, const BaselineLookup& baselines, ServerMessage& out);

}  // namespace wl::protocol
