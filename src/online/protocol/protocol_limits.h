#pragma once
// The fixed bounds of the online protocol. Every count a peer sends is checked against one of
// these before anything is kept, so no allocation is ever sized by a number off the wire, and
// every message's length is checked against its direction's bound before it is parsed.
#include <cstddef>
#include <cstdint>

namespace wl::protocol {

// Raised on any change a peer of the previous version would read wrongly.
inline constexpr uint16_t kProtocolVersion = 2;

// The longest message a client may send (hello is the largest): a server closes on more.
inline constexpr size_t kMaxClientMessageBytes = 256;
// The longest message a server sends (a snapshot full of snakes coming into view).
inline constexpr size_t kMaxServerMessageBytes = 16384;

// Names as the game keeps them: 16 characters of up to 4 bytes of UTF-8.
inline constexpr size_t kMaxNameBytes = 64;
// The text of a close message.
inline constexpr size_t kMaxCloseTextBytes = 120;

// What one snapshot may hold: snakes and pellets in a client's area of interest, and the
// points of one body (a snake grows to 300 pieces).
inline constexpr size_t kMaxSnakesInView = 255;
inline constexpr size_t kMaxPelletsInView = 1024;
inline constexpr size_t kMaxBodyPoints = 511;

// One events message.
inline constexpr size_t kMaxDeathsPerEvents = 64;
inline constexpr size_t kScoreboardRows = 10;

// The lobby's answer: rows of each leaderboard, and other servers' lobbies a client may ask
// when its server is lost.
inline constexpr size_t kLeaderboardRows = 100;
inline constexpr size_t kMaxOtherLobbies = 7;

// Ring colours a look can wear.
inline constexpr size_t kMaxRings = 3;

// The reconnect token's length: random bytes, only the server that made it knows what they open.
inline constexpr size_t kReconnectTokenBytes = 16;

}  // namespace wl::protocol
