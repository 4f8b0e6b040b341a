#pragma once
// A client of the online protocol with no game behind it, for the load generator and the
// server's tests: it says hello, rebuilds its view from the snapshots (keeping a second of
// views as baselines and acknowledging each), answers nothing it did not understand, pings
// once a second, and steers like a simple pilot (wanders, turns back before the rim, sprints
// now and then). It counts what it sends and receives. Polled from its owner's thread.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "online/protocol/any_message.h"
#include "online/protocol/messages.h"
#include "online/protocol/view_state.h"
#include "platform/net/websocket_client.h"

namespace wl::server {

struct LoadClientOptions {
  std::string name = "bot";
  std::optional<protocol::ReconnectToken> reconnect;
  double inputsPerSecond = 30;
  bool steer = true;           // false: send no inputs (a client that only watches)
  double rejoinSeconds = 1.0;  // after a game over, a new life this much later (as continue)
  uint64_t seed = 1;
  float viewHalfHeight = 20.0f;
  float viewAspect = 16.0f / 9.0f;
  // wss:// to a server with a certificate of its own: a PEM file of certificates to trust.
  std::string trustedCertificatesFile;
};

struct LoadClientCounts {
  uint64_t bytesIn = 0, bytesOut = 0;
  uint32_t snapshots = 0;
  double largestSnapshotGap = 0;   // seconds
  std::vector<double> roundTrips;  // seconds
  uint32_t ownDeaths = 0;
};

class LoadClient {
 public:
  LoadClient(const std::string& url, LoadClientOptions options);

  // Reads what arrived and sends what is due; `now` in seconds on a steady clock.
  void Poll(double now);
  void Leave();  // a close message, then the closing handshake

  bool welcomed() const { return welcome_.has_value(); }
  const std::optional<protocol::Welcome>& welcome() const { return welcome_; }
  // The newest view rebuilt (its tick 0 before the first snapshot).
  const protocol::ViewState& view() const { return view_; }
  bool closed() const { return client_.State() == net::ConnectionState::Closed; }
  net::CloseReason transportReason() const { return client_.Reason(); }
  // The server's close message, if one came.
  const std::optional<protocol::Close>& closeMessage() const { return close_; }
  // A server message that did not decode: the client closed.
  protocol::DecodeError decodeError() const { return decodeError_; }
  const LoadClientCounts& counts() const { return counts_; }
  const std::vector<protocol::Death>& deaths() const { return deaths_; }
  // The name a snake came into view with ("" for one never seen).
  std::string NameOf(uint32_t snake) const;
  // The newest scoreboard, and the client's rank in it.
  const std::optional<protocol::Events>& scoreboard() const { return scoreboard_; }

 private:
  void SayHello();
  void Receive(const protocol::ServerMessage& message, double now);
  void Rebuilt(const protocol::DecodedSnapshot& snapshot, double now);
  void SendInput(double now);
  void Send(const std::vector<uint8_t>& message);
  const protocol::ViewState* Baseline(uint32_t tick) const;

  LoadClientOptions options_;
  net::WebSocketClient client_;
  bool helloSent_ = false;
  std::optional<protocol::Welcome> welcome_;
  std::optional<protocol::Close> close_;
  std::optional<protocol::Events> scoreboard_;
  protocol::DecodeError decodeError_ = protocol::DecodeError::None;
  protocol::ViewState view_;
  std::deque<protocol::ViewState> views_;  // baselines, oldest first
  std::vector<protocol::Death> deaths_;
  std::map<uint32_t, std::string> names_;  // of the snakes seen, by id
  LoadClientCounts counts_;
  std::mt19937_64 random_;
  uint16_t sequence_ = 0;
  float heading_ = 0;  // degrees
  double sprintUntil_ = 0;
  double nextInput_ = 0, nextPing_ = 0, lastSnapshot_ = 0;
  double rejoinAt_ = 0;  // after its snake died: when to ask for a new one (0: not dead)
};

}  // namespace wl::server
