#pragma once
// One question to a server's lobby: where a client of this version plays (and, when asked, the
// global leaderboard). It asks when the link opens and is done when the answer comes, or when
// the link ends without one: then it says why, and whether the server simply has no lobby (a
// server of an older version closes on the unknown question), so the caller can play there
// directly. Polled once a frame; no clock read.
#include <memory>
#include <string>

#include "online/client/message_link.h"
#include "online/protocol/lobby_messages.h"

namespace wl {

class LobbyQuery {
 public:
  enum class Phase { Asking, Answered, Failed };

  LobbyQuery(std::unique_ptr<MessageLink> link, protocol::LobbyAsk ask);
  ~LobbyQuery();
  LobbyQuery(const LobbyQuery&) = delete;
  LobbyQuery& operator=(const LobbyQuery&) = delete;

  void Poll();
  Phase phase() const { return phase_; }
  // Once Answered.
  const protocol::LobbyAnswer& answer() const { return answer_; }
  // Once Failed: the server answered the question as a message it does not know.
  bool noLobby() const { return noLobby_; }
  // Once Failed: for the player.
  const std::string& failure() const { return failure_; }

 private:
  void Fail(std::string why);

  std::unique_ptr<MessageLink> link_;
  protocol::LobbyAsk ask_;
  Phase phase_ = Phase::Asking;
  bool asked_ = false;
  bool noLobby_ = false;
  protocol::LobbyAnswer answer_;
  std::string failure_;
};

// What the player is told of an answer that placed nobody.
std::string PlaceOutcomeMessage(protocol::PlaceOutcome outcome);

}  // namespace wl
