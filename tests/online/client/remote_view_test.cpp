#include "online/client/remote_view.h"

#include <gtest/gtest.h>

#include "online/client/interpolation_delay.h"

namespace wl {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(InterpolationDelayTest, GrowsQuicklyWithJitterShrinksSlowlyAndKeepsToItsBounds) {
  InterpolationDelay delay;
  EXPECT_DOUBLE_EQ(delay.Update(0.05, 0.001, 0.0, kFrame), 0.1);  // a calm link: the least delay
  // Jitter of 30 ms asks for 50 + 4 * 30 ms: reached within a second, not in one frame.
  EXPECT_LT(delay.Update(0.05, 0.03, 0.0, kFrame), 0.11);
  for (int i = 0; i < 60; ++i) delay.Update(0.05, 0.03, 0.0, kFrame);
  EXPECT_NEAR(delay.seconds(), 0.17, 1e-9);
  for (int i = 0; i < 60; ++i) delay.Update(0.05, 0.001, 0.0, kFrame);
  EXPECT_NEAR(delay.seconds(), 0.15, 1e-9);  // calm again: 20 ms a second back
  for (int i = 0; i < 600; ++i) delay.Update(0.05, 0.0, 0.25, kFrame);
  EXPECT_NEAR(delay.seconds(), 0.3, 1e-9);  // a remembered stall of 250 ms
  for (int i = 0; i < 600; ++i) delay.Update(0.05, 1.0, 0.0, kFrame);
  EXPECT_DOUBLE_EQ(delay.seconds(), 0.4);
}

// Snapshots every 3 ticks, each arriving 50 ms after it was sent.
class SteadyLink {
 public:
  explicit SteadyLink(RemoteView& view) : view_(view) {}
  void Frame(bool snapshotsFlow = true) {
    now_ += kFrame;
    while (snapshotsFlow && nextTick_ / 60.0 + 0.05 <= now_) {
      view_.OnSnapshot(nextTick_, now_);
      view_.Push(7, {nextTick_, {static_cast<float>(nextTick_), 0.0f, 0.0f}, 90.0f, 10, 1.0f});
      nextTick_ += 3;
    }
    view_.BeginFrame(now_, kFrame);
  }
  double now() const { return now_; }

 private:
  RemoteView& view_;
  double now_ = 0.0;
  uint32_t nextTick_ = 3;
};

TEST(RemoteViewTest, DrawsTheDelayBehindTheServerAndCountsTheFramesThatRanDry) {
  RemoteView view;
  SteadyLink link(view);
  for (int i = 0; i < 180; ++i) link.Frame();
  // Server time as it arrives is now - 50 ms (and up to a frame more, since a snapshot is only
  // seen on the frame after it came); the view draws 100 ms behind that.
  EXPECT_NEAR(view.renderTick(), (link.now() - 0.05 - 0.1) * 60.0, 1.0);
  auto head = view.Head(7);
  ASSERT_TRUE(head);
  EXPECT_NEAR(head->position.x, view.renderTick(), 1e-3);  // the path is x = tick
  EXPECT_EQ(view.dryFrames(), 0);
  int64_t frames = view.frames();
  for (int i = 0; i < 12; ++i) link.Frame(false);  // 200 ms without a snapshot
  EXPECT_EQ(view.frames(), frames + 12);
  EXPECT_GE(view.dryFrames(), 4);  // the 100 ms delay bridged the first ones
  EXPECT_LE(view.dryFrames(), 10);
}

TEST(RemoteViewTest, TheDrawnMomentNeverGoesBackWhileTheDelayGrows) {
  RemoteView view;
  SteadyLink link(view);
  for (int i = 0; i < 120; ++i) link.Frame();
  double last = view.renderTick();
  for (int i = 0; i < 120; ++i) {
    // Bursty arrivals raise the measured jitter, and with it the delay.
    view.OnSnapshot(static_cast<uint32_t>(400 + 3 * i), link.now() + (i % 2 ? 0.06 : -0.01));
    link.Frame();
    EXPECT_GE(view.renderTick(), last);
    last = view.renderTick();
  }
  EXPECT_GT(view.delaySeconds(), 0.12);
}

TEST(RemoteViewTest, ASnakeForgottenOrNeverSeenHasNoHead) {
  RemoteView view;
  SteadyLink link(view);
  for (int i = 0; i < 30; ++i) link.Frame();
  EXPECT_FALSE(view.Head(8));
  int visited = 0;
  view.ForEachHead([&](uint32_t id, const RemoteHeadState&) {
    EXPECT_EQ(id, 7u);
    ++visited;
  });
  EXPECT_EQ(visited, 1);
  view.Forget(7);
  EXPECT_FALSE(view.Head(7));
}

}  // namespace
}  // namespace wl
