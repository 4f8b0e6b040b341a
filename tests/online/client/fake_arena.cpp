/*
 * Plays the server's side of a match for one client, in memory and only when called. Receive
 * decodes a client message and either queues a reply or stores an input; Step advances the tick,
 * moves the client's snake by the oldest stored input and, at every ticksPerSnapshot-th tick,
 * encodes a view. Replies, snapshots and events all gather in outbox_ until the caller takes them.
 * Inputs also carry the tick the client last acknowledged, which picks the earlier view in sent_
 * that the next snapshot is coded against. No snapshot goes out before a hello has been welcomed.
 */
#include "online/client/fake_arena.h"

#include <utility>
#include <variant>

#include "online/protocol/any_message.h"
#include "online/protocol/counter_widening.h"
#include "online/protocol/lobby_codec.h"
#include "online/protocol/message_codec.h"
#include "online/protocol/snapshot_codec.h"

namespace wl::testing {

// Reads the start from options_, since the parameter has been moved from by then.
FakeArena::FakeArena(Options options) : options_(std::move(options)) { own_.position = options_.ownStart; }

void FakeArena::Receive(std::span<const uint8_t> message) {
  protocol::ClientMessage decoded;
  // A message that does not decode is dropped without a reply and changes no state.
  if (protocol::DecodeClientMessage(message, decoded) != protocol::DecodeError::None) return;
  if (std::holds_alternative<protocol::LobbyAsk>(decoded)) {
    // Its own lobby: every client plays here.
    protocol::LobbyAnswer answer;
    answer.outcome = protocol::PlaceOutcome::Placed;
    answer.address = options_.address;
    answer.lobbies = options_.otherLobbies;
    outbox_.push_back(protocol::EncodeLobbyAnswer(answer));
    ++lobbyAsks_;
    return;
  }
  if (auto* hello = std::get_if<protocol::Hello>(&decoded)) {
    hello_ = *hello;
    ++hellos_;
    ownAlive_ = true;  // a new life
    // A refused hello still counts in hellos_, but it does not set welcomed_, so it starts no
    // snapshots.
    if (options_.refuse) {
      outbox_.push_back(protocol::EncodeClose({*options_.refuse, "refused by the test"}));
      refused_ = true;
      return;
    }
    protocol::Welcome w;
    w.arenaRadius = kRadius;
    w.serverTick = tick_;
    w.ownSnakeId = kOwnId;
    // The first three values are the tuning Step itself moves with, so a client predicting from
    // them can match it. The last is snapshots a second, 60 / 3 = 20 by default; the division is
    // between integers, so ticksPerSnapshot must not be 0.
    w.tuning = {tuning_.speed,
                tuning_.rotatingSpeed,
                tuning_.sprintMultiplier,
                1.0f,
                0.15f,
                50,
                19.0f,
                500,
                0.04f,
                60,
                static_cast<uint16_t>(60 / options_.ticksPerSnapshot)};
    outbox_.push_back(protocol::EncodeWelcome(w));
    welcomed_ = true;
  } else if (auto* input = std::get_if<protocol::Input>(&decoded)) {
    ++inputsReceived_;
    inputs_.push_back(*input);
    // Widened around the current tick to the full number that keys sent_. The acknowledgement
    // counts at once, while the input itself waits in the queue for its tick.
    acked_ = protocol::WidenCounter(input->ackedSnapshotTick, tick_);
  } else if (auto* ping = std::get_if<protocol::Ping>(&decoded)) {
    outbox_.push_back(protocol::EncodePong({ping->senderTime, 0, tick_}));
  }
}

void FakeArena::Step() {
  // The clock runs even before a welcome, so a client may join at any tick.
  ++tick_;
  if (!welcomed_) return;
  // One input a tick, as the client predicted it; with none waiting the last one holds.
  static const protocol::Input kStraight{};
  const protocol::Input& input = inputs_.empty() ? kStraight : inputs_.front();
  if (ownAlive_) {
    // An input without a heading keeps the snake on its present one.
    const float target = input.heading ? protocol::DequantizeHeading(*input.heading) : own_.heading;
    own_ = StepOwnHead(own_, {target, input.sprint}, tuning_, 1.0f / 60.0f);
  }
  // The pop has to follow the move, because input refers to the front element. Inputs are used up
  // and counted as applied even while the snake is dead.
  if (!inputs_.empty()) {
    lastApplied_ = protocol::WidenCounter(inputs_.front().sequence, lastApplied_);
    inputs_.pop_front();
  }
  // Comes after the move, so the snapshot includes this tick's input. With the default 3, the
  // first tick that can send is 1002.
  if (tick_ % static_cast<uint32_t>(options_.ticksPerSnapshot) == 0) SendSnapshot();
}

// Depends on the tick alone, so a test can work out the true place for any drawn moment. At tick
// 1000 x is -40, at 1060 it is -35, and at 1480 it is 0.
Vector3 FakeArena::RemoteAt(double tick) const {
  return {static_cast<float>(-40.0 + 5.0 * (tick - 1000.0) / 60.0), 0.0f, 12.0f};
}

protocol::ViewState FakeArena::View() const {
  protocol::ViewState view;
  view.tick = tick_;
  // A dead own snake is simply absent from the view. The remote one is put in regardless, even
  // after Kill has named it as the victim.
  if (ownAlive_) {
    protocol::SnakeState own;
    own.id = kOwnId;
    own.head = quantizer_.Quantize(own_.position.x, own_.position.z);
    own.heading = protocol::QuantizeHeading(own_.heading);
    own.points = 50;
    own.scale = protocol::QuantizeScale(1.0f);
    view.snakes.push_back(own);
  }
  protocol::SnakeState remote;
  remote.id = kRemoteId;
  const Vector3 r = RemoteAt(tick_);
  remote.head = quantizer_.Quantize(r.x, r.z);
  remote.heading = protocol::QuantizeHeading(90.0f);
  remote.points = static_cast<uint32_t>(options_.remotePoints);
  remote.scale = protocol::QuantizeScale(1.0f);
  view.snakes.push_back(remote);
  // Reuses remote, so the twin shares its heading and scale and differs in id, place and points.
  if (options_.twinPoints) {
    remote.id = kTwinId;
    remote.head = quantizer_.Quantize(TwinAt(tick_).x, TwinAt(tick_).z);
    remote.points = static_cast<uint32_t>(*options_.twinPoints);
    view.snakes.push_back(remote);
  }
  for (uint32_t i = 0; i < 4; ++i) {
    protocol::PelletState p;
    p.id = 100 + i;
    p.position = quantizer_.Quantize(5.0f * static_cast<float>(i), -6.0f);
    p.colour = static_cast<uint8_t>(i);
    p.value = protocol::QuantizePelletValue(3.0f);
    view.pellets.push_back(p);
  }
  return view;
}

void FakeArena::SendSnapshot() {
  const protocol::ViewState current = View();
  protocol::SnapshotSource source;
  // An acknowledged tick that is not in sent_, as before the first acknowledgement or after its
  // view was dropped, leaves the baseline null.
  auto baseline = sent_.find(acked_);
  source.baseline = baseline != sent_.end() ? &baseline->second : nullptr;
  source.current = &current;
  source.details = [this](uint32_t id, protocol::SnakeDetails& out) {
    out.name = id == kOwnId ? (hello_ ? hello_->name : "You") : kRemoteName;
    out.look = id == kOwnId ? (hello_ ? hello_->look : protocol::SnakeLook{}) : RemoteLook();
    const Vector3 head = id == kOwnId ? own_.position : id == kTwinId ? TwinAt(tick_) : RemoteAt(tick_);
    const int pieces = id == kOwnId ? 3 : options_.remoteBodyPieces;
    // The body trails toward -x, one unit a piece: a head at x = 10 gets pieces at 9, 8 and 7.
    for (int i = 1; i <= pieces; ++i) out.body.push_back(quantizer_.Quantize(head.x - static_cast<float>(i), head.z));
  };
  source.lastInputSequence = static_cast<uint16_t>(lastApplied_);
  protocol::EncodedSnapshot encoded = protocol::EncodeSnapshot(source);
  outbox_.push_back(std::move(encoded.bytes));
  // Keeps the view the encoder reports as sent, as later snapshots are coded against it. The loop
  // below drops views more than 60 ticks old: at tick 1101, 1041 stays and 1038 goes.
  sent_[tick_] = std::move(encoded.sent);
  while (!sent_.empty() && sent_.begin()->first + 60 < tick_) sent_.erase(sent_.begin());
}

protocol::SnakeLook FakeArena::RemoteLook() {
  protocol::SnakeLook look;
  look.ringCount = 3;
  look.rings[0] = {200, 40, 40};
  look.rings[1] = {250, 250, 250};
  look.rings[2] = {40, 40, 200};
  look.transparency = protocol::QuantizeTransparency(0.5f);
  look.mask = 2;
  return look;
}

void FakeArena::SendScoreboard(std::vector<protocol::ScoreRow> top, uint16_t ownRank) {
  protocol::Events events;
  events.serverTick = tick_;
  events.hasScoreboard = true;
  // The size is read before top is moved away on the next line.
  events.ranked = static_cast<uint16_t>(top.size());
  events.top = std::move(top);
  events.ownRank = ownRank;
  outbox_.push_back(protocol::EncodeEvents(events));
}

void FakeArena::Kill(uint32_t victim, uint32_t killer, bool headOn) {
  protocol::Events events;
  events.serverTick = tick_;
  events.deaths.push_back({victim, killer, headOn, killer == kRemoteId ? kRemoteName : ""});
  outbox_.push_back(protocol::EncodeEvents(events));
  // Later snapshots leave the snake out until the next hello revives it; the death event itself is
  // already queued.
  if (victim == kOwnId) ownAlive_ = false;
}

}  // namespace wl::testing
