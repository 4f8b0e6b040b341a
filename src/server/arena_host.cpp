/*
 * Runs one match for the people connected to it, all on the arena's thread. A step reads their
 * messages, drops those who are gone, moves the world, and then sends deaths, snapshots and the
 * scoreboard from the result. Snapshots are coded against a view the client has acknowledged, so
 * each person keeps a short history of what was sent, and clearing it makes the next snapshot a
 * full one. A person whose connection is lost stays in `people_` with their snake until the grace
 * runs out, which is what lets a reconnect token find them.
 */
#include "server/arena_host.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <unordered_map>

#include "online/protocol/counter_widening.h"
#include "online/protocol/message_codec.h"
#include "online/protocol/snapshot_codec.h"
#include "server/connection_close.h"

namespace wl::server {
namespace {

// How many messages a step reads from one connection at most: the transport's queue is small,
// and a client that sends more than it may is cut off by its allowance anyway.
constexpr int kMessagesPerStep = 16;
constexpr uint32_t kScoreboardSteps = 30;  // twice a second
// A snapshot's baselines, and the eaten pellets kept for them: about a second.
constexpr size_t kViewsKept = 30;
// At 20 snapshots a second, views are 3 steps apart, so 30 of them reach 90 steps back: the
// pellets eaten since the oldest baseline are still listed.
constexpr uint32_t kEatenKeptSteps = 90;

uint64_t SteadyMicroseconds() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

// Whether the last snapshot sent to this person held the snake. The binary search relies on a
// view's snakes being in id order.
bool Sees(const Person& person, uint32_t snake) {
  if (snake == protocol::kNoSnake || person.sent.empty()) return false;
  const auto& snakes = person.sent.back().snakes;
  const auto at = std::lower_bound(snakes.begin(), snakes.end(), snake,
                                   [](const protocol::SnakeState& s, uint32_t id) { return s.id < id; });
  return at != snakes.end() && at->id == snake;
}

}  // namespace

// `views_` and `index_` take the radius from `world_`, so `world_` must be declared before them in
// the class.
ArenaHost::ArenaHost(const ArenaOptions& options)
    : options_(options),
      world_({options.seed, options.population, options.maxPlayers}),
      views_(world_.ArenaRadius(), options.interest),
      index_(world_.ArenaRadius(), 16.0f) {}

// Steps the empty match until its population is in play, so the first person meets a full arena.
// It gives up after 60 seconds' worth of steps, run without waiting.
void ArenaHost::WarmUp() {
  const uint32_t end = world_.tick() + 60 * MatchWorld::kStepsPerSecond;
  while (world_.tick() < end && world_.SnakesInPlay() < static_cast<size_t>(options_.population)) world_.Step();
  world_.TakeDeaths();  // nobody was there to see them
}

protocol::ReconnectToken ArenaHost::NewToken() {
  protocol::ReconnectToken token{};
  for (uint8_t& byte : token) byte = static_cast<uint8_t>(entropy_());
  // Overwrites one random byte, so the admission can send a returning person to this arena.
  token[0] = options_.index;
  return token;
}

// Finds those away as well as those connected; a token dies when DropGone removes its person.
Person* ArenaHost::FindByToken(const protocol::ReconnectToken& token) {
  for (auto& person : people_) {
    if (person->token == token) return person.get();
  }
  return nullptr;
}

// True only when somebody was added to `people_`. A reconnect gives false even when it succeeds,
// since its person was there all along.
bool ArenaHost::Admit(Arrival arrival) {
  if (arrival.hello.reconnect) {
    Person* person = FindByToken(*arrival.hello.reconnect);
    if (person == nullptr) {
      CloseWith(*arrival.connection, protocol::CloseReason::ReconnectRefused, "that snake is gone");
      return false;
    }
    // The newest connection wins: a token used while its person is still connected takes the snake
    // over.
    if (person->connection) CloseWith(*person->connection, protocol::CloseReason::Normal, "reconnected elsewhere");
    person->connection = std::move(arrival.connection);
    // Its snake died while it was away: it comes back to a new life, as after a game over.
    if (person->snake == protocol::kNoSnake && !JoinMatch(*person)) {
      CloseWith(*person->connection, protocol::CloseReason::ArenaFull, "the arena has no snake free");
      person->connection.reset();
      return false;
    }
    person->view = arrival.hello.view;
    // The new connection holds none of the earlier views, so nothing sent before may serve as a
    // baseline.
    person->sent.clear();
    person->acked = false;
    Welcome(*person);
    return false;
  }
  auto person = std::make_unique<Person>();
  person->name = std::move(arrival.name);
  person->look = arrival.hello.look;
  person->view = arrival.hello.view;
  person->token = NewToken();
  person->connection = std::move(arrival.connection);
  // At 3 steps a snapshot, newcomers get phases 0, 1, 2, 0 and so on, which shares the sending out
  // evenly.
  person->snapshotPhase = nextPhase_++ % StepsPerSnapshot();
  if (!JoinMatch(*person)) {
    CloseWith(*person->connection, protocol::CloseReason::ArenaFull, "the arena has no snake free");
    return false;
  }
  Welcome(*person);
  people_.push_back(std::move(person));
  return true;
}

// The world is handed a bare pointer to the controller, so the controller must outlive the snake;
// DropGone sees to that.
bool ArenaHost::JoinMatch(Person& person) {
  person.snake = world_.Join(person.name, person.look, person.controller.get());
  return person.snake != protocol::kNoSnake;
}

// Call it after JoinMatch, since it tells the client the id of its snake.
void ArenaHost::Welcome(Person& person) {
  protocol::Welcome welcome;
  welcome.arenaRadius = world_.ArenaRadius();
  welcome.serverTick = world_.tick();
  welcome.ownSnakeId = person.snake;
  welcome.reconnect = person.token;
  welcome.tuning = world_.Tuning(options_.snapshotsPerSecond);
  Send(person, protocol::EncodeWelcome(welcome));
}

size_t ArenaHost::Connected() const {
  return static_cast<size_t>(
      std::count_if(people_.begin(), people_.end(), [](const auto& p) { return p->connection != nullptr; }));
}

// Counts only bytes the connection accepted, and does nothing for a person who is away.
void ArenaHost::Send(Person& person, const std::vector<uint8_t>& message) {
  if (person.connection && person.connection->Send(message)) {
    person.bytesOut += message.size();
    bytesOut_ += message.size();
  }
}

// The order matters. Input is read before the world moves, so it counts in this step. Deaths are
// told before the snapshots, so Sees judges by the view the client had when the snake died.
void ArenaHost::Step(double now) {
  for (auto& person : people_) {
    // Leave only marks the person; DropGone erases them after the loop, so `people_` doesn't
    // change while it is walked.
    if (person->connection && !Poll(*person, now)) Leave(*person);
  }
  DropGone();
  for (auto& person : people_) person->controller->Step();
  world_.Step();
  TellDeaths();
  ReportRunEnds();
  SendSnapshots();
  if (world_.tick() % kScoreboardSteps == 0) SendScoreboard();
}

// False means the person is to leave for good. A lost connection gives true, because its person
// may still come back.
bool ArenaHost::Poll(Person& person, double now) {
  net::ServerConnection& connection = *person.connection;
  std::vector<uint8_t> bytes;
  // The count is tested before Receive, so a seventeenth message stays queued for the next step
  // instead of being taken and lost.
  for (int i = 0; i < kMessagesPerStep && connection.Receive(bytes); ++i) {
    // Each message costs allowance before it is decoded, malformed ones too.
    if (!person.messages.Take(now)) {
      CloseWith(connection, protocol::CloseReason::RateLimited, "too many messages");
      return false;
    }
    protocol::ClientMessage message;
    if (const protocol::DecodeError error = protocol::DecodeClientMessage(bytes, message);
        error != protocol::DecodeError::None) {
      CloseWith(connection, protocol::CloseReasonFor(error), protocol::DecodeErrorName(error));
      return false;
    }
    if (!Handle(person, message)) return false;
  }
  if (connection.State() == net::ConnectionState::Closed) {
    // Lost, or gone silent: the snake waits for its person a while, going straight on.
    person.connection.reset();
    // With 120 grace steps, a connection lost at tick 1000 keeps its snake until tick 1120.
    person.awayUntilTick = world_.tick() + options_.graceSteps;
    person.controller->Release();
  }
  return true;
}

bool ArenaHost::Handle(Person& person, const protocol::ClientMessage& message) {
  if (const auto* input = std::get_if<protocol::Input>(&message)) {
    // Inputs carry a short sequence number, widened against the last one received so that it keeps
    // counting up when it wraps.
    person.controller->Receive(*input, protocol::WidenCounter(input->sequence, person.controller->lastReceived()));
    Acknowledge(person, input->ackedSnapshotTick);
  } else if (const auto* view = std::get_if<protocol::ViewChange>(&message)) {
    person.view = view->view;
  } else if (const auto* ping = std::get_if<protocol::Ping>(&message)) {
    Send(person, protocol::EncodePong({ping->senderTime, SteadyMicroseconds(), world_.tick()}));
  } else if (std::holds_alternative<protocol::Close>(message)) {
    // A goodbye gets no grace: returning false leads to Leave. 1000 is WebSocket's normal closure.
    person.connection->Close(1000, "bye");
    return false;
  } else if (std::holds_alternative<protocol::Hello>(message)) {
    // A hello once playing asks for a new life after a game over; during a life it is wrong.
    if (person.snake != protocol::kNoSnake || !JoinMatch(person)) {
      CloseWith(*person.connection, protocol::CloseReason::BadMessage, "hello while playing");
      return false;
    }
    person.sent.clear();
    person.acked = false;
    Welcome(person);
  }
  return true;
}

// Takes only a tick still in `sent`, so the baseline can be found later, and only moves forward:
// after 306, a late acknowledgement of 303 changes nothing.
void ArenaHost::Acknowledge(Person& person, uint16_t tick) {
  const uint32_t widened = protocol::WidenCounter(tick, world_.tick());
  const bool known = std::any_of(person.sent.begin(), person.sent.end(),
                                 [&](const protocol::ViewState& v) { return v.tick == widened; });
  if (known && (!person.acked || widened > person.ackedTick)) {
    person.ackedTick = widened;
    person.acked = true;
  }
}

void ArenaHost::Leave(Person& person) {
  person.connection.reset();
  person.awayUntilTick = world_.tick();  // no grace: DropGone ends the snake now
}

void ArenaHost::DropGone() {
  std::erase_if(people_, [&](const std::unique_ptr<Person>& person) {
    if (person->connection || world_.tick() < person->awayUntilTick) return false;
    if (person->snake != protocol::kNoSnake) {
      world_.Kill(person->snake);
      // The killed snake may stay in the world for a while, still using its controller, so the
      // controller is kept until the snake is no longer present.
      retired_.emplace_back(person->snake, person->controller);
    }
    return true;
  });
  std::erase_if(retired_, [&](const auto& retired) { return !world_.Present(retired.first); });
}

void ArenaHost::TellDeaths() {
  const std::vector<protocol::Death> deaths = world_.TakeDeaths();
  if (deaths.empty()) return;
  for (auto& person : people_) {
    protocol::Events events;
    events.serverTick = world_.tick();
    for (const protocol::Death& death : deaths) {
      const bool own = death.victim == person->snake;
      if (own || death.killer == person->snake || Sees(*person, death.victim)) events.deaths.push_back(death);
      // From here the person has no snake, which is what allows a new hello to start another life.
      if (own) person->snake = protocol::kNoSnake;
    }
    if (!events.deaths.empty()) Send(*person, protocol::EncodeEvents(events));
  }
}

void ArenaHost::ReportRunEnds() {
  // The list is taken even when no callback is set, so it can't pile up.
  for (const MatchWorld::RunEnd& end : world_.TakeRunEnds()) {
    if (options_.onRunEnded) options_.onRunEnded(end.name, end.points);
  }
}

// Finds eaten pellets by comparing two reads: ids {3, 5, 9} followed by {3, 9, 12} mean 5 was
// eaten. The set difference needs `state_.pellets` in id order.
void ArenaHost::NoteEatenPellets() {
  std::vector<uint32_t> now;
  now.reserve(state_.pellets.size());
  for (const WorldPellet& pellet : state_.pellets) now.push_back(pellet.id);
  std::vector<uint32_t> gone;
  std::set_difference(lastPellets_.begin(), lastPellets_.end(), now.begin(), now.end(), std::back_inserter(gone));
  for (uint32_t id : gone) eaten_.emplace_back(state_.tick, id);
  while (!eaten_.empty() && eaten_.front().first + kEatenKeptSteps < state_.tick) eaten_.pop_front();
  // These lists were made from the older `eaten_` and would miss the pellets just added.
  eatenSince_.clear();
  lastPellets_ = std::move(now);
}

// Makes the list once for each baseline tick and shares it among the people with that baseline.
// The reference holds until the next world read clears the cache.
const std::vector<uint32_t>& ArenaHost::EatenSince(uint32_t tick) {
  auto [at, made] = eatenSince_.try_emplace(tick);
  if (made) {
    // Eaten in tick order: those after `tick` are the tail.
    const auto from = std::upper_bound(eaten_.begin(), eaten_.end(), tick,
                                       [](uint32_t t, const std::pair<uint32_t, uint32_t>& e) { return t < e.first; });
    // With (297, 4), (300, 9), (300, 2) and (303, 7) eaten, asking since 297 gives 2, 7, 9. Pellet
    // 4 is left out, as the view of 297 already lacked it.
    for (auto e = from; e != eaten_.end(); ++e) at->second.push_back(e->second);
    std::sort(at->second.begin(), at->second.end());
  }
  return at->second;
}

uint32_t ArenaHost::StepsPerSnapshot() const {
  // 60 / 20 gives 3 steps; the max keeps a rate of 0 from dividing by zero.
  return MatchWorld::kStepsPerSecond / std::max<uint32_t>(1, options_.snapshotsPerSecond);
}

void ArenaHost::SendSnapshots() {
  // The world is read once a snapshot period, and each person's snapshot of it goes out on
  // their own step of the period: a crowded arena's snapshot work is spread over every step
  // rather than heaped on one in three, for at most two steps' delay.
  const uint32_t phase = world_.tick() % StepsPerSnapshot();
  // At 3 steps a snapshot, ticks 300, 301 and 302 all send the world as read at 300.
  if (phase == 0) ReadWorld();
  if (state_.tick == 0) return;  // nothing read yet
  for (auto& person : people_) {
    if (person->connection && person->snapshotPhase == phase) SendSnapshot(*person);
  }
}

void ArenaHost::ReadWorld() {
  world_.Read(state_);
  index_.Build(state_);
  NoteEatenPellets();
  // What the world read reflects of each person's steering.
  for (auto& person : people_) person->appliedSequence = person->controller->lastApplied();
}

void ArenaHost::SendSnapshot(Person& person) {
  const auto own = std::find_if(state_.snakes.begin(), state_.snakes.end(),
                                [&](const WorldSnake& s) { return s.id == person.snake; });
  // Someone who has died, or joined since the last read, isn't in `state_`. Their area stays
  // around the last known centre, so a dead person keeps watching the place where they fell.
  if (person.snake != protocol::kNoSnake && own != state_.snakes.end()) {
    person.centreX = own->x;
    person.centreZ = own->z;
  }
  const AreaOfInterest area = AreaAround(person.centreX, person.centreZ, person.view, options_.interest);
  const protocol::ViewState current = views_.Build(state_, index_, area, person.snake);

  // Left null, it gives a snapshot that depends on no earlier one.
  const protocol::ViewState* baseline = nullptr;
  if (person.acked) {
    for (const protocol::ViewState& view : person.sent) {
      if (view.tick == person.ackedTick) baseline = &view;
    }
  }
  protocol::SnapshotSource source;
  source.baseline = baseline;
  source.current = &current;
  source.details = [this](uint32_t id, protocol::SnakeDetails& out) { world_.Details(id, out); };
  if (baseline != nullptr) source.eatenPellets = EatenSince(baseline->tick);
  // Noted when the world was read rather than now, so it matches the positions in this snapshot
  // even if newer input has been applied since.
  source.lastInputSequence = static_cast<uint16_t>(person.appliedSequence);
  protocol::EncodedSnapshot encoded = protocol::EncodeSnapshot(source);
  Send(person, encoded.bytes);
  // Keeps the view the encoder returns as sent, since later deltas must start from what the client
  // received. It comes after the encoding, which still reads the baseline from this list.
  person.sent.push_back(std::move(encoded.sent));
  while (person.sent.size() > kViewsKept) person.sent.pop_front();
  // The acknowledged view has dropped out of the history. With 303 now the oldest and 300
  // acknowledged, snapshots are full again until a newer acknowledgement arrives.
  if (person.acked && person.sent.front().tick > person.ackedTick) person.acked = false;
}

void ArenaHost::SendScoreboard() {
  if (people_.empty()) return;
  // Points into `state_.snakes`, which must not change before the sending is done.
  std::vector<const WorldSnake*> ranking;
  ranking.reserve(state_.snakes.size());
  for (const WorldSnake& snake : state_.snakes) ranking.push_back(&snake);
  // Stable, so snakes with equal points keep their order from the world read.
  std::stable_sort(ranking.begin(), ranking.end(),
                   [](const WorldSnake* a, const WorldSnake* b) { return a->points > b->points; });
  protocol::Events events;
  events.serverTick = world_.tick();
  events.hasScoreboard = true;
  events.ranked = static_cast<uint16_t>(std::min<size_t>(ranking.size(), UINT16_MAX));
  for (size_t i = 0; i < ranking.size() && i < protocol::kScoreboardRows; ++i) {
    const uint32_t points = static_cast<uint32_t>(std::max(0, ranking[i]->points));
    events.top.push_back({world_.NameOf(ranking[i]->id).substr(0, protocol::kMaxNameBytes), points});
  }
  std::unordered_map<uint32_t, uint16_t> ranks;
  // Ranks start at 1, leaving 0 for a person without a ranked snake.
  for (size_t i = 0; i < ranking.size() && i < UINT16_MAX; ++i) ranks[ranking[i]->id] = static_cast<uint16_t>(i + 1);
  for (auto& person : people_) {
    if (!person->connection) continue;
    const auto rank = ranks.find(person->snake);
    // One message serves everybody and only this field differs, so it is set on every pass;
    // otherwise a person without a snake would get the previous one's rank.
    events.ownRank = rank != ranks.end() ? rank->second : 0;
    Send(*person, protocol::EncodeEvents(events));
  }
}

// People stay in `people_` with their closed connections, so this is for the end of the arena,
// after its last step.
void ArenaHost::CloseAll(protocol::CloseReason reason, std::string_view text) {
  for (auto& person : people_) {
    if (person->connection) CloseWith(*person->connection, reason, text);
  }
}

}  // namespace wl::server
