#pragma once
// One visit to an online arena, as the game sees it between its frames: it says hello when
// the connection opens, decodes what the server sends (snapshots against the views it kept,
// events, pings), answers pings, pings the server each second, sends the player's inputs with
// the newest snapshot it decoded, and says why it ended. No scene, no clock read: the caller
// polls it once a frame with the local time, and takes the decoded snapshots and events.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/client/end_message.h"
#include "online/client/message_link.h"
#include "online/protocol/messages.h"
#include "online/protocol/snapshot_codec.h"

namespace wl {

class OnlineSession {
 public:
  enum class Phase {
    Connecting,  // the link is opening, or the hello waits for the welcome
    Playing,     // welcomed: snapshots come
    Ended,       // over: endMessage() says why (empty when the player left)
  };

  OnlineSession(std::unique_ptr<MessageLink> link, protocol::Hello hello);
  ~OnlineSession();
  OnlineSession(const OnlineSession&) = delete;
  OnlineSession& operator=(const OnlineSession&) = delete;

  // Reads and handles everything that arrived; `localSeconds` never decreases.
  void Poll(double localSeconds);
  // Sends one input, acknowledging the newest snapshot decoded. False when not playing.
  bool SendInput(uint16_t sequence, std::optional<uint16_t> heading, bool sprint);
  // Sends the view's new size (the window changed).
  void SendView(const protocol::ViewSize& view);
  // The player leaves: the connection closes normally, and the session ends with no message.
  void Leave();

  Phase phase() const { return phase_; }
  const std::optional<protocol::Welcome>& welcome() const { return welcome_; }
  // What arrived since the last take, oldest first.
  std::vector<protocol::DecodedSnapshot> TakeSnapshots();
  std::vector<protocol::Events> TakeEvents();

  int64_t snapshotsReceived() const { return snapshotsReceived_; }
  uint32_t newestSnapshotTick() const { return newestTick_; }
  // The last round trip a ping measured, in seconds (0 before the first pong).
  double roundTripSeconds() const { return roundTrip_; }
  const std::string& endMessage() const { return endMessage_; }
  // Ended after a welcome because the server went away (lost, silent, or shut down), not
  // because it turned this client out: another arena may take it.
  bool serverLost() const { return serverLost_; }
  // Ended before a welcome because the arena was full or its server would not answer (it may
  // have just gone): the lobby may know another.
  bool turnedAway() const { return turnedAway_; }

 private:
  void Handle(const std::vector<uint8_t>& message, double localSeconds);
  void TakeSnapshot(protocol::DecodedSnapshot&& snapshot);
  void SendPingWhenDue(double localSeconds);
  void Send(const std::vector<uint8_t>& bytes);
  void EndOnBadMessage(protocol::DecodeError error);
  void End(const SessionEnd& end);
  const protocol::ViewState* Baseline(uint32_t tick) const;

  std::unique_ptr<MessageLink> link_;
  protocol::Hello hello_;
  Phase phase_ = Phase::Connecting;
  bool helloSent_ = false;
  std::optional<protocol::Welcome> welcome_;
  std::optional<protocol::Close> serverClose_;
  std::deque<protocol::ViewState> baselines_;  // the views decoded lately, oldest first
  std::vector<protocol::DecodedSnapshot> snapshots_;
  std::vector<protocol::Events> events_;
  int64_t snapshotsReceived_ = 0;
  uint32_t newestTick_ = 0;
  double nextPing_ = 0.0;
  double roundTrip_ = 0.0;
  std::string endMessage_;
  bool serverLost_ = false;
  bool turnedAway_ = false;
};

}  // namespace wl
