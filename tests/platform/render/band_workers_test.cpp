/*
 * Checks that a worker pool runs each job of a round exactly once on a thread number inside the
 * pool, and that thread counts stay between 1 and the cap.
 */
#include "platform/render/band_workers.h"
#include "support/platform_limits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace wl {
namespace {

TEST(BandWorkersTest, EveryJobRunsOnceOnAThreadOfThePoolRoundAfterRound) {
  SKIP_WITHOUT_THREADS();
  for (int threads : {1, 2, BandWorkers::kMaxThreads}) {
    BandWorkers workers(threads);
    ASSERT_EQ(workers.threads(), threads);
    for (size_t count : {size_t{0}, size_t{1}, size_t{3}, size_t{34}, size_t{500}}) {
      for (int round = 0; round < 20; ++round) {
        // Atomic because jobs run on several threads. The counts are read right after Run, so Run
        // must not return before the last job is done.
        std::vector<std::atomic<int>> calls(count);
        std::atomic<bool> strayThread{false};
        workers.Run(count, [&](size_t index, int thread) {
          calls[index].fetch_add(1);
          if (thread < 0 || thread >= threads) strayThread = true;
        });
        for (size_t i = 0; i < count; ++i)
          ASSERT_EQ(calls[i].load(), 1) << threads << " threads, job " << i << " of " << count;
        EXPECT_FALSE(strayThread);
      }
    }
  }
}

TEST(BandWorkersTest, ThreadCountsStayWithinTheCap) {
  SKIP_WITHOUT_THREADS();
  // Zero and negative requests are raised to one thread.
  EXPECT_EQ(BandWorkers(0).threads(), 1);
  EXPECT_EQ(BandWorkers(-3).threads(), 1);
  EXPECT_EQ(BandWorkers(99).threads(), BandWorkers::kMaxThreads);
  EXPECT_GE(BandWorkers::DefaultThreads(), 1);
  EXPECT_LE(BandWorkers::DefaultThreads(), BandWorkers::kMaxThreads);
}

}  // namespace
}  // namespace wl
