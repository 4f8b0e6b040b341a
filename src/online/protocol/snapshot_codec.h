#pragma once
// Snapshots: a client's view at a server tick, delta-coded against a baseline, the view of
// an earlier snapshot the client acknowledged (in its inputs). The server keeps the views it
// sent for about a second and codes against the newest one acknowledged; a lost snapshot only
// means the next one is coded against an older view. With no baseline (a new client, or an
// acknowledgement too old), a snapshot is a keyframe: everything in it is new.
//
// A snapshot carries, against its baseline: the snakes that left view; for each snake still
// in view, its head's move, heading, points, scale, sprint and glow; the pellets gone (eaten,
// or out of view); then snakes that came into view with their name, look and body, and
// pellets that came into view, for as long as the byte budget lasts. What does not fit waits
// for a later snapshot: the encoder returns the view the client will have, which is what the
// server keeps as this snapshot's baseline.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "online/protocol/decode_error.h"
#include "online/protocol/protocol_limits.h"
#include "online/protocol/view_state.h"

namespace wl::protocol {

using Bytes = std::vector<uint8_t>;

struct SnapshotSource {
  const ViewState* baseline = nullptr;  // nullptr: a keyframe
  const ViewState* current = nullptr;   // its tick is the snapshot's; at most the caps in view
  // Fills a snake's details; asked only for snakes coming into view.
  std::function<void(uint32_t id, SnakeDetails& out)> details;
  // Ids of pellets eaten since the baseline (sorted; any superset will do): those of the
  // baseline's pellets that are gone are marked eaten, the others left view.
  std::span<const uint32_t> eatenPellets;
  uint16_t lastInputSequence = 0;  // the newest input of this client the server has applied
  // New snakes and pellets stop here (the first of each always fits): 600 bytes at 20 a second
  // keeps a client near 96 kbit/s while its view fills (a crowded one in under two seconds).
  size_t byteBudget = 600;
};

struct EncodedSnapshot {
  Bytes bytes;
  ViewState sent;  // the view the client will rebuild: the baseline for later snapshots
  size_t deferredSnakes = 0;
  size_t deferredPellets = 0;
};

EncodedSnapshot EncodeSnapshot(const SnapshotSource& source);

struct SnapshotHeader {
  uint32_t tick = 0;
  bool hasBaseline = false;
  uint32_t baselineTick = 0;
  uint16_t lastInputSequence = 0;
  friend bool operator==(const SnapshotHeader&, const SnapshotHeader&) = default;
};

// Reads the header only, so the client can find the baseline the snapshot names.
DecodeError PeekSnapshotHeader(std::span<const uint8_t> message, SnapshotHeader& out);

struct EnteredSnake {
  uint32_t id = 0;
  SnakeDetails details;
  friend bool operator==(const EnteredSnake&, const EnteredSnake&) = default;
};

struct GonePellet {
  uint32_t id = 0;
  bool eaten = false;
  friend bool operator==(const GonePellet&, const GonePellet&) = default;
};

struct DecodedSnapshot {
  SnapshotHeader header;
  ViewState state;                    // the whole view at header.tick
  std::vector<EnteredSnake> entered;  // in id order
  std::vector<uint32_t> left;
  std::vector<PelletState> appeared;
  std::vector<GonePellet> gone;
  friend bool operator==(const DecodedSnapshot&, const DecodedSnapshot&) = default;
};

// `baseline` must be the view of the snapshot at header.baselineTick (UnknownBaseline if it is
// missing or of another tick); nullptr for a keyframe.
DecodeError DecodeSnapshot(std::span<const uint8_t> message, const ViewState* baseline, DecodedSnapshot& out);

}  // namespace wl::protocol
