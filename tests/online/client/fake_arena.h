#pragma once
// A pretend server for the client's tests, speaking the real protocol: one arena holding your
// snake, steered by your inputs one a tick as a server does, and another player's snake
// going straight along +x at the game's speed, with a few pellets. It answers a hello with a
// welcome (or refuses it with a close reason), sends a snapshot every few ticks coded against
// the newest view the client acknowledged, answers pings, and reports deaths when told.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "online/protocol/close_reason.h"
#include "online/protocol/messages.h"
#include "online/protocol/quantization.h"
#include "online/protocol/view_state.h"
#include "online_play/own_head_step.h"

namespace wl::testing {

class FakeArena {
 public:
  static constexpr uint32_t kOwnId = 7;
  static constexpr uint32_t kRemoteId = 9;
  static constexpr uint32_t kTwinId = 11;
  static constexpr float kRadius = 150.0f;
  static constexpr const char* kRemoteName = "Rival";
  // How the other snake's player dressed: three rings, half see-through, mask 2.
  static protocol::SnakeLook RemoteLook();
  static constexpr const char* kAddress = "ws://fake-arena.test:7400";

  struct Options {
    std::optional<protocol::CloseReason> refuse;  // answer the hello with this close
    int ticksPerSnapshot = 3;                     // 20 a second
    Vector3 ownStart{0.0f, 0.0f, 0.0f};
    std::string address = kAddress;         // where its lobby places a client
    std::vector<std::string> otherLobbies;  // the rest of its fleet, as its lobby names them
    int32_t remotePoints = 120;
    int remoteBodyPieces = 3;  // sent when it comes into view, one unit apart behind its head
    // A second player of the same name, 24 units to the -z side, with this many points.
    std::optional<int32_t> twinPoints;
  };

  FakeArena() : FakeArena(Options{}) {}
  explicit FakeArena(Options options);

  void Receive(std::span<const uint8_t> message);
  void Step();  // one tick, 1/60 s
  std::vector<std::vector<uint8_t>> TakeOutbox() { return std::exchange(outbox_, {}); }
  // The other snake's head at a (fractional) tick: straight along +x at 5 units a second.
  Vector3 RemoteAt(double tick) const;
  Vector3 TwinAt(double tick) const { return RemoteAt(tick) + Vector3{0.0f, 0.0f, -24.0f}; }
  void Kill(uint32_t victim, uint32_t killer, bool headOn);
  // The arena's scoreboard as the server ranks it, with the receiver's own place.
  void SendScoreboard(std::vector<protocol::ScoreRow> top, uint16_t ownRank);

  bool welcomed() const { return welcomed_; }
  bool refused() const { return refused_; }
  uint32_t tick() const { return tick_; }
  const OwnHead& own() const { return own_; }
  const std::optional<protocol::Hello>& hello() const { return hello_; }
  int inputsReceived() const { return inputsReceived_; }
  int hellos() const { return hellos_; }
  int lobbyAsks() const { return lobbyAsks_; }
  const protocol::PositionQuantizer& quantizer() const { return quantizer_; }

 private:
  protocol::ViewState View() const;
  void SendSnapshot();

  Options options_;
  protocol::PositionQuantizer quantizer_{kRadius};
  HeadTuning tuning_{};
  uint32_t tick_ = 1000;
  bool welcomed_ = false;
  bool refused_ = false;
  std::optional<protocol::Hello> hello_;
  OwnHead own_;
  std::deque<protocol::Input> inputs_;
  uint32_t lastApplied_ = 0;
  uint32_t acked_ = 0;
  int inputsReceived_ = 0;
  int hellos_ = 0;
  int lobbyAsks_ = 0;
  bool ownAlive_ = true;
  std::map<uint32_t, protocol::ViewState> sent_;  // by tick
  std::vector<std::vector<uint8_t>> outbox_;
};

}  // namespace wl::testing
