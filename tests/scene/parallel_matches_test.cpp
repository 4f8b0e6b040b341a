// Matches stepped side by side, each on its own thread, as a server hosts them: every one
// plays exactly as it plays alone with its seed, to the bit, because everything a match
// reaches (its scene, time, random numbers, input, save, managers, object heap) belongs to
// the thread that steps it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "support/match_digest.h"
#include "support/platform_limits.h"
#include "support/scenario.h"

namespace wl {
namespace {

constexpr int kFrames = 1800;  // 30 s: the arena fills, snakes eat and die
constexpr int kPlayerJoins = 300;

// A match with no screen: the computer snakes play from the start, and the player's snake
// joins after five seconds and steers round a slow circle.
MatchDigest PlayScreenless(uint64_t seed) {
  ScenarioOptions options;
  options.seed = seed;
  options.build.screens = false;
  Scenario s(options);
  for (int frame = 0; frame < kFrames; ++frame) {
    if (frame == kPlayerJoins) s.StartMatch();
    const float turn = static_cast<float>(frame) / 90.0f;
    s.Steer(std::sin(turn), std::cos(turn));
    s.StepFrame();
  }
  return MatchDigest::Of(s.scene());
}

// The whole game, screens and all: through the menu into a match, steered round a circle.
MatchDigest PlayWholeGame(uint64_t seed) {
  ScenarioOptions options;
  options.seed = seed;
  Scenario s(options);
  EXPECT_TRUE(s.StepUntilMenu());
  s.StartMatch();
  for (int frame = 0; frame < 900; ++frame) {
    const float turn = static_cast<float>(frame) / 60.0f;
    s.Steer(std::sin(turn), std::cos(turn));
    s.StepFrame();
  }
  return MatchDigest::Of(s.scene());
}

template <size_t N>
std::array<MatchDigest, N> PlayOnThreads(const std::array<uint64_t, N>& seeds) {
  std::array<MatchDigest, N> digests;
  std::vector<std::thread> threads;
  for (size_t i = 0; i < N; ++i) {
    threads.emplace_back([&digests, &seeds, i] { digests[i] = PlayScreenless(seeds[i]); });
  }
  for (std::thread& t : threads) t.join();
  return digests;
}

void ExpectEachAsAlone(const std::array<uint64_t, 4>& seeds) {
  std::array<MatchDigest, 4> alone;
  for (size_t i = 0; i < seeds.size(); ++i) alone[i] = PlayScreenless(seeds[i]);
  const std::array<MatchDigest, 4> beside = PlayOnThreads(seeds);
  for (size_t i = 0; i < seeds.size(); ++i) {
    SCOPED_TRACE("match " + std::to_string(i) + ", seed " + std::to_string(seeds[i]));
    EXPECT_EQ(beside[i].frame, kFrames);
    EXPECT_EQ(beside[i], alone[i]);
  }
}

TEST(ParallelMatchesTest, FourMatchesOnFourThreadsEachEndAsItEndsAlone) {
  SKIP_WITHOUT_THREADS();
  ExpectEachAsAlone({11, 12, 13, 14});
}

TEST(ParallelMatchesTest, FourMatchesOfOneSeedOnFourThreadsAllEndAsItEndsAlone) {
  SKIP_WITHOUT_THREADS();
  ExpectEachAsAlone({7, 7, 7, 7});
}

// What is compared is worth comparing: the matches played, and different seeds played apart.
TEST(ParallelMatchesTest, TheDigestsComparedAreOfMatchesThatPlayed) {
  const MatchDigest a = PlayScreenless(11);
  const MatchDigest b = PlayScreenless(12);
  EXPECT_NE(a, b);
  int inPlay = 0;
  int outOfPlay = 0;
  for (const SnakeDigest& snake : a.snakes) (snake.inPlay ? inPlay : outOfPlay)++;
  EXPECT_GE(inPlay, 25);
  EXPECT_GE(outOfPlay, 1);
}

TEST(ParallelMatchesTest, TheWholeGameOnASecondThreadPlaysAsOnThisOne) {
  SKIP_WITHOUT_THREADS();
  const MatchDigest here = PlayWholeGame(21);
  MatchDigest there;
  std::thread([&there] { there = PlayWholeGame(21); }).join();
  EXPECT_EQ(there, here);
}

}  // namespace
}  // namespace wl
