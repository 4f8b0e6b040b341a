#pragma once
// The part of an arena that lives on its thread: the match, the people in it, and one step of
// the arena's loop. Made, stepped and destroyed on that thread; nothing here waits on the
// network (connections are polled and queued to).
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "online/protocol/any_message.h"
#include "server/arena.h"
#include "server/match_world.h"
#include "server/person.h"
#include "server/view_builder.h"
#include "server/world_index.h"
#include "server/world_state.h"

namespace wl::server {

class ArenaHost {
 public:
  explicit ArenaHost(const ArenaOptions& options);

  // Plays the match alone, as fast as it steps, until the computer snakes fill the arena or a
  // minute of play has passed: people join an arena already playing.
  void WarmUp();
  // Takes in a person whose hello was read: a new snake, or their snake back with the token.
  // False when the arrival takes no new place (a reconnect, or one refused).
  bool Admit(Arrival arrival);
  // One step of 1/60 s; `now` is seconds on a steady clock, for the message allowances.
  void Step(double now);
  // Every connection closed with `reason`.
  void CloseAll(protocol::CloseReason reason, std::string_view text);

  size_t People() const { return people_.size(); }
  // People whose connection is open.
  size_t Connected() const;
  uint64_t BytesOut() const { return bytesOut_; }
  uint32_t tick() const { return world_.tick(); }
  const MatchWorld& world() const { return world_; }
  MatchWorld& world() { return world_; }

 private:
  Person* FindByToken(const protocol::ReconnectToken& token);
  bool JoinMatch(Person& person);
  void Welcome(Person& person);
  // Reads what the person's connection sent; false when the person leaves the arena now.
  bool Poll(Person& person, double now);
  bool Handle(Person& person, const protocol::ClientMessage& message);
  void Acknowledge(Person& person, uint16_t tick);
  void Leave(Person& person);
  void DropGone();
  void TellDeaths();
  void ReportRunEnds();
  void NoteEatenPellets();
  // The pellets eaten after `tick`, sorted, for the snapshots against a baseline of that tick.
  const std::vector<uint32_t>& EatenSince(uint32_t tick);
  uint32_t StepsPerSnapshot() const;
  // The world as it is this step, its grid and the pellets gone since the last reading.
  void ReadWorld();
  void SendSnapshots();
  void SendSnapshot(Person& person);
  void SendScoreboard();
  void Send(Person& person, const std::vector<uint8_t>& message);
  protocol::ReconnectToken NewToken();

  ArenaOptions options_;
  MatchWorld world_;
  ViewBuilder views_;
  WorldIndex index_;
  WorldState state_;
  std::vector<std::unique_ptr<Person>> people_;
  // Controllers of snakes that outlived their person, until the snake is gone.
  std::vector<std::pair<uint32_t, std::shared_ptr<NetworkController>>> retired_;
  std::deque<std::pair<uint32_t, uint32_t>> eaten_;  // (tick, pellet id), for about a second
  std::vector<uint32_t> lastPellets_;                // ids on the field at the last snapshot
  // EatenSince's lists, made once a snapshot period for each baseline the people have (a few).
  std::map<uint32_t, std::vector<uint32_t>> eatenSince_;
  std::random_device entropy_;
  uint64_t bytesOut_ = 0;
  uint32_t nextPhase_ = 0;
};

}  // namespace wl::server
