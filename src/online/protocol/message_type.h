#pragma once
// Every message starts with one byte naming its type. Which side may send which is part of
// the protocol: a server takes only client messages, a client only server messages.
#include <cstdint>
#include <span>

#include "online/protocol/decode_error.h"

namespace wl::protocol {

enum class MessageType : uint8_t {
  Hello = 1,     // client: version, name, look, view, reconnect token
  Welcome = 2,   // server: the arena, the tick, your snake, the tuning
  Input = 3,     // client: heading, sprint, sequence, last snapshot acknowledged
  View = 4,      // client: the view's new size (on resize)
  Snapshot = 5,  // server: snakes and pellets in view, delta-coded
  Events = 6,    // server: deaths, the scoreboard and your rank
  Ping = 7,      // either side: a timestamp to echo
  Pong = 8,      // either side: the echo, and the answerer's own clock
  Close = 9,     // either side: why the connection ends
  LobbyAsk = 10,     // client: where do I play (and the leaderboard), for a version
  LobbyAnswer = 11,  // server: an arena's address, other lobbies, the leaderboard
};

enum class Sender : uint8_t { Client, Server };

// The first check on a received message, before any parsing: not empty, within the sender's
// length bound, a type this version knows and `from` may send. On None, `type` is set.
DecodeError CheckEnvelope(std::span<const uint8_t> message, Sender from, MessageType& type);

}  // namespace wl::protocol
