#include "server/load_client.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "online/protocol/message_codec.h"
#include "online/protocol/quantization.h"

namespace wl::server {
namespace {

constexpr size_t kViewsKept = 60;
constexpr double kPingPeriod = 1.0;
// The pilot turns back once its head is this far out, as a fraction of the arena's radius.
constexpr float kTurnBackAt = 0.8f;

uint64_t Microseconds(double seconds) { return static_cast<uint64_t>(seconds * 1e6); }

net::ClientSettings Settings(const LoadClientOptions& options) {
  net::ClientSettings settings;
  settings.trustedCertificatesFile = options.trustedCertificatesFile;
  return settings;
}

}  // namespace

LoadClient::LoadClient(const std::string& url, LoadClientOptions options)
    : options_(std::move(options)), client_(url, Settings(options_)), random_(options_.seed) {
  heading_ = std::uniform_real_distribution<float>(0.0f, 360.0f)(random_);
}

void LoadClient::Send(const std::vector<uint8_t>& message) {
  if (client_.Send(message)) counts_.bytesOut += message.size();
}

void LoadClient::SayHello() {
  protocol::Hello hello;
  hello.name = options_.name;
  hello.reconnect = options_.reconnect;
  hello.view = {protocol::QuantizeViewHalfHeight(options_.viewHalfHeight),
                protocol::QuantizeAspect(options_.viewAspect)};
  Send(protocol::EncodeHello(hello));
  helloSent_ = true;
}

const protocol::ViewState* LoadClient::Baseline(uint32_t tick) const {
  for (const protocol::ViewState& view : views_) {
    if (view.tick == tick) return &view;
  }
  return nullptr;
}

void LoadClient::Poll(double now) {
  if (client_.State() == net::ConnectionState::Open && !helloSent_) SayHello();
  std::vector<uint8_t> bytes;
  while (client_.Receive(bytes)) {
    counts_.bytesIn += bytes.size();
    protocol::ServerMessage message;
    const protocol::DecodeError error = protocol::DecodeServerMessage(
        bytes, [this](uint32_t tick) { return Baseline(tick); }, message);
    if (error != protocol::DecodeError::None) {
      decodeError_ = error;
      Send(protocol::EncodeClose({protocol::CloseReasonFor(error), std::string(protocol::DecodeErrorName(error))}));
      client_.Close(4000 + static_cast<uint16_t>(protocol::CloseReasonFor(error)), "bad message");
      return;
    }
    Receive(message, now);
  }
  if (!welcome_ || client_.State() != net::ConnectionState::Open) return;
  if (rejoinAt_ > 0 && now >= rejoinAt_) {
    rejoinAt_ = 0;
    options_.reconnect.reset();
    SayHello();
  }
  if (options_.steer && now >= nextInput_) {
    nextInput_ = std::max(nextInput_ + 1.0 / options_.inputsPerSecond, now - 1.0);
    SendInput(now);
  }
  if (now >= nextPing_) {
    nextPing_ = now + kPingPeriod;
    Send(protocol::EncodePing({Microseconds(now)}));
  }
}

void LoadClient::Receive(const protocol::ServerMessage& message, double now) {
  if (const auto* welcome = std::get_if<protocol::Welcome>(&message)) {
    welcome_ = *welcome;
    views_.clear();
    view_ = {};
  } else if (const auto* snapshot = std::get_if<protocol::DecodedSnapshot>(&message)) {
    Rebuilt(*snapshot, now);
  } else if (const auto* events = std::get_if<protocol::Events>(&message)) {
    for (const protocol::Death& death : events->deaths) {
      if (welcome_ && death.victim == welcome_->ownSnakeId) {
        ++counts_.ownDeaths;
        rejoinAt_ = now + options_.rejoinSeconds;
      }
      deaths_.push_back(death);
    }
    if (events->hasScoreboard) scoreboard_ = *events;
  } else if (const auto* pong = std::get_if<protocol::Pong>(&message)) {
    counts_.roundTrips.push_back(now - static_cast<double>(pong->pingTime) / 1e6);
  } else if (const auto* ping = std::get_if<protocol::Ping>(&message)) {
    Send(protocol::EncodePong({ping->senderTime, Microseconds(now), 0}));
  } else if (const auto* close = std::get_if<protocol::Close>(&message)) {
    close_ = *close;
  }
}

void LoadClient::Rebuilt(const protocol::DecodedSnapshot& snapshot, double now) {
  if (counts_.snapshots > 0) counts_.largestSnapshotGap = std::max(counts_.largestSnapshotGap, now - lastSnapshot_);
  lastSnapshot_ = now;
  ++counts_.snapshots;
  view_ = snapshot.state;
  views_.push_back(snapshot.state);
  for (const protocol::EnteredSnake& entered : snapshot.entered) names_[entered.id] = entered.details.name;
  while (views_.size() > kViewsKept) views_.pop_front();
}

void LoadClient::SendInput(double now) {
  // Wander: a small random turn each input; back towards the middle before the rim.
  heading_ += std::normal_distribution<float>(0.0f, 6.0f)(random_);
  const auto own = std::find_if(view_.snakes.begin(), view_.snakes.end(),
                                [&](const protocol::SnakeState& s) { return s.id == welcome_->ownSnakeId; });
  if (own != view_.snakes.end()) {
    const protocol::PositionQuantizer quantizer(welcome_->arenaRadius);
    const float x = quantizer.DequantizeX(own->head), z = quantizer.DequantizeZ(own->head);
    if (std::hypot(x, z) > kTurnBackAt * welcome_->arenaRadius) heading_ = protocol::HeadingDegreesOf(-x, -z);
  }
  heading_ = std::fmod(heading_ + 360.0f, 360.0f);
  protocol::Input input;
  input.sequence = ++sequence_;
  input.heading = protocol::QuantizeHeading(heading_);
  // Now and then a second's sprint.
  if (now >= sprintUntil_ && std::bernoulli_distribution(0.01)(random_)) sprintUntil_ = now + 1.0;
  input.sprint = now < sprintUntil_;
  input.ackedSnapshotTick = static_cast<uint16_t>(view_.tick);
  Send(protocol::EncodeInput(input));
}

std::string LoadClient::NameOf(uint32_t snake) const {
  const auto name = names_.find(snake);
  return name != names_.end() ? name->second : std::string();
}

void LoadClient::Leave() {
  Send(protocol::EncodeClose({protocol::CloseReason::Normal, "bye"}));
  client_.Close(1000, "bye");
}

}  // namespace wl::server
