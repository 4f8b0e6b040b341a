#pragma once
// The global leaderboard, as the online server's lobby tells it: each player's best of every
// run that ended on a server of the fleet, all time and today, the top rows and where this
// player stands. Asked when the leaderboard screen opens; when no server answers (offline, no
// server at the address) nothing comes and the screen keeps this device's board.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/client/lobby_query.h"
#include "online/client/message_link.h"
#include "platform/core/behaviour.h"

namespace wl {

class OnlineLeaderboard : public Behaviour {
 public:
  struct Row {
    std::string name;
    int64_t points = 0;
  };
  struct Board {
    std::vector<Row> rows;  // best first
    uint32_t ownRank = 0;   // 0: no run of this player's on it
    uint32_t ranked = 0;
  };

  // Makes the connection; the game's WebSocket unless a test puts its own.
  std::function<std::unique_ptr<MessageLink>(const std::string& url)> connect = MakeWebSocketLink;
  // The boards came.
  std::function<void(const Board& allTime, const Board& today)> onBoards;

  // Asks the lobby at `url` for the boards and where `name` stands; a question still open is dropped.
  void Ask(const std::string& url, const std::string& name);
  bool asking() const { return query_ != nullptr; }

  void Update() override;

 private:
  std::unique_ptr<LobbyQuery> query_;
};

}  // namespace wl
