#pragma once
// Someone playing in an arena: their snake, how they steer it and what they were last sent.
// A person outlives their connection by the grace period, so a dropped client can come back
// into the same snake with the reconnect token from its welcome.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "online/protocol/messages.h"
#include "online/protocol/view_state.h"
#include "platform/net/server_connection.h"
#include "server/network_controller.h"
#include "server/token_bucket.h"

namespace wl::server {

struct Person {
  std::string name;  // cleaned
  protocol::SnakeLook look;
  protocol::ViewSize view;
  protocol::ReconnectToken token{};
  uint32_t snake = 0;  // 0 between lives
  // Steers the snake; its own object, so a snake still fading out after its person has gone
  // never steers through a freed one.
  std::shared_ptr<NetworkController> controller = std::make_shared<NetworkController>();
  std::shared_ptr<net::ServerConnection> connection;  // nullptr while away
  uint32_t awayUntilTick = 0;                         // with no connection: the grace's end
  TokenBucket messages{90.0, 120.0, 0.0};
  // The views sent, oldest first, for about a second: the baselines of later snapshots.
  std::deque<protocol::ViewState> sent;
  uint32_t ackedTick = 0;
  bool acked = false;
  float centreX = 0, centreZ = 0;  // where the view is when there is no snake
  uint64_t bytesOut = 0;
  uint32_t snapshotPhase = 0;
  uint32_t appliedSequence = 0;  // the newest input the world last read had steered by  // the step of each snapshot
                                 // period its snapshot goes out on
};

}  // namespace wl::server
