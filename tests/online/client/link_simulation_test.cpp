#include "online/client/simulation/link_simulation.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "online/client/simulation/fake_link.h"
#include "platform/core/random.h"

namespace wl {
namespace {

// A minute of play at one link condition, and what it must keep to.
struct LinkCase {
  const char* name;
  LinkConditions link;
  int snapshotsPerSecond;
  double mostDry;         // share of frames
  float mostRemoteError;  // world units (a snake moves 5 a second, 10 sprinting)
  float mostCorrection;   // world units
  double mostViewLag;     // seconds behind the server's clock
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class LinkSimulationTest : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkSimulationTest, KeepsRemoteSnakesFedAndYourOwnSmooth) {
  const LinkCase& c = GetParam();
  SimulationSettings settings;
  settings.link = c.link;
  settings.snapshotsPerSecond = c.snapshotsPerSecond;
  SimulationReport r = RunLinkSimulation(settings);
  EXPECT_GE(r.frames, 3590);
  EXPECT_LT(r.dryRate(), c.mostDry) << r.dryFrames << " dry frames";
  EXPECT_LT(r.largestRemoteError, c.mostRemoteError);
  EXPECT_LT(r.largestCorrection, c.mostCorrection);
  EXPECT_EQ(r.snaps, 0);
  // However large a correction, no frame moves your snake more than 6 units a second beyond
  // its own motion.
  EXPECT_LE(r.largestBlendStep, 6.0f / 60.0f + 1e-4f);
  EXPECT_LT(r.meanViewLagSeconds, c.mostViewLag);
  EXPECT_GT(r.snapshotsReceived, r.snapshotsSent * 95 / 100);
}

// Round trip, jitter each way, loss, reorder, stream. The stream is what a WebSocket gives:
// a lost packet stalls everything behind it for a retransmission timeout.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkSimulationTest,
    testing::Values(
        LinkCase{"Loopback", {0.002, 0.001, 0.0, 0.0, false}, 20, 1e-9, 0.1f, 0.05f, 0.12},
        LinkCase{"Rtt100Jitter20Loss1", {0.1, 0.02, 0.01, 0.0, false}, 20, 0.01, 0.15f, 0.5f, 0.2},
        LinkCase{"Rtt100Jitter20Loss1At30Hz", {0.1, 0.02, 0.01, 0.0, false}, 30, 0.01, 0.15f, 0.5f, 0.2},
        LinkCase{"Rtt100Jitter20Loss1Reorder5", {0.1, 0.02, 0.01, 0.05, false}, 20, 0.01, 0.2f, 0.6f, 0.22},
        LinkCase{"Rtt200Jitter50Loss3", {0.2, 0.05, 0.03, 0.0, false}, 20, 0.01, 0.2f, 1.0f, 0.32},
        LinkCase{"StreamRtt100Jitter20Loss1", {0.1, 0.02, 0.01, 0.0, true}, 20, 0.01, 0.8f, 2.5f, 0.32},
        LinkCase{"StreamRtt100Jitter20Loss1At30Hz", {0.1, 0.02, 0.01, 0.0, true}, 30, 0.01, 0.8f, 2.5f, 0.32}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST(LinkSimulationDeterminismTest, ASeedPlaysTheSameRunEveryTime) {
  SimulationSettings settings;
  settings.link = {0.1, 0.02, 0.01, 0.05, false};
  settings.seconds = 10.0;
  SimulationReport a = RunLinkSimulation(settings);
  SimulationReport b = RunLinkSimulation(settings);
  EXPECT_EQ(a.dryFrames, b.dryFrames);
  EXPECT_EQ(a.snapshotsReceived, b.snapshotsReceived);
  EXPECT_EQ(a.largestCorrection, b.largestCorrection);
  EXPECT_EQ(a.largestRemoteError, b.largestRemoteError);
  settings.seed = 2;
  EXPECT_NE(RunLinkSimulation(settings).largestRemoteError, a.largestRemoteError);
}

TEST(FakeLinkTest, ADatagramLinkLosesAndReordersAStreamNeither) {
  for (bool stream : {false, true}) {
    Random::InitState(3);
    FakeLink<int> link({0.1, 0.02, 0.05, 0.1, stream});
    for (int i = 0; i < 1000; ++i) link.Send(i, i * 0.02);
    std::vector<int> got = link.Receive(100.0);
    int outOfOrder = 0;
    for (std::size_t i = 1; i < got.size(); ++i) outOfOrder += got[i] < got[i - 1];
    if (stream) {
      EXPECT_EQ(got.size(), 1000u);
      EXPECT_EQ(outOfOrder, 0);
    } else {
      EXPECT_NEAR(static_cast<double>(got.size()), 950.0, 25.0);
      EXPECT_GT(outOfOrder, 50);
    }
  }
}

TEST(FakeLinkTest, NothingArrivesBeforeItsTime) {
  Random::InitState(4);
  FakeLink<int> link({0.1, 0.02, 0.0, 0.0, false});
  link.Send(1, 0.0);
  EXPECT_TRUE(link.Receive(0.029).empty());  // half the round trip less the jitter: not yet
  EXPECT_EQ(link.Receive(0.071), std::vector<int>{1});
}

}  // namespace
}  // namespace wl
