#pragma once
// A load client that asks the lobby where to play first, as the game does: it plays where it is
// placed, and when that server is lost it asks the lobbies again (the lost one last) and plays
// on in the arena it is given. It counts how long the first placement took (from the question
// to the welcome) and how often it was placed again. Polled from its owner's thread.
#include <memory>
#include <string>
#include <vector>

#include "online/client/lobby_query.h"
#include "server/load_client.h"

namespace wl::server {

class PlacedClient {
 public:
  PlacedClient(const std::string& lobbyUrl, LoadClientOptions options, double now);

  void Poll(double now);
  void Leave();

  // The client of the arena it plays in now (nullptr while asking).
  const LoadClient* client() const { return client_.get(); }
  const std::string& address() const { return address_; }
  // Seconds from the first question to the first welcome (0 until then).
  double placementSeconds() const { return placementSeconds_; }
  int replacements() const { return replacements_; }
  // Gave up: every lobby refused or failed, round after round, or the arena turned it out.
  bool failed() const { return !why_.empty(); }
  const std::string& why() const { return why_; }

 private:
  void Ask(double now);
  void Answered(const protocol::LobbyAnswer& answer, double now);
  void AskNext(const std::string& failure, double now);

  LoadClientOptions options_;
  std::vector<std::string> lobbies_;
  size_t next_ = 0;
  int roundsLeft_ = 0;
  double askAt_ = 0, startedAt_ = 0;
  std::unique_ptr<LobbyQuery> query_;
  std::unique_ptr<LoadClient> client_;
  std::string address_;
  double placementSeconds_ = 0;
  int replacements_ = 0;
  std::string why_;
};

}  // namespace wl::server
