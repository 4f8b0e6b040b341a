#pragma once
// The lobby's two messages: a client asks any server where to play (and, if it wants, for the
// global leaderboard), and the server answers with an arena's address that has room for the
// client's version. Their layout is the same in every version from 2 on, and neither is
// checked against the server's own version: the lobby places clients of any version.
#include <cstdint>
#include <string>
#include <vector>

#include "online/protocol/messages.h"
#include "online/protocol/protocol_limits.h"

namespace wl::protocol {

struct LobbyAsk {
  uint16_t protocolVersion = kProtocolVersion;  // the arena must speak this one
  bool wantsScores = false;
  std::string name;  // whose own rank to look up; well-formed UTF-8
  friend bool operator==(const LobbyAsk&, const LobbyAsk&) = default;
};

enum class PlaceOutcome : uint8_t {
  Placed = 0,     // `address` has room
  Full = 1,       // every arena of the version is full
  NoVersion = 2,  // no arena speaks the client's version
};
inline constexpr uint8_t kLastPlaceOutcome = 2;

// One leaderboard as the lobby tells it: the best rows first, and where the asker stands.
struct ScoreBoard {
  std::vector<ScoreRow> rows;  // at most kLeaderboardRows
  uint32_t ownRank = 0;        // 1 = first; 0 = not on the board
  uint32_t ranked = 0;         // players on the board
  friend bool operator==(const ScoreBoard&, const ScoreBoard&) = default;
};

struct LobbyAnswer {
  PlaceOutcome outcome = PlaceOutcome::Full;
  std::string address;               // ws:// or wss://, only when Placed
  std::vector<std::string> lobbies;  // other servers to ask when this one is lost, at most kMaxOtherLobbies
  bool hasScores = false;
  ScoreBoard allTime;
  ScoreBoard today;  // the server's calendar day (UTC)
  friend bool operator==(const LobbyAnswer&, const LobbyAnswer&) = default;
};

}  // namespace wl::protocol
