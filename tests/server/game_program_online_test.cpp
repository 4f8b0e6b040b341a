// The game program online in the game's own server: the server on loopback in this process,
// polled on a thread of the test's and stopped at its end; the program joins it with --connect.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/online_run.h"
#include "server/game_server.h"
#include "support/platform_limits.h"

namespace wl {
namespace {

// The game's own server on loopback, polled on a thread of the test's, stopped at the end.
TEST(OnlineProgramTest, AHeadlessRunPlaysInTheGamesOwnServer) {
  SKIP_WITHOUT_PROCESSES();
  server::GameServerOptions options;
  options.address = "127.0.0.1";
  options.population = 12;
  server::GameServer server(options);
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  std::atomic<bool> stop{false};
  std::atomic<size_t> mostPlayers{0};
  std::thread poller([&] {
    while (!stop.load()) {
      server.Poll(std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
      mostPlayers = std::max(mostPlayers.load(), server.Status().players);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  const std::string dir = ::testing::TempDir() + "wrenloop_online_server";
  std::filesystem::remove_all(dir);
  int status = 0;
  const std::string out =
      RunGame("--headless --autoplay --frames 360 --seed 3 --connect ws://127.0.0.1:" + std::to_string(server.Port()) +
                  " --data-dir '" + dir + "'",
              status);
  stop = true;
  poller.join();
  server.Stop();
  EXPECT_EQ(status, 0) << out;
  EXPECT_GE(SnapshotsIn(out), 60) << out;
  EXPECT_EQ(mostPlayers.load(), 1u);
  const std::string log = LogOf(dir);
  EXPECT_NE(log.find("Online: a visit of "), std::string::npos) << log;
}

}  // namespace
}  // namespace wl
