// The server's small pieces on their own: the message allowance, the tick figures, the command
// line, the status line and the area of interest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "online/protocol/quantization.h"
#include "server/area_of_interest.h"
#include "server/network_controller.h"
#include "server/server_options.h"
#include "server/status_line.h"
#include "server/tick_stats.h"
#include "server/token_bucket.h"
#include "server/view_builder.h"
#include "server/world_index.h"
#include "snake/snake.h"

namespace wl::server {
namespace {

// The bucket refills at 10 tokens a second, holds at most 5 and starts full at time 0. Each call
// passes its own time, so the test needs no clock: of twenty takes at one instant five succeed,
// and a whole second later the ten tokens earned are cut to five.
TEST(TokenBucketTest, AllowsABurstThenTheRateAndNoMore) {
  TokenBucket bucket(10.0, 5.0, 0.0);
  int taken = 0;
  for (int i = 0; i < 20; ++i) taken += bucket.Take(0.0) ? 1 : 0;
  EXPECT_EQ(taken, 5) << "the burst";
  taken = 0;
  for (int i = 0; i < 20; ++i) taken += bucket.Take(1.0) ? 1 : 0;
  EXPECT_EQ(taken, 5) << "a second refills at most the burst";
  // The bucket was emptied at 1.0, so by 1.05 it has earned half a token and refuses. By 1.11 it
  // has 1.1 tokens, but only if the refused call kept the half: counted from 1.05 alone there
  // would be 0.6 and the take would fail.
  EXPECT_FALSE(bucket.Take(1.05));
  EXPECT_TRUE(bucket.Take(1.11));
}

// Two slow steps in a hundred put 50.0 at places 99 and 100 of the sorted window, so the 99th
// percentile lands on a slow step while the median stays at 1.0.
TEST(TickStatsTest, MedianAndP99OverTheNewestWindow) {
  TickStats stats(100);
  for (int i = 0; i < 100; ++i) stats.Add(i < 98 ? 1.0 : 50.0);
  EXPECT_DOUBLE_EQ(stats.Median(), 1.0);
  EXPECT_DOUBLE_EQ(stats.P99(), 50.0);
  // A further hundred steps fill the whole window, so both 50.0 values must be gone. Count gives
  // the steps held, 100, not the 200 added, and a window with no steps reads as 0.
  for (int i = 0; i < 100; ++i) stats.Add(2.0);
  EXPECT_DOUBLE_EQ(stats.P99(), 2.0) << "old steps leave the window";
  EXPECT_EQ(stats.Count(), 100u);
  EXPECT_DOUBLE_EQ(TickStats().Median(), 0.0);
}

// One line sets many options at once, so a value stored in the wrong field shows up. Port 0 must
// be accepted as a value, and a repeated --allow-origin adds to the list in the order given
// instead of replacing the earlier one.
TEST(ServerCommandLineTest, ReadsEveryOptionAndRefusesWhatItDoesNotKnow) {
  ServerCommandLine c;
  std::string error;
  ASSERT_TRUE(ParseServerCommandLine({"--port",
                                      "0",
                                      "--bots",
                                      "250",
                                      "--arenas",
                                      "2",
                                      "--max-players",
                                      "300",
                                      "--data-dir",
                                      "/tmp/x",
                                      "--seconds",
                                      "20",
                                      "--status-seconds",
                                      "2.5",
                                      "--max-per-address",
                                      "500",
                                      "--allow-origin",
                                      "https://play.example.org",
                                      "--allow-origin",
                                      "http://127.0.0.1:8080"},
                                     c, error))
      << error;
  EXPECT_EQ(c.server.port, 0);
  EXPECT_EQ(c.server.population, 250);
  EXPECT_EQ(c.server.arenas, 2);
  EXPECT_EQ(c.server.maxPlayers, 300);
  EXPECT_EQ(c.server.maxPerAddress, 500);
  EXPECT_EQ(c.dataDir, "/tmp/x");
  EXPECT_DOUBLE_EQ(c.seconds, 20.0);
  EXPECT_DOUBLE_EQ(c.statusSeconds, 2.5);
  EXPECT_EQ(c.server.allowedOrigins, (std::vector<std::string>{"https://play.example.org", "http://127.0.0.1:8080"}));
  // Each line breaks one rule: a port above 65535, a negative count, an unknown option, an option
  // without its value, --cert on its own, a number with trailing letters. The last three are
  // origins: one needs a scheme and a host, and may not end in a slash.
  const std::vector<std::vector<std::string>> bad = {{"--port", "70000"},
                                                     {"--bots", "-1"},
                                                     {"--frobnicate", "1"},
                                                     {"--port"},
                                                     {"--cert", "a.pem"},
                                                     {"--arenas", "2x"},
                                                     {"--allow-origin",
                                                      "play.example.org"},  // an origin has its scheme
                                                     {"--allow-origin", "https://play.example.org/"},
                                                     {"--allow-origin", "https://"}};
  // Every line gets a fresh result, so nothing read from one can affect the next. A failure names
  // just the option, which for --allow-origin leaves three candidates.
  for (const auto& args : bad) {
    ServerCommandLine ignored;
    EXPECT_FALSE(ParseServerCommandLine(args, ignored, error)) << args[0];
  }
}

TEST(ServerCommandLineTest, ListensWhereTheGamesSettingLooksUnlessToldAndHelpStandsAlone) {
  ServerCommandLine plain;
  std::string error;
  ASSERT_TRUE(ParseServerCommandLine({}, plain, error)) << error;
  EXPECT_EQ(plain.server.port, 7400);
  EXPECT_FALSE(plain.help);
  // --help does not end the parsing: the option before it and the one after it both still reach
  // the result.
  ServerCommandLine asked;
  ASSERT_TRUE(ParseServerCommandLine({"--bots", "20", "--help", "--port", "0"}, asked, error)) << error;
  EXPECT_TRUE(asked.help);
  EXPECT_EQ(asked.server.population, 20);
  EXPECT_EQ(asked.server.port, 0);
  EXPECT_NE(ServerUsageText().find("--port P"), std::string::npos);
}

// The byte and client-second counts are running totals, so the rate comes from the difference of
// two readings. Dividing the later totals alone, 51,000 bytes over 18 client-seconds, would give
// 22.7 kbit/s instead of 50.0. Players, arenas and tick figures come from the later reading as
// they stand.
TEST(StatusLineTest, GivesPlayersArenasTickAndTheRateAClient) {
  ServerStatus before;
  before.bytesOut = 1000;
  before.clientSeconds = 10;
  ServerStatus now;
  now.players = 4;
  now.arenas = 2;
  now.tickMedianMs = 0.84;
  now.tickP99Ms = 1.926;
  now.bytesOut = 1000 + 50'000;  // 400 kbit over 8 client-seconds
  now.clientSeconds = 18;
  EXPECT_EQ(StatusLine("status", before, now),
            "status: players 4, arenas 2, tick median 0.84 ms p99 1.93 ms, out 50.0 kbit/s a client");
}

// Degrees run from +z towards +x: 0 gives a heading of z = 1 and 90 gives x = 1. The heading goes
// through the wire's quantization, which is why the tests compare directions with a tolerance.
protocol::Input Heading(uint16_t sequence, float degrees, bool sprint = false) {
  return {.sequence = sequence, .heading = protocol::QuantizeHeading(degrees), .sprint = sprint};
}

// Inputs wait in order of sequence, not of arrival, and each Step applies one. Sequence, heading
// and sprint are checked together, so an input whose number advances without its content taking
// effect is caught.
TEST(NetworkControllerTest, EachStepTakesTheOldestInputWaitingAndAnAppliedOneIsNeverTakenAgain) {
  NetworkController controller;
  const Snake snake;  // the intent is the connection's, whatever the snake
  EXPECT_FALSE(controller.Intent(snake).hasHeading) << "straight on before any input";
  controller.Receive(Heading(2, 0.0f), 2);
  controller.Receive(Heading(1, 90.0f, true), 1);  // arrived late, still waiting: it goes first
  controller.Step();
  EXPECT_EQ(controller.lastApplied(), 1u);
  EXPECT_NEAR(controller.Intent(snake).heading.x, 1.0f, 1e-3f);
  EXPECT_TRUE(controller.Intent(snake).sprint);
  controller.Step();
  EXPECT_EQ(controller.lastApplied(), 2u);
  EXPECT_NEAR(controller.Intent(snake).heading.z, 1.0f, 1e-3f);
  // Sequence 1 is behind the last applied, 2, so it must be dropped. Were it taken, the heading
  // would swing to 270 degrees, x = -1 and z = 0, and the check on z below would fail.
  controller.Receive(Heading(1, 270.0f), 1);  // applied already
  controller.Step();
  EXPECT_EQ(controller.lastApplied(), 2u) << "with none waiting the last input goes on";
  EXPECT_NEAR(controller.Intent(snake).heading.z, 1.0f, 1e-3f);
  // Release forgets the input in force, so the intent returns to what it was before any input: no
  // heading and no sprint.
  controller.Release();
  EXPECT_FALSE(controller.Intent(snake).sprint);
  EXPECT_FALSE(controller.Intent(snake).hasHeading);
}

TEST(NetworkControllerTest, AStallIsMadeUpOnceInputsPileUpAndABurstKeepsOnlyTheNewest) {
  NetworkController controller;
  controller.Receive(Heading(1, 0.0f), 1);
  controller.Step();
  // With nothing waiting, each of these steps repeats input 1 and is remembered as owed, to be
  // paid back from inputs that arrive late.
  for (int i = 0; i < 4; ++i) controller.Step();  // a stall: four steps owed
  // Inputs 2 to 7 wait. Skipping 2, 3 and 4 pays three of the four owed steps and leaves three
  // waiting, where the skipping stops; the step itself then applies 5.
  for (uint16_t s = 2; s <= 7; ++s) controller.Receive(Heading(s, 0.0f), s);
  controller.Step();
  // Six waiting, more than the steady three: the owed steps are counted off first, down to three
  // waiting, and one more is this step's.
  EXPECT_EQ(controller.lastApplied(), 5u);
  // Inputs 6 and 7 still wait when 8 to 60 arrive. The newest six, 55 to 60, are kept and the step
  // applies the first of them, 55. lastReceived follows arrivals, so it already stands at 60.
  for (uint16_t s = 8; s <= 60; ++s) controller.Receive(Heading(s, 0.0f), s);
  controller.Step();
  EXPECT_EQ(controller.lastApplied(), 55u) << "beyond six waiting the oldest go";
  EXPECT_EQ(controller.lastReceived(), 60u);
}

// A world of snakes and pellets on a line along x, one a unit.
WorldState LineOfThings(int count) {
  WorldState world;
  world.tick = 30;
  for (int i = 0; i < count; ++i) {
    // For a count of 200, x runs from -100 to 99: id 1 is at -100 and id 101 at 0. The pellets
    // share the same x values one unit off in z.
    const float x = static_cast<float>(i) - static_cast<float>(count) / 2.0f;
    world.snakes.push_back({static_cast<uint32_t>(i + 1), x, 0.0f, 0.0f, 60, 1.0f, false, false});
    world.pellets.push_back({static_cast<uint32_t>(i + 1), x, 1.0f, 0, 2.0f});
  }
  return world;
}

// The client's own snake comes on top of the limit, so ten nearest plus one far outside the area
// make eleven. Id 1 is also the lowest id, so standing first agrees with the order by id checked
// in the loop.
TEST(ViewBuilderTest, KeepsTheNearestWithinTheAreaAndAlwaysTheClientsOwnSnake) {
  const WorldState world = LineOfThings(200);
  WorldIndex index(150.0f, 16.0f);
  index.Build(world);
  InterestLimits limits;
  limits.maxSnakes = 10;
  limits.maxPellets = 20;
  ViewBuilder views(150.0f, limits);
  const protocol::ViewSize view{protocol::QuantizeViewHalfHeight(5.0f), protocol::QuantizeAspect(1.0f)};
  const AreaOfInterest area = AreaAround(0.0f, 0.0f, view, limits);
  const uint32_t farAway = 1;  // at x = -100, outside the area
  const protocol::ViewState seen = views.Build(world, index, area, farAway);
  ASSERT_EQ(seen.snakes.size(), 11u);
  EXPECT_EQ(seen.snakes.front().id, farAway);
  // Around x = 0 the ten nearest snakes are those from -4 to 4 and one of the two at distance 5.
  // The bound of 5.6 leaves room for the quantized position yet shuts out the snakes at 6. The
  // loop starts at 1 to pass over the client's own distant snake.
  for (size_t i = 1; i < seen.snakes.size(); ++i) {
    EXPECT_LT(seen.snakes[i - 1].id, seen.snakes[i].id) << "sorted by id";
    EXPECT_LE(std::fabs(views.quantizer().DequantizeX(seen.snakes[i].head)), 5.6f) << "the nearest";
  }
  EXPECT_EQ(seen.pellets.size(), 20u);
  EXPECT_TRUE(protocol::IsWellFormed(seen));
}

// Random worlds, with things past the grid's edge and areas reaching out of it: the index gives
// exactly what a walk over the whole list finds inside the area, each once.
TEST(WorldIndexTest, GivesWhatLiesInsideTheAreaAndNothingElse) {
  // A fixed seed gives the same worlds on every run, so a failing round can be repeated.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> anywhere(-260.0f, 260.0f);
  WorldState world;
  for (uint32_t i = 0; i < 3000; ++i) {
    world.snakes.push_back({i + 1, anywhere(random), anywhere(random), 0.0f, 60, 1.0f, false, false});
    world.pellets.push_back({i + 1, anywhere(random), anywhere(random), 0, 2.0f});
  }
  world.pellets.push_back({5000, 1e9f, -1e9f, 0, 1.0f});  // far outside, in a corner cell
  WorldIndex index(150.0f, 16.0f);
  index.Build(world);
  for (int round = 0; round < 50; ++round) {
    // One half extent varies from 10 to 75 and the other stays at 30. Centres reach 260 out, so
    // some areas lie partly or wholly past the grid's 150.
    AreaOfInterest area{anywhere(random), anywhere(random), 10.0f + std::fabs(anywhere(random)) / 4.0f, 30.0f};
    // The first round looks right at the far pellet, so the lookup must bring an area beyond the
    // grid to the same corner cell that took the pellet in.
    if (round == 0) area = {1e9f, -1e9f, 5.0f, 5.0f};
    auto expected = [&](const auto& items) {
      std::vector<uint32_t> inside;
      for (const auto& item : items) {
        if (area.Contains(item.x, item.z)) inside.push_back(item.id);
      }
      return inside;
    };
    // The index may answer in any order, so its ids are sorted; the expected ids already ascend,
    // since the worlds are filled in id order. Repeats are not removed, so an item given twice
    // makes the lists differ.
    auto ids = [](const auto& found) {
      std::vector<uint32_t> out;
      for (const auto* item : found) out.push_back(item->id);
      std::sort(out.begin(), out.end());
      return out;
    };
    std::vector<const WorldSnake*> snakes;
    std::vector<const WorldPellet*> pellets;
    index.SnakesNear(area, snakes);
    index.PelletsNear(area, pellets);
    EXPECT_EQ(ids(snakes), expected(world.snakes)) << round;
    EXPECT_EQ(ids(pellets), expected(world.pellets)) << round;
  }
}

// The height and the aspect are each cut to their limit, and the margin is added afterwards to
// both half extents. The width follows from the cut height, so an oversized height cannot widen
// the view through the aspect.
TEST(AreaOfInterestTest, AClientCannotWidenItsViewPastTheLargest) {
  const InterestLimits limits;
  const protocol::ViewSize huge{protocol::QuantizeViewHalfHeight(127.0f), protocol::QuantizeAspect(7.9f)};
  const AreaOfInterest area = AreaAround(10.0f, -4.0f, huge, limits);
  EXPECT_FLOAT_EQ(area.halfHeight, limits.largestHalfHeight + limits.margin);
  EXPECT_FLOAT_EQ(area.halfWidth, limits.largestHalfHeight * limits.widestAspect + limits.margin);
  EXPECT_TRUE(area.Contains(10.0f, -4.0f));
  EXPECT_FALSE(area.Contains(10.0f + area.halfWidth + 0.1f, -4.0f));
}

}  // namespace
}  // namespace wl::server
