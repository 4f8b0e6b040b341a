/*
 * Runs the client's side of one online game over a message link. Poll drives it: it says hello
 * once the link opens, hands each message to Handle, and ends the session when the link has
 * closed. A welcome moves it to Playing, which input and pings need; snapshots and events pile up
 * until the caller takes them. Ended is final, and the methods that use the link check the phase
 * first.
 */
#include "online/client/online_session.h"

#include <utility>
#include <variant>

#include "online/protocol/any_message.h"
#include "online/protocol/message_codec.h"

namespace wl {
namespace {

// The server keeps about a second of views to code against; a little more here means an
// acknowledged view is always still at hand.
constexpr uint32_t kBaselineTicks = 90;
constexpr size_t kMaxBaselines = 64;
constexpr double kPingSeconds = 1.0;

uint64_t Microseconds(double seconds) { return static_cast<uint64_t>(seconds * 1e6); }

}  // namespace

OnlineSession::OnlineSession(std::unique_ptr<MessageLink> link, protocol::Hello hello)
    : link_(std::move(link)), hello_(std::move(hello)) {
  // Ending at once means the null link is not used later, since Poll, Leave and the destructor
  // stop at Ended.
  if (link_ == nullptr) End({{net::CloseKind::Refused, 0, "no network in this build"}, std::nullopt, false});
}

OnlineSession::~OnlineSession() {
  if (phase_ != Phase::Ended) Leave();
}

void OnlineSession::Poll(double localSeconds) {
  if (phase_ == Phase::Ended) return;
  if (link_->State() == net::ConnectionState::Open && !helloSent_) {
    helloSent_ = true;
    Send(protocol::EncodeHello(hello_));
  }
  std::vector<uint8_t> message;
  while (phase_ != Phase::Ended && link_->Receive(message)) Handle(message, localSeconds);
  // A message that could not be read has already ended the session with its own text, which End
  // below would overwrite.
  if (phase_ == Phase::Ended) return;
  if (link_->State() == net::ConnectionState::Closed) {
    // The queue was drained first, so a close message that came just before the link shut is in
    // serverClose_ and decides what the player is told.
    End({link_->Reason(), serverClose_, welcome_.has_value()});
    return;
  }
  SendPingWhenDue(localSeconds);
}

void OnlineSession::Handle(const std::vector<uint8_t>& message, double localSeconds) {
  protocol::ServerMessage decoded;
  const protocol::DecodeError error = protocol::DecodeServerMessage(
      message, [this](uint32_t tick) { return Baseline(tick); }, decoded);
  if (error == protocol::DecodeError::UnknownBaseline) return;  // the next one comes against an older view
  if (error != protocol::DecodeError::None) {
    EndOnBadMessage(error);
    return;
  }
  if (auto* welcome = std::get_if<protocol::Welcome>(&decoded)) {
    welcome_ = *welcome;
    phase_ = Phase::Playing;
  } else if (auto* snapshot = std::get_if<protocol::DecodedSnapshot>(&decoded)) {
    TakeSnapshot(std::move(*snapshot));
  } else if (auto* events = std::get_if<protocol::Events>(&decoded)) {
    events_.push_back(std::move(*events));
  } else if (auto* ping = std::get_if<protocol::Ping>(&decoded)) {
    Send(protocol::EncodePong({ping->senderTime, Microseconds(localSeconds), 0}));
  } else if (auto* pong = std::get_if<protocol::Pong>(&decoded)) {
    // A ping sent at 12.5 s carries 12500000; its pong handled at 12.58 s gives 0.08 s. The wait
    // for the next Poll is part of that.
    roundTrip_ = localSeconds - static_cast<double>(pong->pingTime) / 1e6;
  } else if (auto* close = std::get_if<protocol::Close>(&decoded)) {
    // The phase stays as it is: the session ends when the link itself reports Closed.
    serverClose_ = *close;
  }
}

void OnlineSession::TakeSnapshot(protocol::DecodedSnapshot&& snapshot) {
  const uint32_t tick = snapshot.header.tick;
  // The count is checked because newestTick_ means nothing before the first snapshot, which is
  // taken whatever its tick.
  if (snapshotsReceived_ > 0 && tick <= newestTick_) return;  // late or twice: a newer view is drawn already
  ++snapshotsReceived_;
  newestTick_ = tick;
  // Copied before the snapshot is moved away below, as later snapshots may be coded against this
  // view. At tick 200, views with ticks under 110 are dropped, and the one just added stays.
  baselines_.push_back(snapshot.state);
  while (baselines_.size() > kMaxBaselines || baselines_.front().tick + kBaselineTicks < tick) baselines_.pop_front();
  snapshots_.push_back(std::move(snapshot));
}

const protocol::ViewState* OnlineSession::Baseline(uint32_t tick) const {
  for (const protocol::ViewState& view : baselines_) {
    if (view.tick == tick) return &view;
  }
  return nullptr;
}

void OnlineSession::SendPingWhenDue(double localSeconds) {
  if (phase_ != Phase::Playing || localSeconds < nextPing_) return;
  // Counted from now, not from when the last ping was due, so a long stall is followed by one ping
  // rather than a burst.
  nextPing_ = localSeconds + kPingSeconds;
  Send(protocol::EncodePing({Microseconds(localSeconds)}));
}

bool OnlineSession::SendInput(uint16_t sequence, std::optional<uint16_t> heading, bool sprint) {
  if (phase_ != Phase::Playing) return false;
  protocol::Input input;
  input.sequence = sequence;
  input.heading = heading;
  input.sprint = sprint;
  // Only the low 16 bits are sent: tick 70000 goes out as 4464.
  input.ackedSnapshotTick = static_cast<uint16_t>(newestTick_);
  Send(protocol::EncodeInput(input));
  return true;
}

void OnlineSession::SendView(const protocol::ViewSize& view) {
  hello_.view = view;
  if (phase_ == Phase::Playing) Send(protocol::EncodeViewChange({view}));
}

void OnlineSession::Send(const std::vector<uint8_t>& bytes) { link_->Send(bytes); }

void OnlineSession::EndOnBadMessage(protocol::DecodeError error) {
  const std::string name(protocol::DecodeErrorName(error));
  // The reason has to go out before the link is closed. The end is set here directly because End
  // would word it from the transport's state.
  Send(protocol::EncodeClose({protocol::CloseReasonFor(error), name}));
  link_->Close(net::close_code::kNormal, name);
  phase_ = Phase::Ended;
  endMessage_ = "The server sent a message this game cannot read (" + name + ").";
}

void OnlineSession::Leave() {
  if (phase_ == Phase::Ended) return;
  if (link_->State() == net::ConnectionState::Open) {
    Send(protocol::EncodeClose({protocol::CloseReason::Normal, "left"}));
    link_->Close(net::close_code::kNormal, "left");
  }
  phase_ = Phase::Ended;
  // An empty message marks an end the player chose.
  endMessage_.clear();
}

void OnlineSession::End(const SessionEnd& end) {
  phase_ = Phase::Ended;
  endMessage_ = EndMessage(end);
  const net::CloseKind kind = end.transport.kind;
  // Only a game that had been joined can be lost. If the server sent a close, just a shutdown
  // counts; without one, a dropped or silent connection does.
  serverLost_ = end.joined && (end.serverClose ? end.serverClose->reason == protocol::CloseReason::ServerShutdown
                                               : kind == net::CloseKind::Lost || kind == net::CloseKind::TimedOut);
  // The counterpart for a player who never got in: a full arena, or, without a close message, any
  // end that did not come from this side.
  turnedAway_ = !end.joined && (end.serverClose ? end.serverClose->reason == protocol::CloseReason::ArenaFull
                                                : kind != net::CloseKind::ClosedHere);
}

// The exchange leaves an empty list behind, so each snapshot is handed out once.
std::vector<protocol::DecodedSnapshot> OnlineSession::TakeSnapshots() { return std::exchange(snapshots_, {}); }

std::vector<protocol::Events> OnlineSession::TakeEvents() { return std::exchange(events_, {}); }

}  // namespace wl
