// The game program online, end to end: a real WebSocket server on loopback hosting a FakeArena,
// the program joined to it with --connect.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "support/platform_limits.h"

#if WRENLOOP_HAS_NET && !defined(__EMSCRIPTEN__)
#include "app/online_run.h"
#include "online/client/loopback_arena_server.h"
#endif

namespace wl {
namespace {

TEST(CommandLineTest, ConnectTakesAWebSocketAddressAndIsListedByHelp) {
  ParseResult r = ParseCommandLine({"--headless", "--connect", "ws://127.0.0.1:7777", "--autoplay"});
#if WRENLOOP_HAS_NET
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.options.connect, "ws://127.0.0.1:7777");
  EXPECT_NE(ParseCommandLine({"--connect", "http://127.0.0.1:7777"}).error, "");
  EXPECT_NE(ParseCommandLine({"--connect", "ws://"}).error, "");
  EXPECT_NE(ParseCommandLine({"--connect"}).error, "");
  EXPECT_NE(ParseCommandLine({"--connect", "ws://127.0.0.1:7777", "--duel"}).error, "");
#else
  EXPECT_NE(r.error, "");
#endif
  EXPECT_NE(UsageText().find("--connect URL"), std::string::npos);
}

#if WRENLOOP_HAS_NET && !defined(__EMSCRIPTEN__)

TEST(OnlineProgramTest, AHeadlessConnectedRunPlaysInRealTimeAndItsExitLineSaysOnline) {
  SKIP_WITHOUT_PROCESSES();
  testing::LoopbackArenaServer server;
  ASSERT_TRUE(server.started());
  const std::string dir = ::testing::TempDir() + "wrenloop_online_run";
  std::filesystem::remove_all(dir);
  int status = 0;
  const std::string out =
      RunGame("--headless --autoplay --frames 360 --seed 3 --connect ws://127.0.0.1:" + std::to_string(server.port()) +
                  " --data-dir '" + dir + "'",
              status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("frames 360, "), std::string::npos) << out;
  // Six seconds at 20 snapshots a second, less the joining: only a run held to the wall
  // clock lives long enough to receive them.
  const int snapshots = SnapshotsIn(out);
  EXPECT_GE(snapshots, 60) << out;
  EXPECT_LE(snapshots, 121) << out;
  EXPECT_EQ(server.welcomed(), 1);
  // The pilot pressed play once the menu came (about three seconds in), and its steering went
  // up as inputs, one a tick.
  EXPECT_GT(server.inputsReceived(), 60) << out;
}

TEST(OnlineProgramTest, AServerThatIsNotThereIsSaidAndTheRunPlaysOffline) {
  SKIP_WITHOUT_PROCESSES();
  uint16_t port = 0;
  {
    testing::LoopbackArenaServer gone;  // a port that was free a moment ago, and is again
    port = gone.port();
  }
  ASSERT_NE(port, 0);
  const std::string dir = ::testing::TempDir() + "wrenloop_online_refused";
  std::filesystem::remove_all(dir);
  int status = 0;
  const std::string out =
      RunGame("--headless --autoplay --frames 120 --connect ws://127.0.0.1:" + std::to_string(port) + " --data-dir '" +
                  dir + "'",
              status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(LogOf(dir).find("Online: Could not reach the server"), std::string::npos);
  EXPECT_EQ(SnapshotsIn(out), 0) << out;
}

TEST(OnlineProgramTest, AFullArenaIsSaid) {
  SKIP_WITHOUT_PROCESSES();
  testing::FakeArena::Options options;
  options.refuse = protocol::CloseReason::ArenaFull;
  testing::LoopbackArenaServer server(options);
  ASSERT_TRUE(server.started());
  const std::string dir = ::testing::TempDir() + "wrenloop_online_full";
  std::filesystem::remove_all(dir);
  int status = 0;
  const std::string out = RunGame("--headless --frames 60 --connect ws://127.0.0.1:" + std::to_string(server.port()) +
                                      " --data-dir '" + dir + "'",
                                  status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(LogOf(dir).find("Online: The arena is full"), std::string::npos);
}

#endif

}  // namespace
}  // namespace wl
