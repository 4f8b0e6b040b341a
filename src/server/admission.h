#pragma once
// The door of the server: new connections wait here for their hello, read on the server's main
// thread, and are handed to an arena once it is read; the arena's thread then owns them. A
// connection that sends anything but a well-formed hello of this protocol version, or nothing
// within the hello timeout, is closed with the protocol's reason. A person goes to the arena
// that has the most room, or back to the arena that made their reconnect token.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/net/server_connection.h"
#include "server/arena.h"

namespace wl::server {

class Admission {
 public:
  Admission(std::vector<Arena*> arenas, double helloTimeoutSeconds);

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
  // False when the connection is done with here (handed over or closed).
  bool Read(Door& door, double now);
  void HandOver(std::shared_ptr<net::ServerConnection> connection, protocol::Hello hello);

  std::vector<Arena*> arenas_;
  double helloTimeout_;
  std::vector<Door> waiting_;
};

}  // namespace wl::server
