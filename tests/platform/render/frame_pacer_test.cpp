// The window's frame pacing, fed made-up present times: no clock is read.
#include <gtest/gtest.h>

#include "platform/render/frame_pacer.h"
#include "platform/render/pixel_copy.h"

namespace wl {
namespace {

constexpr double kBudget = 1.0 / 60.0;

// Frames that each take `work` seconds to draw and `presentWait` to present, paced at 60:
// the frame rate that comes out over `frames` frames.
double PacedRate(double work, double presentWait, int frames) {
  FramePacer pacer;
  double t = 0.0;
  for (int i = 0; i < frames; ++i) {
    t += work + presentWait;
    t += pacer.AfterPresent(t, 60);
  }
  return frames / t;
}

TEST(FramePacerTest, AFastFrameThatPresentsAtOnceWaitsOutItsShare) {
  // A software present that claims vsync but returns at once: paced to 60, not 200.
  EXPECT_NEAR(PacedRate(0.005, 0.0, 600), 60.0, 0.2);
  EXPECT_NEAR(PacedRate(0.0001, 0.0, 600), 60.0, 0.2);
}

TEST(FramePacerTest, APresentThatWaitsForTheDisplayAddsNoSleep) {
  FramePacer pacer;
  double t = 0.0;
  pacer.AfterPresent(t, 60);
  for (int i = 0; i < 100; ++i) {
    t += kBudget + 1e-5;  // vsync at 60 Hz: each present returns one refresh later
    EXPECT_EQ(pacer.AfterPresent(t, 60), 0.0) << i;
  }
}

TEST(FramePacerTest, AFasterDisplayIsHeldToTheTarget) {
  // Vsync at 144 Hz: a present waits for the next refresh, 1/144 s or less.
  FramePacer pacer;
  double t = 0.0;
  const double refresh = 1.0 / 144.0;
  for (int i = 0; i < 1440; ++i) {
    t += 0.001;
    t = (static_cast<long>(t / refresh) + 1) * refresh;
    t += pacer.AfterPresent(t, 60);
  }
  EXPECT_NEAR(1440 / t, 60.0, 1.0);
}

TEST(FramePacerTest, ALateFrameStartsANewScheduleInsteadOfABurst) {
  FramePacer pacer;
  double t = 0.0;
  pacer.AfterPresent(t, 60);
  t += 0.1;  // one frame ran 100 ms
  EXPECT_EQ(pacer.AfterPresent(t, 60), 0.0);
  t += 0.002;  // the next is quick again: it waits nearly a whole share, no catching up
  EXPECT_NEAR(pacer.AfterPresent(t, 60), kBudget - 0.002, 1e-9);
}

TEST(FramePacerTest, NoTargetMeansNoWaiting) {
  FramePacer pacer;
  EXPECT_EQ(pacer.AfterPresent(0.0, 0), 0.0);
  EXPECT_EQ(pacer.AfterPresent(0.001, -1), 0.0);
}

TEST(PixelCopyTest, CopiesIntoEitherByteOrderAndKeepsWithinBothPictures) {
  PixelImage src(3, 2);
  src.Set(0, 0, {10, 20, 30, 255});
  src.Set(2, 1, {1, 2, 3, 4});
  // A destination wider (pitch 5 pixels) but one row shorter than the source.
  std::vector<uint8_t> dst(5 * 4 * 1, 0xEE);
  CopyPixels(src, dst.data(), 5 * 4, 5, 1, PixelOrder::kBgra);
  EXPECT_EQ(dst[0], 30);
  EXPECT_EQ(dst[1], 20);
  EXPECT_EQ(dst[2], 10);
  EXPECT_EQ(dst[3], 255);
  EXPECT_EQ(dst[3 * 4], 0xEE) << "no pixel past the source's width is written";
  std::vector<uint8_t> rgba(3 * 4 * 2, 0);
  CopyPixels(src, rgba.data(), 3 * 4, 3, 2, PixelOrder::kRgba);
  EXPECT_EQ(rgba[(1 * 3 + 2) * 4 + 0], 1);
  EXPECT_EQ(rgba[(1 * 3 + 2) * 4 + 3], 4);
}

}  // namespace
}  // namespace wl
