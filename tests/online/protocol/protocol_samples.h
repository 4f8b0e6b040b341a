#pragma once
// Messages and worlds for the protocol's tests and its fuzz seeds: one filled-in value of each
// message, and a crowded view that moves deterministically (integer state, seeded), whose
// snapshots are the figures of docs/protocol.md.
#include <cstdint>
#include <map>
#include <vector>

#include "online/protocol/messages.h"
#include "online/protocol/snapshot_codec.h"

namespace wl::protocol::samples {

Hello SampleHello();
Welcome SampleWelcome();
Input SampleInput();
ViewChange SampleViewChange();
Ping SamplePing();
Pong SamplePong();
Close SampleClose();
Events SampleEvents();

// Every sample message, encoded.
std::vector<Bytes> EncodedSamples();

// A client's view of a crowded arena: `snakes` snakes, each with a body that trails its head
// a piece spacing apart, and `pellets` pellets. Step() moves it one server tick at 60 a second:
// heads move at the game's speed (twice it while sprinting) and turn as the game's turning
// rule allows, some pellets are eaten and others appear.
class CrowdedView {
 public:
  CrowdedView(int snakes, int pellets, uint64_t seed);

  void Step();
  const ViewState& view() const { return view_; }
  SnakeDetails Details(uint32_t id) const;
  // Every pellet eaten so far, sorted.
  const std::vector<uint32_t>& eaten() const { return eaten_; }
  // Pellets eaten and appearing each tick; 0 holds the pellets still.
  int pelletChurnEvery = 6;

  static constexpr float kArenaRadius = 150.0f;

 private:
  struct Mover {
    double x, z, headingDegrees, turnPerTick;
    int sprintTicks;
    std::vector<QuantizedPosition> trail;  // newest first
  };
  uint32_t Next();
  void MoveSnake(SnakeState& snake, Mover& mover);
  void AddPellet();

  uint64_t state_;
  ViewState view_;
  std::map<uint32_t, Mover> movers_;
  std::vector<uint32_t> eaten_;
  uint32_t nextPelletId_ = 1000;
};

}  // namespace wl::protocol::samples
