#pragma once
// The protocol's messages other than the snapshot (snapshot_codec.h), as plain values. Floats
// here are the quantised integers of quantization.h where a message is sent often, and raw
// 32-bit floats where it is sent once (the welcome's tuning).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/protocol/close_reason.h"
#include "online/protocol/protocol_limits.h"
#include "online/protocol/snake_look.h"

namespace wl::protocol {

using ReconnectToken = std::array<uint8_t, kReconnectTokenBytes>;

// The client's view, for its area of interest: the camera's orthographic half-height and the
// screen's width over height (QuantizeViewHalfHeight, QuantizeAspect).
struct ViewSize {
  uint16_t halfHeight = 0;
  uint16_t aspect = 0;
  friend bool operator==(const ViewSize&, const ViewSize&) = default;
};

struct Hello {
  uint16_t protocolVersion = kProtocolVersion;
  std::string name;  // well-formed UTF-8; the server cleans it as the local name is cleaned
  std::optional<ReconnectToken> reconnect;
  SnakeLook look;
  ViewSize view;
  friend bool operator==(const Hello&, const Hello&) = default;
};

// The values the client's prediction and body rebuilding need, as the server's snakes use them.
struct ArenaTuning {
  float speed = 0;                // world units a second at multiplier 1
  float rotatingSpeed = 0;        // the head turns rotatingSpeed * 50 degrees a second
  int32_t sprintMultiplier = 0;   // speed multiplier while sprinting
  float pieceDistanceOffset = 0;  // spacing of body pieces at scale 1
  float followLerp = 0;           // the body-follow factor a frame at 60 fps
  int32_t startingPoints = 0;
  float pieceForPoints = 0;  // points per piece
  int32_t pointsForScale = 0;
  float scaleOffset = 0;        // scale gained per pointsForScale points
  uint16_t stepsPerSecond = 0;  // the server's fixed step rate (ticks)
  uint16_t snapshotsPerSecond = 0;
  friend bool operator==(const ArenaTuning&, const ArenaTuning&) = default;
};

struct Welcome {
  float arenaRadius = 0;  // positions are quantised against it (PositionQuantizer)
  uint32_t serverTick = 0;
  uint32_t ownSnakeId = 0;
  ReconnectToken reconnect{};
  ArenaTuning tuning;
  friend bool operator==(const Welcome&, const Welcome&) = default;
};

// One steering intent. The sequence and the acknowledged tick travel as their low 16 bits;
// the receiver widens them (WidenCounter).
struct Input {
  uint16_t sequence = 0;
  std::optional<uint16_t> heading;  // QuantizeHeading; none: keep going straight
  bool sprint = false;
  uint16_t ackedSnapshotTick = 0;  // the newest snapshot the client decoded
  friend bool operator==(const Input&, const Input&) = default;
};

struct ViewChange {
  ViewSize view;
  friend bool operator==(const ViewChange&, const ViewChange&) = default;
};

struct Ping {
  uint64_t senderTime = 0;  // microseconds on the sender's own clock
  friend bool operator==(const Ping&, const Ping&) = default;
};

struct Pong {
  uint64_t pingTime = 0;    // the ping's senderTime, echoed
  uint64_t answerTime = 0;  // microseconds on the answerer's clock
  uint32_t serverTick = 0;  // the server's tick when it answered (0 from a client)
  friend bool operator==(const Pong&, const Pong&) = default;
};

struct Close {
  CloseReason reason = CloseReason::Normal;
  std::string text;  // at most kMaxCloseTextBytes, well-formed UTF-8
  friend bool operator==(const Close&, const Close&) = default;
};

inline constexpr uint32_t kNoSnake = 0;  // snake ids start at 1

struct Death {
  uint32_t victim = 0;
  uint32_t killer = kNoSnake;
  bool headOn = false;     // the killer's head met the victim's (it "ate" it)
  std::string killerName;  // for the game-over card; empty when no snake did it
  friend bool operator==(const Death&, const Death&) = default;
};

struct ScoreRow {
  std::string name;
  uint32_t points = 0;
  friend bool operator==(const ScoreRow&, const ScoreRow&) = default;
};

struct Events {
  uint32_t serverTick = 0;
  std::vector<Death> deaths;  // at most kMaxDeathsPerEvents
  // The scoreboard, when it changed: its top rows (at most kScoreboardRows), the receiver's
  // own rank (1 is first; 0 when it has no snake) and how many snakes are ranked.
  bool hasScoreboard = false;
  std::vector<ScoreRow> top;
  uint16_t ownRank = 0;
  uint16_t ranked = 0;
  friend bool operator==(const Events&, const Events&) = default;
};

}  // namespace wl::protocol
