#pragma once
// The door of the server: new connections wait here for their hello, read on the server's main
// thread, and are handed to an arena once it is read; the arena's thread then owns them. A
// connection that sends anything but a well-formed hello of this protocol version, or nothing
// within the hello timeout, is closed with the protocol's reason. A person goes to the arena
// that is fullest with room (arenas fill before empty ones open), or back to the arena that made
// their reconnect token. A lobby question instead of a hello is answered from the fleet (where
// to play, and the leaderboards when asked), and the connection then closed.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/net/server_connection.h"
#include "server/arena.h"
#include "server/fleet/fleet.h"

namespace wl::server {

class Admission {
 public:
  // `fleet` may be nullptr: lobby questions are then closed as unknown.
  Admission(std::vector<Arena*> arenas, double helloTimeoutSeconds, Fleet* fleet);

  // A connection whose WebSocket handshake is done; `now` is seconds on a steady clock.
  void Take(std::shared_ptr<net::ServerConnection> connection, double now);
  // Reads the hellos that came, hands their people over, closes the late and the wrong.
  void Poll(double now);
  size_t Waiting() const { return waiting_.size(); }

 private:
  struct Door {
    std::shared_ptr<net::ServerConnection> connection;
    double deadline = 0;
  };
  // A lobby question waiting for the leaderboards.
  struct Asking {
    std::shared_ptr<net::ServerConnection> connection;
    protocol::LobbyAnswer answer;
    std::shared_ptr<BoardsQuery> boards;
    double deadline = 0;
  };
  // False when the connection is done with here (handed over or closed).
  bool Read(Door& door, double now);
  void AnswerLobby(std::shared_ptr<net::ServerConnection> connection, const protocol::LobbyAsk& ask, double now);
  // False once answered.
  bool Answer(Asking& asking, double now);
  void HandOver(std::shared_ptr<net::ServerConnection> connection, protocol::Hello hello);

  std::vector<Arena*> arenas_;
  double helloTimeout_;
  Fleet* fleet_;
  std::vector<Door> waiting_;
  std::vector<Asking> asking_;
};

}  // namespace wl::server
